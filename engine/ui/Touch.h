#pragma once
// One finger on the screen, as the game reads it in a frame.
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

// Began, then Moved or Stationary each frame it is down, then Ended (or Canceled) for one frame.
ENGINE_ENUM(TouchPhase, int, Began, Moved, Stationary, Ended, Canceled);

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};      // pixels, y up from the bottom
    Vector2 deltaPosition{0.0f}; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace engine
