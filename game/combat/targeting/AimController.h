#pragma once
// The aim state: the target the helicopter turns to and whether the nose points at it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/combat/damage/AimTargetRef.h"

namespace engine {
class Transform;
}

namespace game {

class WeaponSettings;

class AimController : public engine::Behaviour {
public:
    void SetTarget(const AimTargetRef& target) { _currentTarget = target; }
    void ClearTarget() { _currentTarget.Reset(); }
    // A target is set and still alive.
    bool HasTarget() const { return _currentTarget.IsAlive(); }
    bool IsAimed() const;
    engine::Vector3 GetFlatDirectionToTarget() const;
    const AimTargetRef& CurrentTarget() const { return _currentTarget; }
    float MaxAimAngle() const { return _maxAimAngle; }

    void OnActivateWeapon(const WeaponSettings& settings);

    void SetHelicopterTransform(engine::Ref<engine::Transform> t) { _helicopterTransform = std::move(t); }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    const engine::Transform& Helicopter() const;

    engine::Ref<engine::Transform> _helicopterTransform;
    float _maxAimAngle = 20.0f;
    AimTargetRef _currentTarget;
};

}  // namespace game
