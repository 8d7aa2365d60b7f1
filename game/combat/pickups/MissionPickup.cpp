/*
 * Registers MissionPickup as a component, so scenes can use it.
 */
#include "game/combat/pickups/MissionPickup.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(MissionPickup);

}  // namespace game
