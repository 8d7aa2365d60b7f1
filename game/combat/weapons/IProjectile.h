#pragma once
// What a weapon hands a pooled projectile when it fires.
#include "engine/math/Types.h"

namespace engine {
class Transform;
}

namespace game {

class WeaponSettings;

class IProjectile {
public:
    virtual ~IProjectile() = default;
    // Flies toward targetPoint (or the moving target, when given) with the weapon's data.
    virtual void Launch(const WeaponSettings& settings, engine::Vector3 targetPoint, engine::Transform* target,
                        float spread, int level) = 0;
};

}  // namespace game
