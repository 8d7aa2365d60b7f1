#pragma once
// A pooled enemy shot: flies from the fire point toward where the target was, tests each
// frame's segment with a ray and hurts the first damageable it meets.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/TrailRenderer.h"
#include "game/battle/enemies/projectiles/EnemyProjectileConfig.h"

namespace game {

class Enemy;

class EnemyProjectileBase : public engine::Behaviour {
public:
    // Launch: the shooter's speed, lifetime, layers and damage are copied now, so a projectile
    // whose shooter is gone still flies, hits and goes back to its pool.
    virtual void Init(Enemy& shooter, engine::Transform* target);

    bool IsActive() const { return _isActive; }
    engine::Vector3 FlightDirection() const { return _direction; }
    // The shooter's current damage while it exists, else the damage at launch.
    float CurrentDamage() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;
    virtual void UpdateDirection(float /*deltaTime*/) {}
    virtual void Move(float deltaTime);
    virtual void CheckHit();
    virtual void ProcessHit(const engine::RaycastHit& hit);
    virtual void Despawn();

    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::AssetRef<EnemyProjectileConfig> _impactConfig;
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _direction{0.0f};
    engine::Vector3 _lastPosition{0.0f};
    float _aliveTime = 0.0f;
    bool _isActive = false;
    float _speed = 0.0f;
    float _lifetime = 0.0f;
    engine::LayerMask _mask;
    float _launchDamage = 0.0f;
};

}  // namespace game
