#pragma once
// What a radar marker stands for.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(RadarMarkerType, int, Enemy = 0, Medkit = 1, Objective = 2, Weapon = 3, FinishBase = 4, Fuel = 5,
            DestructibleTarget = 6, PickupTarget = 7, Ally = 10, Neutral = 20);

}  // namespace game
