/*
 * Turns calls that simulate a player's device into InputEvents and appends them to the queue of
 * the UISystem's InputState. The calls return without touching the state that Input reads;
 * BeginFrame applies the events later, in the order they were queued.
 */
#include "engine/ui/InputDevice.h"

#include "engine/ui/UISystem.h"

namespace engine {
namespace {
void Queue(InputEvent::Kind kind, int id, Vector2 position = Vector2(0.0f), KeyCode key = KeyCode::None) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    e.key = key;
    UISystem::Get().input.Queue(e);
}
using K = InputEvent::Kind;
}  // namespace

void InputDevice::TouchBegin(int fingerId, const Vector2& position) { Queue(K::TouchBegin, fingerId, position); }
void InputDevice::TouchMove(int fingerId, const Vector2& position) { Queue(K::TouchMove, fingerId, position); }
// No position is sent: the touch ends where its last begin or move left it.
void InputDevice::TouchEnd(int fingerId) { Queue(K::TouchEnd, fingerId); }
void InputDevice::TouchCancel(int fingerId) { Queue(K::TouchCancel, fingerId); }

void InputDevice::Tap(int fingerId, const Vector2& position) {
    TouchBegin(fingerId, position);
    TouchEnd(fingerId);
}

void InputDevice::MouseMove(const Vector2& position) { Queue(K::MouseMove, 0, position); }
void InputDevice::MouseDown(int button) { Queue(K::MouseDown, button); }
void InputDevice::MouseUp(int button) { Queue(K::MouseUp, button); }

void InputDevice::Click(const Vector2& position, int button) {
    // The move has to come first, or the press would be applied at the old pointer position.
    MouseMove(position);
    MouseDown(button);
    MouseUp(button);
}

// The delta travels in the event's position field.
void InputDevice::Scroll(const Vector2& delta) { Queue(K::Scroll, 0, delta); }
void InputDevice::KeyDown(KeyCode key) { Queue(K::KeyDown, 0, Vector2(0.0f), key); }
void InputDevice::KeyUp(KeyCode key) { Queue(K::KeyUp, 0, Vector2(0.0f), key); }

void InputDevice::KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

size_t InputDevice::PendingEvents() { return UISystem::Get().input.pending(); }

}  // namespace engine
