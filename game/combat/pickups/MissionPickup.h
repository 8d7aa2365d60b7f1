#pragma once
// The item a pickup goal lists: a winch pickup with no behaviour of its own.
#include "game/combat/pickups/Pickupable.h"

namespace game {

class MissionPickup : public Pickupable {};

}  // namespace game
