#pragma once
// The simulated touch screen, mouse and keyboard that tests, the bot and the app drive.
// Events are queued and take effect in the input phase of the next frame (see InputState
// for how events that would change one finger, button or key twice in a frame are spread
// over frames). Positions are screen pixels, y up from the bottom.
#include <cstddef>

#include "engine/math/Types.h"
#include "engine/ui/KeyCode.h"

namespace engine {

class InputDevice {
public:
    static void TouchBegin(int fingerId, const Vector2& position);
    static void TouchMove(int fingerId, const Vector2& position);
    static void TouchEnd(int fingerId);
    static void TouchCancel(int fingerId);
    // A finger down then up at one place (two frames).
    static void Tap(int fingerId, const Vector2& position);

    static void MouseMove(const Vector2& position);
    static void MouseDown(int button = 0);
    static void MouseUp(int button = 0);
    // Move there and press (one frame), release (the next).
    static void Click(const Vector2& position, int button = 0);
    static void Scroll(const Vector2& delta);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down then up (two frames).
    static void KeyPress(KeyCode key);

    // Events not yet applied.
    static size_t PendingEvents();
};

}  // namespace engine
