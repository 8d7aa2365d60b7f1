#pragma once
// Base of everything in a mission that the player's weapons can hurt, apart from the
// helicopter: health, one death, and the aim-target answers.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/combat/damage/IAimTarget.h"
#include "game/combat/damage/IDamageable.h"

namespace game {

class DamageableBase : public engine::Behaviour, public IDamageable, public IAimTarget {
public:
    static constexpr float DefaultHealth = 100.0f;

    // Both contracts ask the same question.
    bool IsAlive() const override { return _isAlive; }
    bool ApplyDamage(DamageData data) override;
    engine::Vector3 WorldPosition() const override;

    // Dies at once when alive.
    void Kill() final;
    engine::Transform* Transform() const final { return transform(); }
    bool IsWorldObject() const final { return true; }

    float CurrentHealth() const { return _currentHealth; }
    engine::Collider* HitCollider() const { return _collider.TryGet(); }

    void Fields(engine::FieldVisitor& v) override { v("_collider", _collider); }

protected:
    void Start() override;
    virtual void InitializeHealth() { _currentHealth = DefaultHealth; }
    // Once: alive -> dead, the hit collider off, then the kind's death.
    virtual void Die();
    virtual void OnDeath() {}

    engine::Ref<engine::Collider> _collider;
    float _currentHealth = DefaultHealth;
    bool _isAlive = true;
};

}  // namespace game
