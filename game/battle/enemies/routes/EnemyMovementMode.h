#pragma once
// What a route movement does at the ends of its path.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(EnemyMovementMode, int, Loop = 0, PingPong = 1);

}  // namespace game
