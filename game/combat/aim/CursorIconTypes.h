/*
 * Declares the cursor kinds, whose numbers double as table positions.
 */
#pragma once
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(CursorIconTypes, int, Empty = 0, Active = 1, Ad = 2, IAP = 3, Inspect = 4, Aim = 5, SkipAd = 6);

}  // namespace game
