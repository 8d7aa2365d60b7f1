#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, EvaluateMatchesHandComputedHermite) {
    const AnimationCurve unitSlope({{0, 0, 1, 1}, {1, 1, 1, 1}});
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // Tangents are per unit of time, so a 2 s segment doubles their weight:
    // s = 0.5, m0 = 1 * 2, h10(0.5) = 0.125 -> 0.25.
    const AnimationCurve longSegment({{0, 0, 0, 1}, {2, 0, 0, 0}});
    const AnimationCurve step({{0, 0, 0, kInf}, {1, 1, 0, 0}});
    const AnimationCurve stepIn({{0, 2, 0, 0}, {1, 5, -kInf, 0}});
    const AnimationCurve three({{0, 0}, {1, 10}, {3, 10}});
    const AnimationCurve unsorted({{1, 1, 0, 0}, {0, 0, 0, 0}});

    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float t, want;
    };
    const Case cases[] = {
        {"unit slope middle", unitSlope, 0.5f, 0.5f},
        {"unit slope quarter", unitSlope, 0.25f, 0.25f},
        {"flat middle", flat, 0.5f, 0.5f},
        {"flat quarter", flat, 0.25f, 0.15625f},
        {"flat three quarters", flat, 0.75f, 0.84375f},
        {"tangent scaled by duration", longSegment, 1.0f, 0.25f},
        {"before first key", flat, -3.0f, 0.0f},
        {"after last key", flat, 7.0f, 1.0f},
        {"on a key", three, 1.0f, 10.0f},
        {"second segment", three, 2.0f, 10.0f},
        {"infinite out tangent holds", step, 0.99f, 0.0f},
        {"infinite in tangent holds", stepIn, 0.5f, 2.0f},
        {"step reaches the key", step, 1.0f, 1.0f},
        {"keys sorted on construction", unsorted, 0.25f, 0.15625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 1e-6f);
    }
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    const AnimationCurve empty;
    const AnimationCurve single({{2, 7, 3, 3}});
    for (float t : {-1.0f, 0.0f, 2.0f, 100.0f}) {
        EXPECT_EQ(empty.Evaluate(t), 0.0f);
        EXPECT_EQ(single.Evaluate(t), 7.0f);
    }
}

TEST(AnimationCurve, Factories) {
    const AnimationCurve linear = AnimationCurve::Linear(1, 0, 3, 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 5);
    struct Case {
        const AnimationCurve& curve;
        float t, want;
    };
    const Case cases[] = {
        {linear, 1.5f, 1}, {linear, 2.5f, 3}, {linear, 0, 0},  {linear, 9, 4},
        {ease, 1, 5},      {ease, 0.5f, 1.5625f},  {constant, 0.3f, 5}, {constant, 9, 5},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cases[i].curve.Evaluate(cases[i].t), cases[i].want, 1e-5f);
    }
    EXPECT_EQ(AnimationCurve::Linear(2, 1, 2, 9).Length(), 1);
    EXPECT_EQ(AnimationCurve::Linear(2, 1, 2, 9).Evaluate(5), 1.0f);
    EXPECT_EQ(linear.Keys()[0].outTangent, 2.0f);
    EXPECT_EQ(linear.Keys()[1].inTangent, 2.0f);
}

TEST(AnimationCurve, AddAndRemoveKeys) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(2, 20), 2);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key already sits at t = 1
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 10.0f);

    EXPECT_FALSE(curve.RemoveKey(3));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_TRUE(curve.RemoveKey(1));
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Evaluate(2), 20.0f);
}

}  // namespace
