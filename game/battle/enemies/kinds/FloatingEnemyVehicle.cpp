/*
 * Replaces the flying parts of a destroyed vehicle with one wreck that sinks as a whole.
 * HandleDeath swaps the models and starts the overridden routine on the wreck container itself;
 * the routine starts a tween on its transform and later destroys it. OnDisable ends that tween.
 */
#include "game/battle/enemies/kinds/FloatingEnemyVehicle.h"

#include "engine/core/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_COMPONENT(BoatEnemy);
ENGINE_COMPONENT(ShipEnemy);

void FloatingEnemyVehicle::HandleDeath() {
    Explode();
    SpawnDestroyedVersion();
    Cleanup();
}

void FloatingEnemyVehicle::OnDisable() {
    EnemyVehicle::OnDisable();
    // The tween is bound to the wreck's transform and not to the routine, so it has to be killed
    // separately.
    if (engine::GameObject* wreck = _wreckContainer.TryGet()) engine::Tweens::KillTarget(wreck->transform());
}

void FloatingEnemyVehicle::SpawnDestroyedVersion() {
    engine::GameObject* wreck = _wreckContainer.TryGet();
    if (!wreck) return;
    // The loose parts are hidden, not thrown; only the wreck's remaining content is seen sinking.
    if (engine::Transform* parts = _wreckPartsContainer.TryGet()) parts->gameObject()->SetActive(false);
    if (engine::GameObject* intact = _defaultContainer.TryGet()) intact->SetActive(false);
    wreck->SetActive(true);
    const EnemyVehicleDestroyEffect& effect = DestroyEffect();
    StartRoutine(DisablePhysicsAndDestroy(engine::Ref<engine::GameObject>(wreck), effect.PartsDisablePhysicTime,
                                          effect.PartsDestroyTime));
}

// The wreck is gone after disableTime; the later destroy time plays no part. It must still exist
// when the body starts, and is looked up again after the wait.
engine::Routine FloatingEnemyVehicle::DisablePhysicsAndDestroy(engine::Ref<engine::GameObject> part, float disableTime,
                                                               float /*destroyTime*/) {
    engine::Transform* t = part->transform();
    // The descent takes 90% of the wait: with the defaults it drops 5 units in 9 s, leaving 1 s
    // before the removal at 10 s if both clocks run alike.
    engine::DOLocalMoveY(t, t->localPosition().y - _hideHeight, 0.9f * disableTime)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
    co_await engine::WaitForSeconds(disableTime);
    if (engine::GameObject* p = part.TryGet()) Destroy(p);
}

}  // namespace game
