#pragma once
// Base of every enemy: takes the helicopter as its target once it is loaded, drives its route
// while the helicopter is out of range, turns its aim part toward it, fires at a fixed
// interval inside its range and cone, reports its health, and hands its death to its kind.
#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/battle/damage/DamageableBase.h"
#include "game/battle/enemies/EnemyConfig.h"
#include "game/battle/enemies/IEnemy.h"
#include "game/battle/enemies/routes/EnemySplineMovement.h"
#include "game/combat/damage/ITargetThreatInfo.h"
#include "game/combat/radar/RadarMarker.h"

namespace game {

class Helicopter;

class Enemy : public DamageableBase, public IEnemy, public ITargetThreatInfo {
public:
    static inline engine::Event<Enemy&> OnInitialized;
    // The enemy and its health ratio 0..1.
    static inline engine::Event<Enemy&, float> OnHealthChanged;
    static inline engine::Event<IEnemy&> OnEnemyDied;

    const EnemyConfig* Config() const { return _config.TryGet(); }
    // One projectile's damage: the configured damage times the cycle coefficient.
    float Damage() const;
    float DifficultyCoefficient() const { return _difficultyCoefficient; }
    // Stores the cycle coefficient and scales the current health by it.
    void UpdateDifficulty(float coefficient);
    void ChangeChoosenByPlayer(bool chosen) { _isChoosenByPlayer = chosen; }

    // The target point when set, else the enemy itself.
    engine::Vector3 WorldPosition() const override;
    bool ApplyDamage(DamageData data) override;

    void DisableCombat() override;

    // clamp01(health / configured maximum); a non-finite ratio counts as 0.
    float CurrentHealth01() const override;
    float DangerLevel01() const override;
    float DPS01() const override;
    int IsChoosenByPlayer() const override { return _isChoosenByPlayer ? 0 : 1; }

    engine::Transform* Target() const { return _target.TryGet(); }
    engine::Transform* AimTransform() const { return _aimTransform.TryGet(); }
    EnemySplineMovement* Movement() const { return _movement.TryGet(); }
    RadarMarker* Marker() const { return _marker.TryGet(); }
    bool CanFire() const { return _canFire; }
    bool HasTargetInDistance() const { return _hasTargetInDistance; }
    float FireCooldown() const { return _fireCooldown; }
    // True when a required part is missing: the enemy never fights.
    bool IsPassive() const { return _passive; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void InitializeHealth() override;
    void OnDeath() override;
    void OnEnable() override;
    void OnDisable() override;
    // The per-frame combat, only while alive and a target is known.
    void Update() override;

    virtual void OnLoadHelicopter(Helicopter& helicopter);
    virtual void UpdateMovement() {}
    virtual void UpdateRotationToTarget();
    virtual void RotateBodyTowards(engine::Vector3 direction, float speed);
    virtual void TryToRotateAimTowards(engine::Vector3 direction, float speed);
    virtual void RotateAimTowards(engine::Vector3 direction, float speed);
    virtual void UpdateFire();
    virtual void Fire();
    virtual engine::Transform* GetFirePoint() const = 0;
    virtual void HandleDeath() = 0;

    float DistanceToTarget() const;
    void SetMarkerVisible(bool visible);

    engine::Ref<EnemySplineMovement> _movement;
    engine::AssetRef<EnemyConfig> _config;
    engine::Ref<engine::Transform> _targetPoint;
    engine::Ref<engine::Transform> _aimTransform;
    // Shown while alive.
    engine::Ref<RadarMarker> _marker;
    engine::Ref<engine::Transform> _target;
    float _fireCooldown = 0.0f;
    float _difficultyCoefficient = 1.0f;
    bool _canFire = false;
    bool _hasTargetInDistance = false;
    bool _isChoosenByPlayer = false;
    bool _passive = false;

private:
    void OnHelicopterLoaded(Helicopter& helicopter) { OnLoadHelicopter(helicopter); }
    bool CheckRequiredParts();
};

}  // namespace game
