#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

using heli::test::ExpectNear;
constexpr float kNear = 1e-4f;  // this file's closeness for vectors

bool HasNaN(const Quaternion& q) {
    return std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w);
}

// Difference of two angles on the circle, in degrees.
float CircleDistance(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

TEST(Quaternion, EulerTurnsAxesTheLeftHandedWay) {
    struct Case {
        const char* name;
        Vector3 euler, in, want;
    };
    const Case cases[] = {
        {"yaw 90 turns forward to right", {0, 90, 0}, Vec3::forward, Vec3::right},
        {"pitch 90 turns forward down", {90, 0, 0}, Vec3::forward, Vec3::down},
        {"roll 90 turns right up", {0, 0, 90}, Vec3::right, Vec3::up},
        // Z first, then X, then Y: roll takes right to up, yaw leaves up alone.
        {"roll before yaw", {0, 90, 90}, Vec3::right, Vec3::up},
        // X before Y: pitch takes forward down, yaw leaves down alone.
        {"pitch before yaw", {90, 90, 0}, Vec3::forward, Vec3::down},
        {"yaw after pitch", {90, 90, 0}, Vec3::right, Vec3::back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Euler(c.euler) * c.in, c.want, kNear);
    }
}

TEST(Quaternion, EulerAnglesInvertsEulerInZeroTo360) {
    const Vector3 cases[] = {
        {0, 0, 0},      {10, 20, 30},    {-30, 45, 10},  {80, -170, 300}, {-80, 359, -1},
        {45, 180, 180}, {0, -0.001f, 0}, {5, 720, -725}, {89, 10, 20},    {271, 33, 0},
    };
    for (const auto& in : cases) {
        SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
        const Vector3 out = EulerAngles(Euler(in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
            EXPECT_LT(CircleDistance(out[i], in[i]), 1e-3f);
        }
    }
    EXPECT_EQ(EulerAngles(QuaternionIdentity), Vec3::zero);
}

TEST(Quaternion, EulerAnglesAtStraightUpOrDownStillRebuildsTheRotation) {
    const Vector3 cases[] = {{90, 30, 0}, {-90, 30, 40}, {90, 0, 75}};
    for (const auto& in : cases) {
        SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
        const Quaternion q = Euler(in);
        const Quaternion back = Euler(EulerAngles(q));
        EXPECT_FALSE(HasNaN(back));
        ExpectNear(back * Vec3::forward, q * Vec3::forward, 1e-3f);
        ExpectNear(back * Vec3::up, q * Vec3::up, 1e-3f);
    }
}

TEST(Quaternion, AngleAxisNormalisesTheAxis) {
    ExpectNear(AngleAxis(90, {0, 5, 0}) * Vec3::forward, Vec3::right, kNear);
    ExpectNear(AngleAxis(-90, Vec3::up) * Vec3::forward, Vec3::left, kNear);
    const Quaternion none = AngleAxis(45, Vec3::zero);
    EXPECT_EQ(none, QuaternionIdentity);
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUpClose) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Vec3::forward, Vec3::up}, {Vec3::right, Vec3::up}, {{1, 1, 1}, Vec3::up},
        {{0, -1, 3}, Vec3::up},    {Vec3::back, Vec3::up},  {{2, 0, 0}, {0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quaternion q = LookRotation(c.forward, c.up);
        ExpectNear(q * Vec3::forward, Normalized(c.forward), kNear);
        const Vector3 up = q * Vec3::up;
        EXPECT_NEAR(Dot(up, Normalized(c.forward)), 0.0f, 1e-4f);
        // The rotated up is the projection of the wanted up onto the plane facing forward.
        ExpectNear(up, Normalized(ProjectOnPlane(c.up, c.forward)), kNear);
    }
    ExpectNear(LookRotation(Vec3::right) * Vec3::right, Vec3::back, kNear);
}

TEST(Quaternion, LookRotationDegenerateInputsStayFinite) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        Vector3 wantForward;
    };
    const Case cases[] = {
        {"zero forward", Vec3::zero, Vec3::up, Vec3::forward},
        {"forward along up", Vec3::up, Vec3::up, Vec3::up},
        {"forward against up", {0, -3, 0}, Vec3::up, Vec3::down},
        {"zero up", Vec3::right, Vec3::zero, Vec3::right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = LookRotation(c.forward, c.up);
        EXPECT_FALSE(HasNaN(q));
        ExpectNear(q * Vec3::forward, c.wantForward, kNear);
    }
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {Vec3::right, Vec3::up},     {Vec3::right, Vec3::left},   {Vec3::up, Vec3::down},
        {{0, 0, 2}, {0, 0, 7}},      {{1, 2, 3}, {-3, 0.5f, 2}},  {Vec3::forward, {0, 0, -1}},
        {{1, 0, 0}, {-1, 1e-4f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << "," << c.to.z);
        const Quaternion q = FromToRotation(c.from, c.to);
        EXPECT_FALSE(HasNaN(q));
        ExpectNear(q * Normalized(c.from), Normalized(c.to), 1e-3f);
    }
    EXPECT_EQ(FromToRotation(Vec3::zero, Vec3::up), QuaternionIdentity);
}

