#pragma once
// The hub's tabs.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(HubMenuCategories, int, Home = 0, Helicopters = 1, Weapons = 2, Shop = 3);

}  // namespace game
