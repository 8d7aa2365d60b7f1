#pragma once
// Banner placements (the game never shows a banner).
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(BannerPlacementTypes, int, Banner_Default = 0);

}  // namespace game
