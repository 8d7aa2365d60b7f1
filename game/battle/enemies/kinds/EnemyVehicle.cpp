/*
 * Registers four vehicle enemy kinds and gives vehicles their shared death sequence. HandleDeath
 * runs the explosion, the wreck and the cleanup in that order, each handed on to EnemyWreck with
 * this enemy and its containers.
 */
#include "game/battle/enemies/kinds/EnemyVehicle.h"

#include "engine/core/Registry.h"
#include "game/battle/enemies/kinds/EnemyWreck.h"

namespace game {

ENGINE_COMPONENT(AntiAircraftVehicleEnemy);
ENGINE_COMPONENT(ArmoredVehicleEnemy);
ENGINE_COMPONENT(BaggyEnemy);
ENGINE_COMPONENT(PickupEnemy);
ENGINE_ASSET(EnemyVehicleDestroyEffect);

void EnemyVehicle::Fields(engine::FieldVisitor& v) {
    Enemy::Fields(v);
    v("_weaponFirePoint", _weaponFirePoint);
    v("_destroyConfig", _destroyConfig);
    v("_defaultContainer", _defaultContainer);
    v("_wreckContainer", _wreckContainer);
    v("_wreckPartsContainer", _wreckPartsContainer);
}

void EnemyVehicle::HandleDeath() {
    Explode();
    SpawnDestroyedVersion();
    Cleanup();
}

void EnemyVehicle::Explode() {
    // The visuals depend on the result: when EnemyWreck::Explode returns false, none are spawned.
    if (EnemyWreck::Explode(*this)) SpawnVisuals();
}

void EnemyVehicle::SpawnVisuals() { EnemyWreck::SpawnVisuals(*this); }

void EnemyVehicle::SpawnDestroyedVersion() {
    const EnemyVehicleDestroyEffect& effect = DestroyEffect();
    // EnemyWreck hands parts back through the callback, because the timed routine is started on
    // this component.
    EnemyWreck::SpawnDestroyedVersion(
        *this, _defaultContainer.TryGet(), _wreckContainer.TryGet(), _wreckPartsContainer.TryGet(), effect,
        [&](engine::Ref<engine::GameObject> part) {
            // The times are passed by value and the part is moved in, so the routine does not rely
            // on the lambda's by-reference captures after this call returns.
            StartRoutine(DisablePhysicsAndDestroy(std::move(part), effect.PartsDisablePhysicTime, effect.PartsDestroyTime));
        });
}

// The config reference may be empty; EffectOrDefaults then receives null and still has to yield an
// effect, so callers need no check.
const EnemyVehicleDestroyEffect& EnemyVehicle::DestroyEffect() const {
    return EnemyWreck::EffectOrDefaults(_destroyConfig.TryGet());
}

engine::Routine EnemyVehicle::DisablePhysicsAndDestroy(engine::Ref<engine::GameObject> part, float disableTime,
                                                       float destroyTime) {
    return EnemyWreck::DisablePhysicsAndDestroy(std::move(part), disableTime, destroyTime);
}

void EnemyVehicle::Cleanup() { EnemyWreck::Cleanup(*this); }

}  // namespace game
