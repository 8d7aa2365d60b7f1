#pragma once
// A winch pickup that hands the helicopter a weapon.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

class WeaponPickup : public engine::Behaviour {
public:
    static inline engine::Event<const WeaponSettings&> OnWeaponPickup;
};

}  // namespace game
