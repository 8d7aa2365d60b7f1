/*
 * Names the states that target choice switches between: none, automatic, manual.
 */
#pragma once
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(AimModeTypes, int, None = 0, Auto = 1, Manual = 2);

}  // namespace game
