#pragma once
// One mounted weapon of the player's helicopter.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class WeaponSettings;

class Weapon : public engine::Behaviour {
public:
    // Raised when a weapon becomes the active one.
    static inline engine::Event<const WeaponSettings&> OnActivateWeapon;
    // The active weapon's spread in degrees, every frame it changes.
    static inline engine::Event<float> OnUpdateSpread;
};

}  // namespace game
