/*
 * Takes a snapshot of the helicopter's flat pose and the current limits, then scores each target
 * in the sensor's latest list against it and returns the lowest. The context is filled once before
 * the loop, so the candidates are compared on equal terms. Nothing is remembered between calls;
 * holding on to an earlier choice is left to the caller.
 */
#include "game/combat/targeting/TargetSelector.h"

#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/combat/targeting/TargetScoreCalculator.h"
#include "game/combat/targeting/TargetSensor.h"
#include "game/combat/weapons/WeaponsHolder.h"

namespace game {

ENGINE_COMPONENT(TargetSelector);

void TargetSelector::SetParts(engine::Ref<TargetSensor> sensor, engine::Ref<engine::Transform> helicopter,
                              engine::Ref<TargetScoreCalculator> calculator, engine::Ref<WeaponsHolder> weapons) {
    _sensor = std::move(sensor);
    _helicopterTransform = std::move(helicopter);
    _scoreCalculator = std::move(calculator);
    _weaponsHolder = std::move(weapons);
}

void TargetSelector::Fields(engine::FieldVisitor& v) {
    v("_sensor", _sensor);
    v("_helicopterTransform", _helicopterTransform);
    v("_scoreCalculator", _scoreCalculator);
    v("_weaponsHolder", _weaponsHolder);
}

AimTargetRef TargetSelector::SelectAutoTarget() const {
    // Without a sensor there is no list to rank, so the result is an empty reference.
    if (!_sensor) return {};
    // Falls back to this object's own transform when no helicopter was assigned.
    const engine::Transform* heli = _helicopterTransform ? _helicopterTransform.Get() : transform();
    engine::Vector3 forward = heli->forward();
    forward.y = 0.0f;
    const float length = engine::Magnitude(forward);
    // Pitch is removed before normalizing. A nose pointing straight up or down leaves no flat
    // direction and gives zero.
    forward = length > 0.00001f ? forward / length : engine::Vector3(0.0f);

    TargetScoreContext context;
    context.HelicopterPosition = heli->position();
    context.HelicopterForward = forward;
    context.MaxAimAngle = MaxAimAngle;
    context.MaxScanDistance = _sensor->Radius();
    // With no weapons holder the range is infinite, so the score adds no out-of-range surcharge.
    context.CurrentWeaponDistance =
        _weaponsHolder ? _weaponsHolder->GetActiveRadius() : std::numeric_limits<float>::infinity();

    const TargetScoreCalculator* calculator = _scoreCalculator.TryGet();
    AimTargetRef best;
    float bestScore = std::numeric_limits<float>::max();
    for (const AimTargetRef& candidate : _sensor->AvailableTargets()) {
        const IAimTarget* target = candidate.Get();
        if (!target) continue;  // destroyed since the scan
        const float score = calculator ? calculator->CalculateScore(*target, context)
                                       : TargetScoreCalculator::Score(*target, context, nullptr);
        // The comparison is strict, so of two equal scores the one earlier in the sensor's list
        // wins.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

}  // namespace game
