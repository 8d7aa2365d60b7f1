/*
 * Registers WeaponPickup as an engine component; its behaviour is inline in the header.
 */
#include "game/combat/pickups/WeaponPickup.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(WeaponPickup);

}  // namespace game
