#pragma once
// The haptic kinds the game asks for.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(TapticTypes, int, Light, Medium, Heavy, Click, VeryLight, VeryVeryLight, Explode, Ringtone);

}  // namespace game
