#pragma once
// Where a rewarded ad is asked for; the value's name is sent to the ad kit as the placement.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(RewardedPlacementTypes, int, FreeMoney = 0, X2 = 1);

}  // namespace game
