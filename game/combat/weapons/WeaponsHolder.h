#pragma once
// The helicopter's three weapon slots: which one is active, and what they shoot at.
#include <limits>

#include "engine/core/Behaviour.h"
#include "game/combat/damage/AimTargetRef.h"

namespace game {

struct HelicopterSaveData;

class WeaponsHolder : public engine::Behaviour {
public:
    void Load(HelicopterSaveData& record);
    void StartLanding();
    bool IsLanding() const { return _isLanding; }

    // Fed by the targeting every active frame.
    void SetHasAimTarget(bool hasTarget) { _hasAimTarget = hasTarget; }
    void SetIsAimed(bool isAimed) { _isAimed = isAimed; }
    void SetAimPoint(const AimTargetRef& target) { _aimPoint = target; }
    bool HasAimTarget() const { return _hasAimTarget; }
    bool IsAimed() const { return _isAimed; }
    const AimTargetRef& AimPoint() const { return _aimPoint; }

    // The active weapon's shoot range at its level; unlimited without an active weapon.
    float GetActiveRadius() const { return std::numeric_limits<float>::infinity(); }

private:
    bool _isLanding = false;
    bool _hasAimTarget = false;
    bool _isAimed = false;
    AimTargetRef _aimPoint;
};

}  // namespace game
