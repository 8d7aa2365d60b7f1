#pragma once
// Anything that can be hit.
#include "game/combat/damage/DamageData.h"

namespace game {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // False once the object has died.
    virtual bool IsAlive() const = 0;
    // Applies one hit; true only for the hit that killed. A dead object ignores hits.
    virtual bool ApplyDamage(DamageData data) = 0;
    // Kills at once where the implementer supports it.
    virtual void Kill() = 0;
};

}  // namespace game
