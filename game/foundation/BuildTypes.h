#pragma once
// The build kind set on the boot object; a Creative build hides the fuel and mission-progress panels.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(BuildTypes, int, Test = 0, Release = 1, Creative = 2);

}  // namespace game
