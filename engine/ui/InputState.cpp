/*
 * Replays queued input events into per-frame touch, mouse and key state. BeginFrame clears the
 * one-frame marks, then takes events from the front of the queue: Blocked decides whether the
 * front one must wait, and Apply carries it out. Apply also records which fingers, buttons and
 * keys changed, and Blocked reads those records for the events that follow. Mouse button 0 is
 * shared by real mouse events and the primary finger.
 */
#include "engine/ui/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
bool Contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }
}  // namespace

std::optional<size_t> InputState::Slot(KeyCode k) {
    // One slot per code; the codes in use stay well below KeySlots.
    const int v = static_cast<int>(k);
    // Slots run from 1 to 511. For a code outside them the key queries give false and Apply drops
    // the event.
    if (v <= 0 || static_cast<size_t>(v) >= KeySlots) return std::nullopt;
    return static_cast<size_t>(v);
}

bool InputState::KeyHeld(KeyCode k) const {
    const auto s = Slot(k);
    return s && _keysHeld[*s];
}

bool InputState::KeyDown(KeyCode k) const {
    const auto s = Slot(k);
    return s && _keysDown[*s];
}

bool InputState::KeyUp(KeyCode k) const {
    const auto s = Slot(k);
    return s && _keysUp[*s];
}

bool InputState::anyKey() const {
    return _keysHeld.any() || std::any_of(std::begin(_mouseHeld), std::end(_mouseHeld), [](bool b) { return b; });
}

bool InputState::anyKeyDown() const {
    return _keysDown.any() || std::any_of(std::begin(_mouseDown), std::end(_mouseDown), [](bool b) { return b; });
}

// The result points into _touches, so it may dangle once a touch is added or erased.
Touch* InputState::FindTouch(int id) {
    for (Touch& t : _touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void InputState::BeginFrame() {
    // Finished touches stay listed for the frame they end in, so readers see the last phase. They
    // must go before the loop below, which would turn them back into Stationary ones.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
    _fingersChanged.clear();
    _fingersMoved.clear();
    for (int b = 0; b < MouseButtons; ++b) _mouseDown[b] = _mouseUp[b] = _mouseChanged[b] = false;
    _scroll = Vector2(0.0f);
    _keysDown.reset();
    _keysUp.reset();
    _keysChanged.reset();

    // Stops at the first blocked event instead of skipping it, which keeps the order. The change
    // marks were just cleared, so the front event can't be blocked at first and a non-empty queue
    // shrinks every frame.
    while (!_queue.empty() && !Blocked(_queue.front())) {
        const InputEvent e = _queue.front();
        _queue.pop_front();
        Apply(e);
    }
}

bool InputState::Blocked(const InputEvent& e) const {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchBegin:
        case K::TouchEnd:
        case K::TouchCancel: return Contains(_fingersChanged, e.id);
        // A move after a begin waits so that Began isn't overwritten, but a move after a move
        // merges. Begin, move, move, end of one finger thus takes three frames.
        case K::TouchMove: return Contains(_fingersChanged, e.id) && !Contains(_fingersMoved, e.id);
        // Two clicks queued together take four frames: the second click's move waits until the
        // frame after the first release.
        case K::MouseMove: return std::any_of(std::begin(_mouseChanged), std::end(_mouseChanged), [](bool b) { return b; });
        case K::MouseDown:
        // An invalid button isn't held back, so it reaches Apply and is logged there.
        case K::MouseUp: return Valid(e.id) && _mouseChanged[e.id];
        case K::KeyDown:
        case K::KeyUp: {
            const auto s = Slot(e.key);
            return s && _keysChanged[*s];
        }
        case K::Scroll: return false;
    }
    return false;
}

void InputState::SetMouseButton(int b, bool down) {
    // Pressing a held button again leaves no down mark and doesn't delay later events.
    if (_mouseHeld[b] == down) return;
    _mouseHeld[b] = down;
    (down ? _mouseDown : _mouseUp)[b] = true;
    _mouseChanged[b] = true;
}

void InputState::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchBegin: {
            // A touch that ended this frame can't be found here, since Blocked holds the new begin
            // until the old touch is erased.
            if (FindTouch(e.id)) {
                Log::Warningf("Input: finger {} is already down", e.id);
                return;
            }
            // The begin is dropped, not delayed; later moves and the end of that finger find no
            // touch and do nothing.
            if (!multiTouchEnabled && !_touches.empty()) return;
            Touch t;
            t.fingerId = e.id;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            _touches.push_back(t);
            _fingersChanged.push_back(e.id);
            // Only a finger that goes down alone takes the mouse role. If it lifts while others
            // stay down, none of them inherits it.
            if (simulateMouseWithTouches && _primaryFinger < 0 && _touches.size() == 1) {
                _primaryFinger = e.id;
                _mousePosition = e.position;
                SetMouseButton(0, true);
            }
            return;
        }
        case K::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t) return;
            // Summed before the position is overwritten: moves from x 10 to 14 and then to 20 give
            // 4 + 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            if (!Contains(_fingersChanged, e.id)) _fingersChanged.push_back(e.id);
            if (!Contains(_fingersMoved, e.id)) _fingersMoved.push_back(e.id);
            if (e.id == _primaryFinger) _mousePosition = e.position;
            return;
        }
        case K::TouchEnd:
        case K::TouchCancel: {
            Touch* t = FindTouch(e.id);
            if (!t) return;
            t->phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            _fingersChanged.push_back(e.id);
            // A cancel releases button 0 just as an end does, so the simulated mouse isn't left
            // held.
            if (e.id == _primaryFinger) {
                _primaryFinger = -1;
                SetMouseButton(0, false);
            }
            return;
        }
        case K::MouseMove:
            _mousePresent = true;
            _mousePosition = e.position;
            return;
        case K::MouseDown:
        case K::MouseUp:
            if (!Valid(e.id)) {
                Log::Errorf("Input: mouse button {} out of range (0..2)", e.id);
                return;
            }
            _mousePresent = true;
            SetMouseButton(e.id, e.kind == K::MouseDown);
            return;
        case K::KeyDown:
        case K::KeyUp: {
            const auto s = Slot(e.key);
            if (!s) return;
            const bool down = e.kind == K::KeyDown;
            if (_keysHeld[*s] == down) return;
            _keysHeld[*s] = down;
            (down ? _keysDown : _keysUp)[*s] = true;
            _keysChanged[*s] = true;
            return;
        }
        case K::Scroll:
            _mousePresent = true;
            // Scrolls add up within a frame: 1 and then 2 reads as 3.
            _scroll += e.position;
            return;
    }
}

}  // namespace engine
