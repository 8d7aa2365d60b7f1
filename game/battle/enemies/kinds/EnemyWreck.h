#pragma once
// The death of machines, shared by vehicles and towers: the explosion with area damage and
// its effect, and the swap to a wreck whose loose parts are thrown, frozen and removed.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/enemies/kinds/EnemyVehicleDestroyEffect.h"

namespace game {

class Enemy;

struct EnemyWreck {
    // Area damage around the enemy (never itself) when its config has an area; true when it had.
    static bool Explode(Enemy& enemy);
    // The explosion effect from the pool, as a child of the enemy, back after its lifetime.
    static void SpawnVisuals(Enemy& enemy);
    // Hides the intact model, shows the wreck and throws the parts that carry a body, handing
    // each to `startLifetime`. Nothing without a wreck container.
    static void SpawnDestroyedVersion(
        Enemy& enemy, engine::GameObject* defaultContainer, engine::GameObject* wreckContainer,
        engine::Transform* partsContainer, const EnemyVehicleDestroyEffect& effect,
        const std::function<void(engine::Ref<engine::GameObject>)>& startLifetime);
    // Waits, freezes the part's body, waits again and removes the part.
    static engine::Routine DisablePhysicsAndDestroy(engine::Ref<engine::GameObject> part, float disableTime,
                                                    float destroyTime);
    static const EnemyVehicleDestroyEffect& EffectOrDefaults(const EnemyVehicleDestroyEffect* effect) {
        static const EnemyVehicleDestroyEffect defaults;
        return effect ? *effect : defaults;
    }
    // The hit collider off.
    static void Cleanup(Enemy& enemy);
};

}  // namespace game
