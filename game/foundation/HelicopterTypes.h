#pragma once
// The three helicopter models, shared by the save record, the hub and analytics.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(HelicopterTypes, int, MH6_Little_Bird = 0, UH_1B_Huey = 1, AH_64D_Apache = 2);

}  // namespace game
