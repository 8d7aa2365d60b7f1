/*
 * Checks the camera's projection maths, its size and aspect settings, the frustum planes and the
 * choice of the main camera against numbers worked out by hand. MakeCamera() supplies a camera
 * with a 90 degree field of view, for which the half height of the view equals the depth, and the
 * tests then change its pose, lens or screen. Screen points carry pixels in x and y, counted from
 * the bottom left, and the depth along the forward in z. The same depth convention links the
 * forward projection, its inverse and the clip matrix.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

using heli::test::ExpectNear;
constexpr float kNear = 1e-3f;  // this file's closeness for vectors

class CameraTest : public heli::test::EngineTest {
protected:
    // A 90 degree camera at the origin looking along +z, on a 1920x1080 screen.
    Camera* MakeCamera(const char* name = "Cam", bool main = true) {
        auto* go = GameObject::Create(name);
        // An untagged camera still counts among the enabled cameras, but Camera::main() passes
        // over it.
        if (main) go->SetTag("MainCamera");
        auto* cam = go->AddComponent<Camera>();
        cam->SetFieldOfView(90.0f);
        return cam;
    }
};

struct ProjectionCase {
    const char* what;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 screen;
};

TEST_F(CameraTest, WorldToScreenMatchesHandComputedPerspective) {
    // aspect 16/9; at depth 10 the half width is 10 * tan(45) * 16/9 = 17.78, the half height 10.
    const ProjectionCase cases[] = {
        {"ahead maps to the centre", {0, 0, 0}, {0, 0, 10}, {960, 540, 10}},
        {"right maps right", {0, 0, 0}, {5, 0, 10}, {960 + 960 * 5 / 17.777779f, 540, 10}},
        {"left maps left", {0, 0, 0}, {-5, 0, 10}, {960 - 960 * 5 / 17.777779f, 540, 10}},
        {"up maps up (y from the bottom)", {0, 0, 0}, {0, 5, 10}, {960, 810, 10}},
        {"top-right corner of the view", {0, 0, 0}, {17.777779f, 10, 10}, {1920, 1080, 10}},
        {"behind has negative depth", {0, 0, 0}, {0, 0, -10}, {960, 540, -10}},
        {"camera turned to +x sees +x ahead", {0, 90, 0}, {10, 0, 0}, {960, 540, 10}},
        {"camera turned to +x: +z is on its left", {0, 90, 0}, {10, 0, 5}, {960 - 960 * 5 / 17.777779f, 540, 10}},
    };
    Camera* cam = MakeCamera();
    // For {0, 5, 10} the half height is 10, so the point lies halfway up the top half: 540 + 540 *
    // 5 / 10 = 810. With the camera turned to +x its right is -z, which is why a point at +z falls
    // left of the centre.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform()->SetEulerAngles(c.cameraEuler);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.01f);
    }
}

TEST_F(CameraTest, ViewportAndOrthographicProjection) {
    Camera* cam = MakeCamera();
    ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, kNear);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5.0f);
    // The orthographic size is half the view height, so the half width is 5 * 16 / 9 = 8.89 units.
    // Depth does not scale x and y here: the points at depths 3 and 50 both land on the screen
    // edge.
    const float halfWidth = 5.0f * 16.0f / 9.0f;
    ExpectNear(cam->WorldToScreenPoint({halfWidth, 5, 3}), {1920, 1080, 3}, 0.01f);
    ExpectNear(cam->WorldToScreenPoint({0, -5, 50}), {960, 0, 50}, 0.01f);
    // Orthographic rays all run along the forward.
    const Ray r = cam->ScreenPointToRay(Vector2(0, 0));
    ExpectNear(r.direction, Vec3::forward, kNear);
    // Pixel {0, 0} is the bottom left corner, so the ray starts at minus the half width and minus
    // the half height, moved forward to the near plane.
    ExpectNear(r.origin, {-halfWidth, -5, cam->nearClipPlane()}, kNear);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({3, 4, -5});
    cam->transform()->SetEulerAngles({20, 30, 0});
    const Vector3 points[] = {{0, 0, 10}, {7, -2, 20}, {-30, 15, 60}, {3, 4, 1}};
    for (const auto& p : points) {
        // The z of the screen point has to be kept, as it holds the depth that tells
        // ScreenToWorldPoint how far along the view the point lies.
        const Vector3 s = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    Camera* cam = MakeCamera();
    const Ray centre = cam->ScreenPointToRay(Vector2(960, 540));
    // The near plane was not set, so 0.3 is its default distance.
    ExpectNear(centre.origin, {0, 0, 0.3f}, kNear);
    ExpectNear(centre.direction, Vec3::forward, kNear);
    const Vector3 target{5, -3, 12};
    const Vector3 s = cam->WorldToScreenPoint(target);
    const Ray r = cam->ScreenPointToRay(s);  // the Vector3 form ignores z
    // Projecting the offset onto the ray gives the distance to the ray's closest point to the
    // target. This needs a direction of length one. If the ray passes through the target, the
    // point at that distance is the target itself.
    const float along = Dot(target - r.origin, r.direction);
    ExpectNear(r.GetPoint(along), target, 2e-3f);
}

TEST_F(CameraTest, PixelSizeAndAspectFollowTheScreenUnlessSet) {
    Camera* cam = MakeCamera();
    EXPECT_EQ(cam->pixelWidth(), 1920);
    EXPECT_EQ(cam->pixelHeight(), 1080);
    // The camera has no size of its own yet, so the new resolution shows at once in its pixel size
    // and its aspect, 1080 / 1920 = 0.5625.
    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    // A size set on the camera replaces the screen's, and the aspect is derived from it: 800 / 400
    // = 2.
    cam->SetPixelSize(800, 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // An aspect set by hand wins over the one derived from the pixel size, which would still be 2.
    cam->SetAspect(1.5f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    // Aspect and pixel size are separate overrides, so each has its own reset. Afterwards the
    // width is the screen's current 1080, not the 1920 it began with.
    cam->ResetAspect();
    cam->ResetPixelSize();
    EXPECT_EQ(cam->pixelWidth(), 1080);
    cam->SetFieldOfView(500.0f);
    // The field of view is clamped to 179, because the tangent of half the angle has no finite
    // value at 180 degrees.
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
}

TEST_F(CameraTest, ClipMatrixAgreesWithTheDirectProjection) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({1, 2, 3});
    cam->transform()->SetEulerAngles({10, 40, 0});
    // The matrix on the right acts first: world to camera space, then camera to clip space.
    // Swapping the factors would give a different matrix.
    const Matrix4x4 m = cam->projectionMatrix() * cam->worldToCameraMatrix();
    const Vector3 p{4, 1, 20};
    const Vector4 clip = m * Vector4(p, 1.0f);
    const Vector3 vp = cam->WorldToViewportPoint(p);
    EXPECT_NEAR(clip.w, vp.z, 1e-3f);  // w is the depth along the forward
    // Dividing by w gives -1 to 1 across the view, and adding 1 and halving maps that to the
    // viewport's 0 to 1, so a clip x of 0 becomes 0.5.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, vp.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, vp.y, 1e-4f);
}

TEST_F(CameraTest, FrustumPlanesMatchHandComputedPlanes) {
    Camera* cam = MakeCamera();
    cam->SetPixelSize(1000, 1000);  // square: the side planes are at 45 degrees
    cam->SetNearClipPlane(1.0f);
    cam->SetFarClipPlane(100.0f);
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // Each component of a unit vector at 45 degrees is the square root of 0.5, about 0.7071.
    const float k = std::sqrt(0.5f);
    struct Expected {
        const char* name;
        Vector3 normal;
        float distance;
    };
    // The normals point into the view, and a point is inside a plane when normal · point +
    // distance is positive. For the near plane that reads z - 1, for the far plane 100 - z. The
    // row order is also the index order of the returned planes.
    const Expected expected[] = {
        {"left", {k, 0, k}, 0},  {"right", {-k, 0, k}, 0}, {"bottom", {0, k, k}, 0},
        {"top", {0, -k, k}, 0}, {"near", {0, 0, 1}, -1},   {"far", {0, 0, -1}, 100},
    };
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(expected[i].name);
        ExpectNear(planes[i].normal, expected[i].normal, 1e-4f);
        EXPECT_NEAR(planes[i].distance, expected[i].distance, 1e-3f);
    }

    struct BoxCase {
        const char* what;
        Bounds box;
        bool visible;
    };
    // At depth 10 the right edge of this square view lies at x = 10, so a box centred there
    // straddles it, while one centred at x = 20 is clear of it. The enclosing box has corners
    // beyond each of the planes and must still count as visible.
    const BoxCase boxes[] = {
        {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
        {"before the near plane", Bounds({0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}), false},
        {"beyond the far plane", Bounds({0, 0, 200}, {1, 1, 1}), false},
        {"across the right edge", Bounds({10, 0, 10}, {2, 2, 2}), true},
        {"outside to the right", Bounds({20, 0, 10}, {2, 2, 2}), false},
        {"enclosing the camera", Bounds({0, 0, 0}, {500, 500, 500}), true},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, b.box), b.visible);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* untagged = MakeCamera("Untagged", false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);
    // The count includes the untagged camera, since it covers enabled cameras whatever their tag.
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    first->SetEnabled(true);  // creation order, not enable order
    EXPECT_EQ(Camera::main(), first);
    // Deactivating the object takes the camera out of the running just as disabling the component
    // did.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    Object::Destroy(second->gameObject());
    // The step lets the requested destruction take effect before the cameras are read again. First
    // is inactive and Second is gone, so no tagged camera is left, while the untagged one stays
    // listed.
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
}

}  // namespace
