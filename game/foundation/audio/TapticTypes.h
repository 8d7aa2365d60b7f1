#pragma once
// Haptic pulse kinds.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(TapticTypes, int, Light = 0, Medium = 1, Heavy = 2, Click = 3, VeryLight = 4, VeryVeryLight = 5,
            Explode = 6, Ringtone = 7);

}  // namespace game
