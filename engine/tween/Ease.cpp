/*
 * Maps a tween's progress to an eased value with one closed formula per curve. It keeps no state,
 * so the same input gives the same result in whatever order it is called. Only the elastic curves
 * hold their ends for input outside 0..1; the others simply extend their formula.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;      // period 0.3
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f; // period 0.45

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 1 - 0.25 / 2 =
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI / 2.0f);
        case Ease::OutSine: return std::sin(t * Mathf::PI / 2.0f);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
        // Dips below zero before rising: at 0.5 the result is about -0.088.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            // The formula alone gives about -0.0005 at 0, so the ends are returned exactly.
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // Both halves give 0.5 at the midpoint, where the sine's angle is -90 degrees, so the
            // curve has no jump.
            if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f;
            return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f + 1.0f;
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace engine
