/*
 * Translates what the enemy logic decides into calls on the soldier's animator, and removes the
 * soldier after death. Turning and firing run the base behaviour first and then report aiming;
 * UpdateMovement reports running or the end of aiming. These reports may repeat, because the
 * animator ignores those that change nothing.
 */
#include "game/battle/enemies/kinds/Soldier.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

ENGINE_COMPONENT(Soldier);

void Soldier::Fields(engine::FieldVisitor& v) {
    Enemy::Fields(v);
    v("_weaponFirePoint", _weaponFirePoint);
    v("_deathConfig", _deathConfig);
    v("_animator", _animator);
}

bool Soldier::HasRoute() const {
    const EnemySplineMovement* movement = _movement.TryGet();
    return movement && movement->IsInitialized();
}

// Moves nothing itself. When the target leaves, OnRun is refused while the aim flag is set and
// OnStopAim then clears it, so a soldier that had not run before starts its run clip on the next
// call.
void Soldier::UpdateMovement() {
    SoldierAnimator* animator = _animator.TryGet();
    if (!animator) return;
    if (!_canFire && HasRoute()) animator->OnRun();
    if (!_hasTargetInDistance) animator->OnStopAim();
}

void Soldier::RotateAimTowards(engine::Vector3 direction, float speed) {
    Enemy::RotateAimTowards(direction, speed);
    if (SoldierAnimator* animator = _animator.TryGet()) animator->OnAim();
}

void Soldier::Fire() {
    Enemy::Fire();
    if (SoldierAnimator* animator = _animator.TryGet()) animator->OnAim();
}

void Soldier::HandleDeath() {
    const SoldierDeathConfig* config = _deathConfig.TryGet();
    // Without a config the delay comes from a default-built one, which gives 2 s.
    StartRoutine(DeathRoutine(config ? config->DespawnDelay : SoldierDeathConfig().DespawnDelay));
    if (SoldierAnimator* animator = _animator.TryGet()) animator->OnDeath();
}

engine::Routine Soldier::DeathRoutine(float despawnDelay) {
    // Switched off ahead of the delay, so the body stops catching hits while it lies there.
    if (engine::Collider* c = GetComponent<engine::Collider>()) c->SetEnabled(false);
    co_await engine::WaitForSeconds(despawnDelay);
    Destroy(gameObject());
}

}  // namespace game
