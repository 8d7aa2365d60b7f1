#include "engine/math/Geometry.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

using heli::test::ExpectNear;
constexpr float kNear = 1e-5f;  // this file's closeness for vectors

TEST(Geometry, RayNormalisesItsDirection) {
    const Ray ray({1, 0, 0}, {0, 0, 5});
    ExpectNear(ray.direction, Vec3::forward, kNear);
    ExpectNear(ray.GetPoint(3), {1, 0, 3}, kNear);
}

TEST(Geometry, PlaneDistancesAndSides) {
    const Plane ground(Vec3::up * 4.0f, Vector3(7, 2, -1));  // y = 2
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    struct Case {
        Vector3 point;
        float distance;
        bool side;
    };
    const Case cases[] = {{{0, 5, 0}, 3, true}, {{3, -1, 9}, -3, false}, {{1, 2, 1}, 0, false}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(c.point), c.distance);
        EXPECT_EQ(ground.GetSide(c.point), c.side);
    }
    ExpectNear(ground.ClosestPointOnPlane({4, 9, 4}), {4, 2, 4}, kNear);

    const Plane fromPoints({0, 1, 0}, {0, 1, 1}, {1, 1, 0});
    ExpectNear(fromPoints.normal, Vec3::up, kNear);
    EXPECT_FLOAT_EQ(fromPoints.distance, -1.0f);
}

TEST(Geometry, PlaneRaycast) {
    const Plane ground(Vec3::up, Vec3::zero);
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {"straight down", Ray({0, 5, 0}, Vec3::down), true, 5},
        {"slanted", Ray({0, 3, 0}, {0, -3, 4}), true, 5},
        {"parallel", Ray({0, 1, 0}, Vec3::right), false, 0},
        {"pointing away", Ray({0, 2, 0}, Vec3::up), false, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
}

TEST(Geometry, BoundsContainEncapsulateIntersect) {
    Bounds box(Vector3(0), Vector3(2, 4, 6));  // size, not extents
    ExpectNear(box.extents, {1, 2, 3}, kNear);
    ExpectNear(box.min(), {-1, -2, -3}, kNear);
    ExpectNear(box.max(), {1, 2, 3}, kNear);

    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {{{0, 0, 0}, true}, {{1, 2, 3}, true}, {{-1, -2, -3}, true}, {{1.01f, 0, 0}, false}};
    for (const auto& c : cases) EXPECT_EQ(box.Contains(c.point), c.inside);

    box.Encapsulate(Vector3(5, 0, 0));
    ExpectNear(box.min(), {-1, -2, -3}, kNear);
    ExpectNear(box.max(), {5, 2, 3}, kNear);
    box.Encapsulate(Bounds(Vector3(0, -10, 0), Vector3(2)));
    ExpectNear(box.min(), {-1, -11, -3}, kNear);

    const Bounds a(Vector3(0), Vector3(2));
    EXPECT_TRUE(a.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2))));  // faces touch
    EXPECT_FALSE(a.Intersects(Bounds(Vector3(2.5f, 0, 0), Vector3(2))));
    EXPECT_TRUE(a.Intersects(Bounds(Vector3(0), Vector3(0.5f))));
    ExpectNear(a.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}, kNear);
    EXPECT_FLOAT_EQ(a.SqrDistance({4, 0, 0}), 9.0f);
}

TEST(Geometry, RectIncludesMinEdgesOnly) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{10, 20}, true}, {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9, 30}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside);
    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // edges only touch
}

TEST(Geometry, MatrixHelpers) {
    const Matrix4x4 m = TRS({1, 2, 3}, Euler(0, 90, 0), Vector3(2));
    ExpectNear(MultiplyPoint(m, Vec3::forward), {3, 2, 3}, kNear);
    ExpectNear(MultiplyPoint3x4(m, Vec3::forward), {3, 2, 3}, kNear);
    ExpectNear(MultiplyVector(m, Vec3::forward), {2, 0, 0}, kNear);

    Matrix4x4 projective(1.0f);
    projective[3][3] = 2.0f;  // w = 2 for every point
    ExpectNear(MultiplyPoint(projective, {2, 4, 6}), {1, 2, 3}, kNear);
    ExpectNear(MultiplyPoint3x4(projective, {2, 4, 6}), {2, 4, 6}, kNear);
}

}  // namespace
