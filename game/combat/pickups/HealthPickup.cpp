/*
 * Registers HealthPickup as a component; its behaviour is in the header.
 */
#include "game/combat/pickups/HealthPickup.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(HealthPickup);

}  // namespace game