TEST(Quaternion, InterpolationClampsAndTakesTheShortWay) {
    const Quaternion a = QuaternionIdentity;
    const Quaternion b = Euler(0, 90, 0);
    struct Case {
        const char* name;
        Quaternion got;
        float wantYaw;
    };
    const Case cases[] = {
        {"slerp half", Slerp(a, b, 0.5f), 45},
        {"slerp clamps above", Slerp(a, b, 2.0f), 90},
        {"slerp clamps below", Slerp(a, b, -1.0f), 0},
        {"slerp unclamped", SlerpUnclamped(a, b, 2.0f), 180},
        {"slerp via the negated end", Slerp(a, -b, 0.5f), 45},
        {"lerp half", Lerp(a, b, 0.5f), 45},
        {"lerp clamps", Lerp(a, b, 3.0f), 90},
        {"lerp via the negated end", Lerp(a, -b, 0.5f), 45},
        {"rotate towards part way", RotateTowards(a, b, 30), 30},
        {"rotate towards arrives", RotateTowards(a, b, 100), 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(std::sqrt(Dot(c.got, c.got)), 1.0f, 1e-5f);
        ExpectNear(c.got * Vec3::forward, Euler(0, c.wantYaw, 0) * Vec3::forward, kNear);
    }
}

TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        const char* name;
        Quaternion a, b;
        float want;
    };
    const Case cases[] = {
        {"quarter turn", QuaternionIdentity, Euler(0, 90, 0), 90},
        {"half turn", QuaternionIdentity, Euler(0, 180, 0), 180},
        {"composed", Euler(0, 30, 0), Euler(0, 100, 0), 70},
        {"same rotation, negated", Euler(10, 20, 30), -Euler(10, 20, 30), 0},
        {"below the equality threshold", QuaternionIdentity, Euler(0, 0.1f, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Angle(c.a, c.b), c.want, 1e-2f);
    }
    EXPECT_TRUE(NearlyEqual(Euler(0, 0.1f, 0), QuaternionIdentity));
    EXPECT_FALSE(NearlyEqual(Euler(0, 1, 0), QuaternionIdentity));
}

TEST(Quaternion, InverseAndNormalize) {
    const Quaternion q = Euler(20, -70, 130);
    ExpectNear(Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, kNear);
    const Quaternion scaled = Normalize(Quaternion(2, 0, 0, 0));
    EXPECT_EQ(scaled, QuaternionIdentity);
    EXPECT_EQ(Normalize(Quaternion(0, 0, 0, 0)), QuaternionIdentity);
    EXPECT_EQ(Inverse(Quaternion(0, 0, 0, 0)), QuaternionIdentity);
}

}  // namespace
