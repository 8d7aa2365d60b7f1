/*
 * Turns one candidate into a number from its flat angle and distance to the helicopter, each
 * measured as a share of the limits in the context. A target that also reports threat data has
 * that base rescaled, and one beyond the current weapon's range gets a fixed surcharge. Nothing is
 * kept between calls, so scores can be compared as long as the context and the weights are the
 * same.
 */
#include "game/combat/targeting/TargetScoreCalculator.h"

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "game/combat/damage/ITargetThreatInfo.h"

namespace game {

ENGINE_COMPONENT(TargetScoreCalculator);

namespace {

// value / limit clamped to 0..1; a limit of 0 or less counts anything above 0 as the whole way.
float Ratio01(float value, float limit) {
    if (limit > 0.0f) return engine::Mathf::Clamp01(value / limit);
    return value > 0.0f ? 1.0f : 0.0f;
}

}  // namespace

float TargetScoreCalculator::CalculateScore(const IAimTarget& target, const TargetScoreContext& context) const {
    return Score(target, context, _weights.TryGet());
}

float TargetScoreCalculator::Score(const IAimTarget& target, const TargetScoreContext& context,
                                   const TargetScoreWeightsSettings* weights) {
    // Built once on the first call and shared, so a missing weights asset still gives the default
    // weighting.
    static const TargetScoreWeightsSettings defaults;
    const TargetScoreWeightsSettings& w = weights ? *weights : defaults;

    engine::Vector3 offset = target.WorldPosition() - context.HelicopterPosition;
    offset.y = 0.0f;
    const float d = engine::Magnitude(offset);
    // A target straight above or below has no flat offset; the zero vector avoids a division by
    // zero.
    const engine::Vector3 direction = d > 0.00001f ? offset / d : engine::Vector3(0.0f);
    const float angle = engine::Angle(direction, context.HelicopterForward);

    // With the default weights, 15 degrees of 30 and 35 units of 70 give 0.5 * 0.3 + 0.5 * 0.7 =
    // 0.5.
    const float base = Ratio01(angle, context.MaxAimAngle) * w.AngleWeight +
                       Ratio01(d, context.MaxScanDistance) * w.DistanceWeight;

    float score = base;
    if (const auto* threat = dynamic_cast<const ITargetThreatInfo*>(&target)) {
        const float health01 = threat->CurrentHealth01();
        const float threatValue = (1.0f - engine::Mathf::Clamp01(health01)) * w.HealthWeight +
                                  engine::Mathf::Clamp01(threat->DangerLevel01()) * w.DangerWeight +
                                  engine::Mathf::Clamp01(threat->DPS01()) * w.DPSWeight;
        const float choice = health01 == 0.0f ? 1.0f : static_cast<float>(threat->IsChoosenByPlayer());
        score = choice * base * (1.0f + threatValue * w.StateInfluence);
    }
    // The default weights keep base at 1 or less, so this step puts targets out of weapon range
    // behind those within it.
    if (d > context.CurrentWeaponDistance) score += 1.0f;
    return score;
}

}  // namespace game
