/*
 * Samples the easing curves through Evaluate(ease, t), first at interior points worked out by
 * hand, then at both ends of the range. The back and elastic curves leave 0..1 by nature, so
 * expected values below zero or above one are correct.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Ease, MatchesHandComputedValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The in-out curves squeeze the in curve into the first half: InOutQuad at 0.25 is 2 * 0.25^2
    // = 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.29289322f},   // 1 - cos(45 degrees)
        {Ease::OutSine, 0.5f, 0.70710678f},  // sin(45 degrees)
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},   // 0.25 * (2.70158 * 0.5 - 1.70158)
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},  // overshoot 1.70158 * 1.525
        {Ease::InElastic, 0.5f, -0.015625f},    // -2^-5 * sin(30 degrees)
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutElastic, 0.1f, 1.25f},        // 1 + 0.5 * sin(30 degrees)
        {Ease::InOutElastic, 0.25f, 0.0119694f},  // 2^-5 * sin(50 degrees) / 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Needs consecutive enum values from Linear to InOutElastic; an ease added after InOutElastic
    // is not swept until this bound moves.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutElastic); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
}

}  // namespace
