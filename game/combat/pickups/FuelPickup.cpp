/*
 * Registers FuelPickup as a component; its behaviour is in the header.
 */
#include "game/combat/pickups/FuelPickup.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(FuelPickup);

}  // namespace game
