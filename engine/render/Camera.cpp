/*
 * Turns a camera's settings and transform into matrices, points and rays, and keeps the camera
 * listed in the RenderSystem while it is enabled. World points pass through the camera's local
 * space to the viewport, and the screen variants only scale that by the pixel size; the inverse
 * conversions and the rays retrace the same steps. Aspect and pixel size come from overrides when
 * set; otherwise aspect derives from the pixel size and the pixel size from the Screen. No result
 * is cached, so a moved transform or changed setting shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

ENGINE_COMPONENT(Camera);

// The aspect and pixel-size overrides stay out of this list, so a visitor neither sees nor changes
// them.
void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", _fieldOfView);
    v("nearClipPlane", _near);
    v("farClipPlane", _far);
    v("orthographic", _orthographic);
    v("orthographicSize", _orthographicSize);
    v("depth", _depth);
    v("cullingMask", _cullingMask);
    v("backgroundColor", _backgroundColor);
    v("targetTexture", _targetTexture);
    v("depthTextureMode", _depthTextureMode);
}
namespace {
// Points on the camera plane would divide by zero; they project as if a hair in front.
constexpr float kMinDepth = 1e-7f;
// copysign keeps the side of the plane: 0 becomes 1e-7 and -1e-9 becomes -1e-7, so a point just
// behind does not jump in front.
float SafeDepth(float z) { return std::fabs(z) < kMinDepth ? std::copysign(kMinDepth, z) : z; }
}  // namespace

Camera* Camera::main() {
    for (Camera* c : RenderSystem::Get().cameras())
        if (c->CompareTag(MainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return RenderSystem::Get().cameras(); }
int Camera::allCamerasCount() { return static_cast<int>(RenderSystem::Get().cameras().size()); }

void Camera::OnEnable() { RenderSystem::Get().AddCamera(this); }
void Camera::OnDisable() { RenderSystem::Get().RemoveCamera(this); }

RenderTexture* Camera::targetRenderTexture() const {
    if (_targetTexture.empty()) return nullptr;
    return RenderSystem::Get().NamedTarget(_targetTexture, pixelWidth(), pixelHeight());
}

void Camera::Render() { RenderPipeline::RenderCamera(*this); }

void Camera::SetFieldOfView(float degrees) {
    // The finite check comes first because std::clamp lets NaN through. The upper bound holds half
    // the angle at 89.5 degrees, short of the 90 where the tangent blows up; the lower one keeps
    // that tangent above zero for the divisions by it.
    if (!std::isfinite(degrees)) return;
    _fieldOfView = std::clamp(degrees, 0.00001f, 179.0f);
}

float Camera::aspect() const {
    if (_aspectSet) return _aspect;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float aspect) {
    if (!std::isfinite(aspect) || aspect <= 0.0f) return;
    _aspect = aspect;
    _aspectSet = true;
}

int Camera::pixelWidth() const { return _pixelSizeSet ? _pixelWidth : Screen::width(); }
int Camera::pixelHeight() const { return _pixelSizeSet ? _pixelHeight : Screen::height(); }

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel, since aspect and ScreenToViewportPoint divide by these.
    _pixelWidth = std::max(1, width);
    _pixelHeight = std::max(1, height);
    _pixelSizeSet = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Matrix4x4 flip(1.0f);
    // Negates z after the inverse, so a point 5 units ahead (local z +5) lands at view z -5, the
    // sign projectionMatrix expects.
    flip[2][2] = -1.0f;
    return flip * glm::inverse(TRS(t->position(), t->rotation(), Vec3::one));
}

Matrix4x4 Camera::projectionMatrix() const {
    const float n = _near, f = _far, a = aspect();
    Matrix4x4 m(0.0f);
    const float range = (f - n) != 0.0f ? (f - n) : 1e-6f;
    if (_orthographic) {
        const float size = _orthographicSize != 0.0f ? _orthographicSize : 1e-6f;
        m[0][0] = 1.0f / (size * a);
        m[1][1] = 1.0f / size;
        m[2][2] = -2.0f / range;
        m[3][2] = -(f + n) / range;
        m[3][3] = 1.0f;
    } else {
        const float cot = 1.0f / std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        m[0][0] = cot / a;
        m[1][1] = cot;
        // With w = -z from m[2][3], a point at view z -n gets clip z -n over w n, which is -1, and
        // one at -f gets f over f, which is +1.
        m[2][2] = -(f + n) / range;
        m[2][3] = -1.0f;
        m[3][2] = -2.0f * f * n / range;
    }
    return m;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 local = glm::inverse(t->rotation()) * (world - t->position());
    const float a = aspect();
    if (_orthographic) {
        const float halfH = _orthographicSize != 0.0f ? _orthographicSize : 1e-6f;
        return {local.x / (2.0f * halfH * a) + 0.5f, local.y / (2.0f * halfH) + 0.5f, local.z};
    }
    const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Only the divisions use the guarded depth; the z returned is the true one. Behind the camera
    // w is negative, which mirrors x and y, so callers need the sign of z to tell.
    const float w = SafeDepth(local.z);
    return {local.x / (w * tanHalf * a) * 0.5f + 0.5f, local.y / (w * tanHalf) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Transform* t = transform();
    const float a = aspect();
    Vector3 local;
    if (_orthographic) {
        local = {(v.x - 0.5f) * 2.0f * _orthographicSize * a, (v.y - 0.5f) * 2.0f * _orthographicSize, v.z};
    } else {
        const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        // At depth 0 x and y drop out and the result is the camera's position, a case
        // ViewportPointToRay has to handle.
        local = {(v.x * 2.0f - 1.0f) * v.z * tanHalf * a, (v.y * 2.0f - 1.0f) * v.z * tanHalf, v.z};
    }
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    if (_orthographic) return Ray(onNear, transform()->forward());
    Vector3 dir = onNear - transform()->position();
    // With the near plane at 0, onNear is the camera's position and the difference above is zero,
    // so the direction is taken through the point at depth 1.
    if (_near == 0.0f) dir = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - transform()->position();
    return Ray(onNear, dir);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint({screen.x, screen.y, 0.0f}));
}

}  // namespace engine
