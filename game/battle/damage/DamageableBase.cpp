/*
 * Keeps health and the single passage from alive to dead, which ApplyDamage and Kill both make
 * through Die.
 */
#include "game/battle/damage/DamageableBase.h"

#include "engine/core/Transform.h"

namespace game {

void DamageableBase::Start() {
    _isAlive = true;
    InitializeHealth();
}

engine::Vector3 DamageableBase::WorldPosition() const { return transform()->position(); }

bool DamageableBase::ApplyDamage(DamageData data) {
    if (!_isAlive) return false;
    _currentHealth -= data.Amount;
    if (_currentHealth <= 0.0f) {
        Die();
        return true;
    }
    return false;
}

void DamageableBase::Kill() {
    if (_isAlive) Die();
}

void DamageableBase::Die() {
    // Cleared before OnDeath, so damage that the death itself sets off cannot kill this object
    // again.
    _isAlive = false;
    if (engine::Collider* c = _collider.TryGet()) c->SetEnabled(false);
    OnDeath();
}

}  // namespace game
