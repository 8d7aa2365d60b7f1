#pragma once
// Weapon slot kinds: every helicopter carries one slot of each.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(WeaponTypes, int, MachineGun = 0, Rocket = 1, AutoAimRocket = 2);

}  // namespace game
