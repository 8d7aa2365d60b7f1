#pragma once
// Damage to every damageable within a sphere, weaker towards the rim.
#include "engine/math/Types.h"
#include "game/battle/damage/AOEDamageConfig.h"

namespace engine {
class GameObject;
}

namespace game {

class AOEDamageUtility {
public:
    // `source` (the exploding object) is never hit, nor is the player's helicopter. Area
    // damage always counts as the AutoAimRocket weapon type. A damageable is hit once per
    // collider of it inside the sphere.
    static void Apply(const engine::Vector3& origin, const AOEDamageConfig* config, const engine::GameObject* source);
    static float CalculateDamage(const engine::Vector3& origin, const engine::Vector3& targetPosition,
                                 const AOEDamageConfig& config);
};

}  // namespace game
