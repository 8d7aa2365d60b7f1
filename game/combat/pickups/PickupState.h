#pragma once
// The winch's state.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(PickupState, int, None = 0, Lowering = 1, Raising = 2);

}  // namespace game
