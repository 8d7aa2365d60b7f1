/*
 * Flies a pooled shot from launch to impact or timeout. Init resets what the previous use left
 * behind; Update then ages, steers and moves the shot and tests the stretch it has just covered. A
 * hit applies damage, spawns the effect and leaves the shot hidden and inactive until the pool's
 * delayed release, while a timeout releases it at once. _lastPosition links the frames: each ray
 * begins where the last tested one ended.
 */
#include "game/battle/enemies/projectiles/EnemyProjectileBase.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "game/battle/enemies/Enemy.h"
#include "game/combat/damage/IDamageable.h"
#include "game/combat/movement/HelicopterMovement.h"

namespace game {

void EnemyProjectileBase::Fields(engine::FieldVisitor& v) {
    v("_model", _model);
    v("_trailRenderer", _trailRenderer);
    v("_impactConfig", _impactConfig);
}

// The live shooter is asked first, so a change in its damage also affects shots already in the
// air.
float EnemyProjectileBase::CurrentDamage() const {
    if (const Enemy* shooter = _enemy.TryGet()) return shooter->Damage();
    return _launchDamage;
}

void EnemyProjectileBase::Init(Enemy& shooter, engine::Transform* target) {
    _isActive = true;
    _enemy = engine::Ref<Enemy>(&shooter);
    _target = engine::Ref<engine::Transform>(target);
    _aliveTime = 0.0f;
    if (const EnemyConfig* config = shooter.Config()) {
        _speed = config->ProjectileSpeed;
        _lifetime = config->ProjectileLifetime;
        _mask = engine::LayerMask(config->ProjectileMask);
    }
    _launchDamage = shooter.Damage();
    // A hit hides the model, so a reused shot has to show it again.
    if (engine::GameObject* model = _model.TryGet()) model->SetActive(true);
    // Otherwise the trail could stretch from where the last use ended to the new fire point.
    if (engine::TrailRenderer* trail = _trailRenderer.TryGet()) trail->Clear();
    const engine::Vector3 position = transform()->position();
    // The direction is fixed here and not updated by the base class. Without a target it is zero,
    // so the shot stays in place until its lifetime runs out.
    _direction = target ? engine::Normalized(target->position() - position) : engine::Vec3::zero;
    // Has to be the launch point; a position left from the last use would make the first ray sweep
    // across the map.
    _lastPosition = position;
}

void EnemyProjectileBase::Update() {
    if (!_isActive) return;
    const float dt = engine::Time::deltaTime();
    _aliveTime += dt;
    // Back to the pool now; the hit test of this frame still runs.
    if (_aliveTime > _lifetime) Despawn();
    UpdateDirection(dt);
    Move(dt);
    CheckHit();
}

void EnemyProjectileBase::Move(float deltaTime) {
    // The direction has length 1, so a speed of 50 over 0.02 s moves the shot 1 unit.
    transform()->SetPosition(transform()->position() + _direction * _speed * deltaTime);
}

void EnemyProjectileBase::CheckHit() {
    const engine::Vector3 position = transform()->position();
    // Testing the whole stretch keeps fast shots from skipping thin colliders: at speed 100 and
    // 0.02 s per frame, successive positions lie 2 units apart.
    const engine::Vector3 segment = position - _lastPosition;
    const float length = engine::Magnitude(segment);
    // A shot that has not moved gives the ray no direction, so there is nothing to test.
    if (!(length > 0.0f)) return;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(_lastPosition, segment, hit, length, _mask, engine::QueryTriggerInteraction::Ignore))
        ProcessHit(hit);
    _lastPosition = position;
}

void EnemyProjectileBase::ProcessHit(const engine::RaycastHit& hit) {
    engine::GameObject* struck = hit.collider->gameObject();
    if (IDamageable* target = struck->GetComponent<IDamageable>()) {
        // Read once, so the damage and the knockback use the same value even if the hit changes
        // the shooter.
        const float damage = CurrentDamage();
        target->ApplyDamage(DamageData(WeaponTypes::MachineGun, damage));
        // The player's helicopter is also knocked back by the hit.
        if (auto* movement = struck->GetComponent<HelicopterMovement>()) movement->ApplyHitImpact(damage, hit.point);
    }

    const EnemyProjectileConfig* config = _impactConfig.TryGet();
    if (config && config->ExplosionFX) {
        engine::ObjectPool& pool = engine::ObjectPool::Current();
        engine::GameObject* fx = pool.Get(config->ExplosionFX, hit.point, engine::LookRotation(hit.normal));
        if (fx) pool.Release(fx, config->Lifetime);
    }
    // Stops further updates, so one shot cannot hit again while it waits for the pool. Only the
    // model is hidden; the object stays active for the delay, which leaves the trail time to fade.
    // A shot already released by its timeout this frame is inactive and is not released again.
    _isActive = false;
    if (engine::GameObject* model = _model.TryGet()) model->SetActive(false);
    // The pool's timer of this use sends it back (no routine per hit); any earlier release cancels it.
    if (gameObject()->activeInHierarchy())
        engine::ObjectPool::Current().Release(gameObject(), config ? config->DelayToDespawn : 2.0f);
}

void EnemyProjectileBase::Despawn() { engine::ObjectPool::Current().Release(gameObject()); }

}  // namespace game
