/*
 * Hands three weapon component classes to the engine's registration macro from a single
 * translation unit.
 */
#include "engine/core/Registry.h"
#include "game/combat/weapons/AutoAimRocketWeapon.h"
#include "game/combat/weapons/MachineGunWeapon.h"
#include "game/combat/weapons/RocketWeapon.h"

namespace game {

ENGINE_COMPONENT(MachineGunWeapon);
ENGINE_COMPONENT(RocketWeapon);
ENGINE_COMPONENT(AutoAimRocketWeapon);

}  // namespace game
