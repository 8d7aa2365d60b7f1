#pragma once
// What the player is doing with the device this frame (read by game code). The state is
// updated once per frame in the input phase from the events InputDevice queued, so a press
// queued between frames shows as "down" during exactly the next frame.
// Mouse buttons: 0 left, 1 right, 2 middle. The mouse keys (Mouse0..2) work with GetKey too.
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/Touch.h"

namespace engine {

class Input {
public:
    static int touchCount();
    // An index outside 0..touchCount-1 is a logged error and gives a default touch.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);

    static Vector3 mousePosition();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
};

}  // namespace engine
