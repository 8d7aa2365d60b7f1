#pragma once
#include "game/combat/weapons/Weapon.h"

namespace game {

// The kinds differ only in their settings' data.
class RocketWeapon final : public Weapon {};

}  // namespace game
