/*
 * Registers ManualAimPickup as a component; the header holds its logic.
 */
#include "game/combat/pickups/ManualAimPickup.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(ManualAimPickup);

}  // namespace game
