#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

using heli::test::ExpectNear;
constexpr float kNear = 1e-5f;  // this file's closeness for vectors

TEST(Vector, NormalizingShortVectorsGivesZero) {
    struct Case {
        Vector3 in, want;
    };
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, 0, -2}, {0, 0, -1}},
        {{2e-5f, 0, 0}, {1, 0, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}},  // exactly at the threshold: no direction
        {{1e-6f, 1e-6f, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(Normalized(c.in), c.want, kNear);
    }
    EXPECT_FLOAT_EQ(Magnitude(Vector3(3, 4, 12)), 13.0f);
    EXPECT_FLOAT_EQ(SqrMagnitude(Vector3(3, 4, 12)), 169.0f);
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 1, 1), Vector3(4, 5, 1)), 5.0f);
    EXPECT_EQ(Normalized(Vector2(1e-6f, 0)), Vector2(0));
}

TEST(Vector, AngleIsZeroForNearZeroVectors) {
    struct Case {
        Vector3 from, to;
        float want;
    };
    const Case cases[] = {
        {Vec3::right, Vec3::up, 90},
        {Vec3::right, Vec3::left, 180},
        {Vec3::right, Vec3::right * 5.0f, 0},
        {{1, 1, 0}, Vec3::right, 45},
        {Vec3::zero, Vec3::right, 0},
        {Vec3::right, Vec3::zero, 0},
        {{3e-8f, 0, 0}, Vec3::up, 0},  // squared magnitude 9e-16
        {{0, 0, 1e-7f}, Vec3::up, 90},  // squared magnitude 1e-14: still has a direction
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Angle(cases[i].from, cases[i].to), cases[i].want, 1e-3f);
    }
}

TEST(Vector, SignedAngleFollowsTheLeftHandedAxis) {
    struct Case {
        Vector3 from, to, axis;
        float want;
    };
    const Case cases[] = {
        {Vec3::forward, Vec3::right, Vec3::up, 90},  // turning right about +y is positive
        {Vec3::forward, Vec3::left, Vec3::up, -90},
        {Vec3::forward, Vec3::right, Vec3::down, -90},
        {Vec3::forward, Vec3::back, Vec3::up, 180},
        {Vec3::forward, Vec3::forward, Vec3::up, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(SignedAngle(cases[i].from, cases[i].to, cases[i].axis), cases[i].want, 1e-3f);
    }
    EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle(Vector2(0, 1), Vector2(1, 0)), -90.0f, 1e-3f);
    EXPECT_EQ(Perpendicular(Vector2(1, 0)), Vector2(0, 1));
}

TEST(Vector, ProjectionsAndReflection) {
    struct Case {
        const char* name;
        Vector3 got, want;
    };
    const Case cases[] = {
        {"project", Project({1, 2, 3}, Vec3::up * 5.0f), {0, 2, 0}},
        {"project on zero", Project({1, 2, 3}, Vec3::zero), {0, 0, 0}},
        {"on plane", ProjectOnPlane({1, 2, 3}, Vec3::up * 3.0f), {1, 0, 3}},
        {"on zero plane", ProjectOnPlane({1, 2, 3}, Vec3::zero), {1, 2, 3}},
        {"reflect", Reflect({1, -1, 0}, Vec3::up), {1, 1, 0}},
        {"cross is left-handed x", Cross(Vec3::up, Vec3::forward), Vec3::right},
        {"clamp long", ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}},
        {"clamp short", ClampMagnitude({3, 4, 0}, 10), {3, 4, 0}},
        {"scale", Scale({1, 2, 3}, {2, 0, -1}), {2, 0, -3}},
        {"min", Min({1, 5, -3}, {2, 0, -1}), {1, 0, -3}},
        {"max", Max({1, 5, -3}, {2, 0, -1}), {2, 5, -1}},
        {"lerp", Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3}},
        {"lerp clamped", Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), {2, 4, 6}},
        {"lerp unclamped", LerpUnclamped({0, 0, 0}, {2, 4, 6}, 2.0f), {4, 8, 12}},
        {"move part way", MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}},
        {"move arrives", MoveTowards({0, 0, 0}, {10, 0, 0}, 30), {10, 0, 0}},
        {"move away", MoveTowards({0, 0, 0}, {10, 0, 0}, -2), {-2, 0, 0}},
        {"move nowhere", MoveTowards({1, 1, 1}, {1, 1, 1}, 0), {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.got, c.want, kNear);
    }
}

TEST(Vector, SmoothDampIsTheScalarSpringAlongTheMotion) {
    Vector3 velocity{0.0f};
    const Vector3 out = SmoothDamp(Vec3::zero, {0, 0, 10}, velocity, 1.0f, Mathf::Infinity, 0.1f);
    float scalarVelocity = 0.0f;
    const float scalar = Mathf::SmoothDamp(0.0f, 10.0f, scalarVelocity, 1.0f, Mathf::Infinity, 0.1f);
    ExpectNear(out, {0, 0, scalar}, kNear);
    ExpectNear(velocity, {0, 0, scalarVelocity}, kNear);

    // The speed cap limits the length of the change, not each axis.
    velocity = Vector3(0.0f);
    const Vector3 capped = SmoothDamp(Vec3::zero, {30, 40, 0}, velocity, 1.0f, 5.0f, 0.1f);
    ExpectNear(Normalized(capped), {0.6f, 0.8f, 0}, kNear);
    EXPECT_NEAR(Magnitude(capped), 5.0f * 0.01726341f, 1e-5f);

    velocity = {0, 0, 100};
    ExpectNear(SmoothDamp({0, 0, 9.99f}, {0, 0, 10}, velocity, 1.0f, Mathf::Infinity, 0.1f), {0, 0, 10}, kNear);
    ExpectNear(velocity, Vec3::zero, kNear);

    Vector2 v2{0.0f};
    const Vector2 out2 = SmoothDamp(Vector2(0), Vector2(10, 0), v2, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(out2.x, scalar, 1e-5f);
}

TEST(Vector, NearlyEqualMeansWithinOneHundredThousandth) {
    EXPECT_TRUE(NearlyEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.000005f)));
    EXPECT_FALSE(NearlyEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f)));
    EXPECT_TRUE(NearlyEqual(Vector2(1, 2), Vector2(1.000001f, 2)));
}

}  // namespace
