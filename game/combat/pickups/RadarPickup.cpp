/*
 * Registers RadarPickup as an engine component; its behaviour is inline in the header.
 */
#include "game/combat/pickups/RadarPickup.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(RadarPickup);

}  // namespace game
