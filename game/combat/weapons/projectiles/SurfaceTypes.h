#pragma once
// Materials a shot can strike; each picks its own impact effects.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(SurfaceTypes, int, Default = 0, Metal = 1, Rock = 2, Water = 3, Concrete = 4, Bricks = 5);

}  // namespace game
