#pragma once
// The player's two currencies.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(CurrencyType, int, Soft = 0, Hard = 1);

}  // namespace game
