/*
 * Aims, warns and fires from a fixed cooldown, and dies through the shared wreck steps.
 * UpdateRotationToTarget reads _fireCooldown to decide whether the aim line shows, while
 * UpdateFire counts it down and resets it after a shot. Both use the same range test. The line's
 * visibility is kept only in the renderer's enabled state, and ending combat or dying switches it
 * off.
 */
#include "game/battle/enemies/kinds/SniperTowerEnemy.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/battle/enemies/kinds/EnemyWreck.h"

namespace game {

ENGINE_COMPONENT(SniperTowerEnemy);

void SniperTowerEnemy::Fields(engine::FieldVisitor& v) {
    Enemy::Fields(v);
    v("_weaponFirePoint", _weaponFirePoint);
    v("_aimLineRenderer", _aimLineRenderer);
    v("_fireCooldownToShowAim", _fireCooldownToShowAim);
    v("_destroyConfig", _destroyConfig);
    v("_defaultContainer", _defaultContainer);
    v("_wreckContainer", _wreckContainer);
    v("_wreckPartsContainer", _wreckPartsContainer);
}

void SniperTowerEnemy::Start() {
    Enemy::Start();
    // The line needs its two points before UpdateRotationToTarget writes to indices 0 and 1.
    if (engine::LineRenderer* line = _aimLineRenderer.TryGet()) line->SetPositionCount(2);
    SetAimLineVisible(false);
}

bool SniperTowerEnemy::IsAimLineShown() const {
    const engine::LineRenderer* line = _aimLineRenderer.TryGet();
    return line && line->enabled();
}

void SniperTowerEnemy::SetAimLineVisible(bool visible) {
    if (engine::LineRenderer* line = _aimLineRenderer.TryGet()) line->SetEnabled(visible);
}

void SniperTowerEnemy::UpdateRotationToTarget() {
    Enemy::UpdateRotationToTarget();
    engine::Transform* target = _target.TryGet();
    // With a FireRate of 3 and a threshold of 0.5, the line stays hidden for the first 2.5 s after
    // a shot and shows for the last 0.5 s, provided the target is in range.
    if (!target || DistanceToTarget() > _config->FireRange || _fireCooldown > _fireCooldownToShowAim) {
        SetAimLineVisible(false);
        return;
    }
    SetAimLineVisible(true);
    if (engine::LineRenderer* line = _aimLineRenderer.TryGet()) {
        engine::Transform* from = GetFirePoint();
        // Without a fire point the line starts at the tower's own position.
        line->SetPosition(0, from ? from->position() : transform()->position());
        line->SetPosition(1, target->position());
    }
}

void SniperTowerEnemy::UpdateFire() {
    // Returning before the subtraction freezes the cooldown while the tower is not aimed, so
    // losing the aim delays the shot.
    if (!_canFire) return;
    _fireCooldown -= engine::Time::deltaTime();
    // Out of range the cooldown still falls, even below zero, so a tower that stays aimed fires as
    // soon as the target is close enough.
    if (_fireCooldown > 0.0f || DistanceToTarget() > _config->FireRange) return;
    Fire();
    // FireRate is the seconds between shots, not shots per second: 3 means one shot every 3 s of
    // aimed time.
    _fireCooldown = _config->FireRate;
}

void SniperTowerEnemy::DisableCombat() {
    Enemy::DisableCombat();
    // The renderer keeps its last state, so the line would stay visible if it were not hidden
    // here.
    SetAimLineVisible(false);
}

void SniperTowerEnemy::HandleDeath() {
    Explode();
    SetAimLineVisible(false);
    SpawnDestroyedVersion();
    Cleanup();
}

void SniperTowerEnemy::Explode() {
    // The effect depends on the area damage: no area in the config means neither.
    if (EnemyWreck::Explode(*this)) SpawnVisuals();
}

void SniperTowerEnemy::SpawnVisuals() { EnemyWreck::SpawnVisuals(*this); }

void SniperTowerEnemy::SpawnDestroyedVersion() {
    const EnemyVehicleDestroyEffect& effect = EnemyWreck::EffectOrDefaults(_destroyConfig.TryGet());
    EnemyWreck::SpawnDestroyedVersion(
        *this, _defaultContainer.TryGet(), _wreckContainer.TryGet(), _wreckPartsContainer.TryGet(), effect,
        [&](engine::Ref<engine::GameObject> part) {
            // Capturing the effect by reference works because the callback runs inside the
            // SpawnDestroyedVersion call; the routine itself receives the two times by value.
            StartRoutine(DisablePhysicsAndDestroy(std::move(part), effect.PartsDisablePhysicTime, effect.PartsDestroyTime));
        });
}

// Not a coroutine itself: it passes on the shared routine, which StartRoutine then runs on the
// tower.
engine::Routine SniperTowerEnemy::DisablePhysicsAndDestroy(engine::Ref<engine::GameObject> part, float disableTime,
                                                           float destroyTime) {
    return EnemyWreck::DisablePhysicsAndDestroy(std::move(part), disableTime, destroyTime);
}

void SniperTowerEnemy::Cleanup() { EnemyWreck::Cleanup(*this); }

}  // namespace game
