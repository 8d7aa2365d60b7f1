#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(Mathf, ConstantsMatchTheirDefinitions) {
    EXPECT_FLOAT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing smaller is positive
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

struct FloatToIntCase {
    float in;
    int safe, round, floor, ceil;
};

TEST(Mathf, FloatToIntConversionsAreGuarded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FloatToIntCase cases[] = {
        {0.5f, 0, 0, 0, 1},
        {1.5f, 1, 2, 1, 2},
        {2.5f, 2, 2, 2, 3},   // halves go to even
        {-0.5f, 0, 0, -1, 0},
        {-1.5f, -1, -2, -2, -1},
        {-2.5f, -2, -2, -3, -2},
        {2.6f, 2, 3, 2, 3},
        {-1.9f, -1, -2, -2, -1},  // truncation goes toward zero
        {nan, 0, 0, 0, 0},
        {Mathf::Infinity, kIntMax, kIntMax, kIntMax, kIntMax},
        {Mathf::NegativeInfinity, kIntMin, kIntMin, kIntMin, kIntMin},
        {3e9f, kIntMax, kIntMax, kIntMax, kIntMax},
        {-3e9f, kIntMin, kIntMin, kIntMin, kIntMin},
        {-2147483648.0f, kIntMin, kIntMin, kIntMin, kIntMin},
        {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::SafeToInt(c.in), c.safe);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    }
    EXPECT_EQ(Mathf::RoundHalfEven(0.5f), 0.0f);
    EXPECT_EQ(Mathf::RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(Mathf::RoundHalfEven(-3.5f), -4.0f);
}

TEST(Mathf, ApproximatelyUsesRelativeAndDenormalTolerance) {
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},    // tolerance grows with magnitude
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 1e-44f, true},         // below 8 x the smallest denormal
        {0.0f, 2e-44f, false},
        {0.0f, 1e-30f, false},
        {-0.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal);
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal);
    }
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Abs(kIntMin), kIntMax);
}

TEST(Mathf, InterpolationClampsWhereItShould) {
    struct Case {
        float got, want;
    };
    const Case cases[] = {
        {Mathf::Lerp(2, 4, 0.5f), 3},
        {Mathf::Lerp(2, 4, 2.0f), 4},
        {Mathf::Lerp(2, 4, -1.0f), 2},
        {Mathf::LerpUnclamped(2, 4, 2.0f), 6},
        {Mathf::InverseLerp(0, 10, 5), 0.5f},
        {Mathf::InverseLerp(0, 10, 15), 1},
        {Mathf::InverseLerp(10, 0, 2.5f), 0.75f},
        {Mathf::InverseLerp(5, 5, 3), 0},  // empty range
        {Mathf::Clamp(5, 0, 3), 3},
        {Mathf::Clamp01(-2.0f), 0},
        {static_cast<float>(Mathf::Clamp(-7, -3, 3)), -3},
        {Mathf::SmoothStep(0, 10, 0.5f), 5},
        {Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
        {Mathf::SmoothStep(0, 10, 3.0f), 10},
        {Mathf::MoveTowards(0, 10, 3), 3},
        {Mathf::MoveTowards(0, 10, 30), 10},
        {Mathf::MoveTowards(0, -10, 3), -3},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(cases[i].got, cases[i].want);
    }
}

TEST(Mathf, AnglesWrapTheShortWay) {
    struct Case {
        float got, want;
    };
    const Case cases[] = {
        {Mathf::DeltaAngle(0, 190), -170},
        {Mathf::DeltaAngle(10, 350), -20},
        {Mathf::DeltaAngle(350, 10), 20},
        {Mathf::DeltaAngle(0, 180), 180},
        {Mathf::DeltaAngle(0, -180), 180},
        {Mathf::DeltaAngle(0, 540), 180},
        {Mathf::DeltaAngle(0, 720), 0},
        {Mathf::DeltaAngle(-720, 45), 45},
        {Mathf::LerpAngle(350, 10, 0.5f), 360},
        {Mathf::LerpAngle(10, 350, 0.5f), 0},
        {Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {Mathf::MoveTowardsAngle(350, 10, 50), 10},
        {Mathf::Repeat(7, 3), 1},
        {Mathf::Repeat(-1, 3), 2},
        {Mathf::Repeat(3, 3), 0},
        {Mathf::Repeat(5, 0), 0},  // no period: no NaN
        {Mathf::PingPong(1, 2), 1},
        {Mathf::PingPong(3, 2), 1},
        {Mathf::PingPong(4, 2), 0},
        {Mathf::PingPong(5, 2), 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cases[i].got, cases[i].want, 1e-4f);
    }
}

TEST(Mathf, SmoothDampFirstStepMatchesTheSpring) {
    // omega = 2, x = 0.2: decay = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 0.8189472
    float velocity = 0.0f;
    const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(out, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
}

TEST(Mathf, SmoothDampEdgeCases) {
    struct Case {
        const char* name;
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float wantOut, wantVelocity;
    };
    const Case cases[] = {
        // Would pass the target this step: lands on it and stops.
        {"overshoot", 9.99f, 10.0f, 100.0f, 1.0f, Mathf::Infinity, 0.1f, 10.0f, 0.0f},
        // Already there with no time: velocity must not become NaN.
        {"at target, no time", 5.0f, 5.0f, 0.0f, 1.0f, Mathf::Infinity, 0.0f, 5.0f, 0.0f},
        {"no time", 0.0f, 10.0f, 2.0f, 1.0f, Mathf::Infinity, 0.0f, 0.0f, 2.0f},
        // Max speed 1 with smooth time 1: behaves as if the target were 1 away.
        {"max speed", 0.0f, 100.0f, 0.0f, 1.0f, 1.0f, 0.1f, 0.01726341f, 0.32757886f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float velocity = c.velocity;
        const float out = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_NEAR(out, c.wantOut, 1e-5f);
        EXPECT_NEAR(velocity, c.wantVelocity, 1e-5f);
    }
}

TEST(Mathf, SmoothDampApproachesWithoutPassing) {
    float value = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const float next = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(next, value);
        ASSERT_LE(next, 10.0f);
        value = next;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    float angle = 350.0f, angularVelocity = 0.0f;
    const float step = Mathf::SmoothDampAngle(angle, 10.0f, angularVelocity, 0.5f, Mathf::Infinity, 0.1f);
    EXPECT_GT(step, angle);  // goes up through 360, not down through 180
}

}  // namespace
