#pragma once
// The simulated input hardware of one runtime: events queued by InputDevice and the state
// Input reads. BeginFrame (the input phase of each frame) ages last frame's state and applies
// the queue in order. A finger, mouse button or key changes at most once per frame: an event
// that would change one again waits, with everything queued after it, for the next frame, so
// "down this frame" and "up this frame" each last exactly one frame. Moves of a finger merge
// within a frame; a mouse move waits when a mouse button changed that frame, so a press
// happens where the pointer was.
#include <bitset>
#include <deque>
#include <optional>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/Touch.h"

namespace engine {

struct InputEvent {
    enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Scroll };
    Kind kind = Kind::MouseMove;
    int id = 0;  // finger id or mouse button
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
};

class InputState {
public:
    static constexpr int MouseButtons = 3;
    static constexpr size_t KeySlots = 512;

    void Queue(const InputEvent& e) { _queue.push_back(e); }
    size_t pending() const { return _queue.size(); }
    void BeginFrame();

    const std::vector<Touch>& touches() const { return _touches; }
    Vector2 mousePosition() const { return _mousePosition; }
    bool MouseHeld(int b) const { return Valid(b) && _mouseHeld[b]; }
    bool MouseDown(int b) const { return Valid(b) && _mouseDown[b]; }
    bool MouseUp(int b) const { return Valid(b) && _mouseUp[b]; }
    Vector2 scrollDelta() const { return _scroll; }
    // True once a real mouse event arrived (touches that act as the mouse don't count).
    bool mousePresent() const { return _mousePresent; }
    bool KeyHeld(KeyCode k) const;
    bool KeyDown(KeyCode k) const;
    bool KeyUp(KeyCode k) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    bool multiTouchEnabled = true;
    // The first finger down also drives mouse button 0 and the mouse position.
    bool simulateMouseWithTouches = true;

private:
    static bool Valid(int b) { return b >= 0 && b < MouseButtons; }
    static std::optional<size_t> Slot(KeyCode k);
    Touch* FindTouch(int id);
    bool Blocked(const InputEvent& e) const;
    void Apply(const InputEvent& e);
    void SetMouseButton(int b, bool down);

    std::deque<InputEvent> _queue;
    std::vector<Touch> _touches;
    int _primaryFinger = -1;
    std::vector<int> _fingersChanged;  // began, ended or moved this frame
    std::vector<int> _fingersMoved;
    Vector2 _mousePosition{0.0f};
    bool _mouseHeld[MouseButtons] = {};
    bool _mouseDown[MouseButtons] = {};
    bool _mouseUp[MouseButtons] = {};
    bool _mouseChanged[MouseButtons] = {};
    Vector2 _scroll{0.0f};
    bool _mousePresent = false;
    std::bitset<KeySlots> _keysHeld, _keysDown, _keysUp, _keysChanged;
};

}  // namespace engine
