/*
 * Answers game code's questions about touches, mouse and keys from the InputState held by the
 * UISystem, which is fetched anew on each call, so nothing is stored here. Key queries go through
 * MouseButtonOf first: mouse codes are answered from the button state, the others from the key
 * state.
 */
#include "engine/ui/Input.h"

#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
const InputState& State() { return UISystem::Get().input; }

// Mouse0..2 read the mouse buttons.
int MouseButtonOf(KeyCode key) {
    // Relies on the mouse codes being consecutive: Mouse0 gives 0 and the code two above it gives
    // 2, while three above or any lower code gives -1, an ordinary key.
    const int v = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    return v >= 0 && v < InputState::MouseButtons ? v : -1;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches();
    if (index < 0 || static_cast<size_t>(index) >= t.size()) {
        Log::Errorf("Input.GetTouch: index {} out of bounds ({} touches)", index, t.size());
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

// Returns a copy, so a caller's list doesn't change when the next frame updates the state.
std::vector<Touch> Input::touches() { return State().touches(); }
bool Input::multiTouchEnabled() { return State().multiTouchEnabled; }
// Turning this off doesn't lift fingers already down; it only affects later touch begins.
void Input::SetMultiTouchEnabled(bool on) { UISystem::Get().input.multiTouchEnabled = on; }
bool Input::simulateMouseWithTouches() { return State().simulateMouseWithTouches; }
void Input::SetSimulateMouseWithTouches(bool on) { UISystem::Get().input.simulateMouseWithTouches = on; }

Vector3 Input::mousePosition() {
    const Vector2 p = State().mousePosition();
    return {p.x, p.y, 0.0f};
}
bool Input::mousePresent() { return State().mousePresent(); }
bool Input::GetMouseButton(int button) { return State().MouseHeld(button); }
bool Input::GetMouseButtonDown(int button) { return State().MouseDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().MouseUp(button); }
Vector2 Input::mouseScrollDelta() { return State().scrollDelta(); }

bool Input::GetKey(KeyCode key) {
    const int b = MouseButtonOf(key);
    return b >= 0 ? State().MouseHeld(b) : State().KeyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const int b = MouseButtonOf(key);
    return b >= 0 ? State().MouseDown(b) : State().KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const int b = MouseButtonOf(key);
    return b >= 0 ? State().MouseUp(b) : State().KeyUp(key);
}
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }

}  // namespace engine
