#include "game/battle/enemies/Enemy.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/pool/ObjectPool.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/battle/enemies/EnemyTurning.h"
#include "game/battle/enemies/projectiles/EnemyProjectileBase.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/foundation/audio/SoundSystem.h"

namespace game {

void Enemy::Fields(engine::FieldVisitor& v) {
    DamageableBase::Fields(v);
    v("_movement", _movement);
    v("_config", _config);
    v("_targetPoint", _targetPoint);
    v("_aimTransform", _aimTransform);
    v("_marker", _marker);
}

// The coefficient is applied at each call, so the config asset, which other enemies may share, is
// never altered.
float Enemy::Damage() const { return _config ? _config->Damage * _difficultyCoefficient : 0.0f; }

// Multiplies the health left at this moment, so a second call compounds: 100 health with 1.3 twice
// becomes 169. Damage uses only the latest coefficient.
void Enemy::UpdateDifficulty(float coefficient) {
    _difficultyCoefficient = coefficient;
    _currentHealth *= coefficient;
}

engine::Vector3 Enemy::WorldPosition() const {
    if (engine::Transform* t = _targetPoint.TryGet()) return t->position();
    return transform()->position();
}

float Enemy::CurrentHealth01() const {
    const float max = _config ? _config->MaxHealth : DefaultHealth;
    const float ratio = _currentHealth / max;
    // A maximum of 0 with no health gives 0 / 0, which reads as 0 here. Health raised by the
    // difficulty is clamped: 130 of 100 reads as 1.
    return std::isfinite(ratio) ? engine::Mathf::Clamp01(ratio) : 0.0f;
}

float Enemy::DangerLevel01() const { return _config ? _config->GetDangerLevel01() : 0.0f; }

float Enemy::DPS01() const { return _config ? _config->DPS : 0.0f; }

// Collects the names of all absent fields first, so one log line reports everything that has to be
// filled in.
bool Enemy::CheckRequiredParts() {
    std::string missing;
    auto need = [&missing](bool present, const char* field) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += field;
    };
    need(static_cast<bool>(_movement), "_movement");
    need(static_cast<bool>(_config), "_config");
    need(static_cast<bool>(_aimTransform), "_aimTransform");
    need(static_cast<bool>(_marker), "_marker");
    if (missing.empty()) return true;
    engine::Log::Error(fmt::format("Enemy '{}' is missing {}: it stays passive", name(), missing));
    return false;
}

void Enemy::Start() {
    _passive = !CheckRequiredParts();
    // Health is set even for a passive enemy, and before registration, since a difficulty scaling
    // applied earlier would be overwritten.
    DamageableBase::Start();
    if (_passive) return;  // counted nowhere, fights never; it can still be shot
    _fireCooldown = _config->FireRate;
    OnInitialized.Invoke(*this);
    _movement->Initialize(*this);
    SetMarkerVisible(true);
    EnemyRegistry::Register(this);
}

void Enemy::InitializeHealth() { _currentHealth = _config ? _config->MaxHealth : DefaultHealth; }

void Enemy::OnEnable() { Helicopter::OnLoadHelicopter.Add(this, &Enemy::OnHelicopterLoaded); }

void Enemy::OnDisable() { Helicopter::OnLoadHelicopter.Remove(this, &Enemy::OnHelicopterLoaded); }

void Enemy::OnLoadHelicopter(Helicopter& helicopter) {
    _target = engine::Ref<engine::Transform>(helicopter.EnemyTargetPoint());
}

// Without a target Update returns at once, so moving, turning and firing all stop. The enemy stays
// alive and can still be hit.
void Enemy::DisableCombat() {
    _target.Reset();
    _canFire = false;
}

void Enemy::Update() {
    if (!_isAlive || _passive || !_target) return;
    // Uses the range result of the previous frame, because UpdateRotationToTarget renews it only
    // after the movement step.
    if (EnemySplineMovement* movement = _movement.TryGet()) movement->SetMovementAllowed(!_hasTargetInDistance);
    UpdateMovement();
    UpdateRotationToTarget();
    UpdateFire();
}

float Enemy::DistanceToTarget() const {
    engine::Transform* target = _target.TryGet();
    // No target counts as infinitely far, so every range check fails.
    return target ? engine::Distance(transform()->position(), target->position()) : engine::Mathf::Infinity;
}

