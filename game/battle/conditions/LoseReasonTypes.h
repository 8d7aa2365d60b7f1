#pragma once
// Why a mission was lost.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(LoseReasonTypes, int, EmptyHealth = 0, EmptyFuel = 1);

}  // namespace game
