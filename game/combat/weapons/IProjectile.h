#pragma once
// What a weapon hands a pooled projectile when it fires.
#include "engine/core/AssetRef.h"
#include "engine/math/Types.h"
#include "game/combat/damage/AimTargetRef.h"

namespace game {

class WeaponSettings;

class IProjectile {
public:
    virtual ~IProjectile() = default;
    // Flies toward targetPoint (or the moving target, when it has a transform) with the
    // weapon's data. Both are held, so a shot outlives neither its settings nor a freed target.
    virtual void Launch(const engine::AssetRef<WeaponSettings>& settings, engine::Vector3 targetPoint,
                        const AimTargetRef& target, float spread, int level) = 0;
};

}  // namespace game