void Enemy::UpdateRotationToTarget() {
    engine::Transform* target = _target.TryGet();
    engine::Transform* aim = _aimTransform.TryGet();
    if (!target || !aim) return;
    const engine::Vector3 position = transform()->position();
    // The range is measured in full 3D, so the target's height counts, while the aim direction
    // below is flattened.
    _hasTargetInDistance = engine::Distance(position, target->position()) <= _config->FireRange;
    if (!_hasTargetInDistance) {
        _canFire = false;
        return;
    }
    engine::Vector3 direction = target->position() - position;
    direction.y = 0.0f;
    direction = engine::Normalized(direction);
    _canFire = engine::Angle(aim->forward(), direction) <= _config->MaxFireAngle;
    // The aim turns only while it is outside the firing angle. With a limit of 10 degrees it turns
    // at 12 and rests at 8, where it may fire.
    if (!_canFire) TryToRotateAimTowards(direction, _config->RotationSpeed);
}

void Enemy::RotateBodyTowards(engine::Vector3 direction, float speed) {
    direction.y = 0.0f;
    // A flat direction shorter than 0.01 units gives no reliable heading, so the body keeps its
    // rotation.
    if (engine::SqrMagnitude(direction) < 1e-4f) return;
    EnemyTurning::TurnTowards(*transform(), direction, speed);
}

void Enemy::TryToRotateAimTowards(engine::Vector3 direction, float speed) {
    engine::Transform* aim = _aimTransform.TryGet();
    if (!aim) return;
    direction.y = 0.0f;
    if (engine::SqrMagnitude(direction) < 1e-4f) return;
    // Half a degree of tolerance keeps the aim from twitching around its goal.
    if (engine::Angle(aim->forward(), direction) < 0.5f) return;
    RotateAimTowards(direction, speed);
}

void Enemy::RotateAimTowards(engine::Vector3 direction, float speed) {
    if (engine::Transform* aim = _aimTransform.TryGet()) EnemyTurning::TurnTowards(*aim, direction, speed);
}

void Enemy::UpdateFire() {
    // The cooldown also runs while the enemy cannot fire, so a shot that is already due leaves as
    // soon as the aim fits.
    _fireCooldown -= engine::Time::deltaTime();
    if (_fireCooldown > 0.0f || !_canFire) return;
    if (DistanceToTarget() > _config->FireRange) return;
    Fire();
    // FireRate is the pause in seconds between shots, not shots per second: 2 means one shot every
    // two seconds at most.
    _fireCooldown = _config->FireRate;
}

void Enemy::Fire() {
    if (_config->ProjectilePrefab) {
        engine::Transform* point = GetFirePoint();
        if (!point) point = transform();
        engine::ObjectPool& pool = engine::ObjectPool::Current();
        if (engine::GameObject* shot = pool.Get(_config->ProjectilePrefab, point->position(), point->rotation())) {
            if (auto* projectile = shot->GetComponent<EnemyProjectileBase>()) {
                projectile->Init(*this, _target.TryGet());
            } else {
                // Nothing would ever return it: straight back, or every shot keeps one more object.
                engine::Log::Error(fmt::format("Enemy '{}': the projectile template '{}' has no enemy projectile",
                                               name(), _config->ProjectilePrefab.path()));
                pool.Release(shot);
            }
        }
    }
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_config->GetShotSound(), _config->ShotVolume);
}

bool Enemy::ApplyDamage(DamageData data) {
    bool killed = false;
    if (_isAlive) {
        _currentHealth -= data.Amount;
        if (_currentHealth <= 0.0f) {
            Die();
            killed = true;
        }
    }
    // Raised after Die, so on a killing hit the listeners of OnEnemyDied are called before those
    // of the health change.
    OnHealthChanged.Invoke(*this, CurrentHealth01());
    return killed;
}

void Enemy::SetMarkerVisible(bool visible) {
    if (RadarMarker* marker = _marker.TryGet()) marker->gameObject()->SetActive(visible);
}

void Enemy::OnDeath() {
    // Raised before Unregister, so listeners run while the registry has not yet been told of the
    // death.
    OnEnemyDied.Invoke(*this);
    EnemyRegistry::Unregister(this);
    SetMarkerVisible(false);
    // A passive enemy can be shot too and may have no config, hence the check before its sound is
    // read.
    if (SoundSystem* sound = SoundSystem::Instance(); sound && _config)
        sound->PlaySound(_config->DeathSound, _config->DeathSoundVolume);
    HandleDeath();
}

}  // namespace game
