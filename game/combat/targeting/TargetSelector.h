#pragma once
// Ranks the sensor's targets and picks the best (lowest score).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/damage/AimTargetRef.h"

namespace engine {
class Transform;
}

namespace game {

class TargetSensor;
class TargetScoreCalculator;
class WeaponsHolder;

class TargetSelector : public engine::Behaviour {
public:
    static constexpr float MaxAimAngle = 30.0f;

    // The best candidate, or none for an empty list.
    AimTargetRef SelectAutoTarget() const;

    void SetParts(engine::Ref<TargetSensor> sensor, engine::Ref<engine::Transform> helicopter,
                  engine::Ref<TargetScoreCalculator> calculator, engine::Ref<WeaponsHolder> weapons);
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<TargetSensor> _sensor;
    engine::Ref<engine::Transform> _helicopterTransform;
    engine::Ref<TargetScoreCalculator> _scoreCalculator;
    engine::Ref<WeaponsHolder> _weaponsHolder;
};

}  // namespace game
