#pragma once
// How dangerous an enemy is to the player's targeting.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(EnemyDangerTypes, int, Low = 0, Middle = 1, High = 2, Extreme = 3);

}  // namespace game
