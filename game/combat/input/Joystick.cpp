/*
 * Turns pointer positions into a stick value and announces it through static events. OnDrag
 * measures the finger's offset in radii of the base, HandleInput applies the dead zone and the
 * limit, SendUpdateInputEvent sends the result, and the knob is placed last. A press runs the same
 * path at once, before the start-touch event. Start must come first, because it finds the canvas
 * and camera that the conversions use.
 */
#include "game/combat/input/Joystick.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

using engine::Vector2;

void Joystick::Fields(engine::FieldVisitor& v) {
    v("handleRange", handleRange);
    v("deadZone", deadZone);
    v("axisOptions", axisOptions);
    v("snapX", snapX);
    v("snapY", snapY);
    v("background", background);
    v("handle", handle);
}

void Joystick::SetHandleRange(float value) { handleRange = std::fabs(value); }
void Joystick::SetDeadZone(float value) { deadZone = std::fabs(value); }

void Joystick::Start() {
    // Loaded field values do not pass through the setters, so their sign is dropped here too.
    handleRange = std::fabs(handleRange);
    deadZone = std::fabs(deadZone);
    baseRect = dynamic_cast<engine::RectTransform*>(transform());
    _controlCanvas = GetComponentInParent<engine::Canvas>(true);
    if (!_controlCanvas) engine::Log::Error("The Joystick is not placed inside a canvas");

    // OnDrag measures from the base's position and takes half its size as the radius, which fits
    // only a pivot in the centre.
    if (engine::RectTransform* bg = Background()) bg->SetPivot({0.5f, 0.5f});
    // Centred anchors and pivot let SetKnob treat its position as an offset from the middle of the
    // base.
    if (engine::RectTransform* knob = handle.TryGet()) {
        knob->SetAnchorMin({0.5f, 0.5f});
        knob->SetAnchorMax({0.5f, 0.5f});
        knob->SetPivot({0.5f, 0.5f});
        knob->SetAnchoredPosition(engine::Vec2::zero);
    }

    // The camera stays empty unless the canvas renders in ScreenSpaceCamera mode; the conversions
    // are then given a null camera.
    _controlCamera.Reset();
    if (engine::Canvas* canvas = _controlCanvas.TryGet();
        canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera)
        _controlCamera = canvas->worldCamera();
}

void Joystick::OnPointerDown(engine::PointerEventData* eventData) {
    pointerDown = true;
    // A touch away from the centre counts immediately, without waiting for the finger to move.
    OnDrag(eventData);
    if (eventData) {
        _pointerId = eventData->pointerId;
        SendStartTouchID(eventData->pointerId);
    }
}

void Joystick::SendStartTouchID(int pointerId) { OnStartTouchID.Invoke(pointerId); }

// Relies on _currentPosition and _radius from the latest OnDrag, so call it after one.
std::optional<Vector2> Joystick::StickOffset(Vector2 screenPosition) {
    const float scale = _controlCanvas ? _controlCanvas->scaleFactor() : 1.0f;
    // The radius is in canvas units and the finger in screen pixels: a radius of 100 at scale 2
    // spans 200 pixels, so a finger 100 pixels to the right reads 0.5.
    const Vector2 span = _radius * scale;
    if (!(std::isfinite(span.x) && std::isfinite(span.y)) || span.x == 0.0f || span.y == 0.0f) {
        // The flag keeps a broken layout from logging on each drag.
        if (!_degenerateLogged) {
            _degenerateLogged = true;
            engine::Log::Errorf("Joystick {}: its base has no size or its canvas no scale; the stick reads zero",
                                gameObject()->name());
        }
        return std::nullopt;
    }
    return (screenPosition - _currentPosition) / span;
}

void Joystick::OnDrag(engine::PointerEventData* eventData) {
    if (!eventData) return;
    engine::RectTransform* bg = Background();
    if (!bg) return;
    _currentPosition = engine::RectTransformUtility::WorldToScreenPoint(ControlCamera(), bg->position());
    _radius = bg->rect().size() * 0.5f;
    const std::optional<Vector2> offset = StickOffset(eventData->position);
    _input = offset.value_or(engine::Vec2::zero);
    // Copied before HandleInput, which may shorten _input but leaves this value at full length.
    _nonNormalizedInput = _input;
    const float magnitude = offset ? engine::Magnitude(_input) : 0.0f;
    HandleInput(magnitude, engine::Normalized(_input), _radius, ControlCamera());
    // Uses _input as HandleInput left it: at an offset of 1.6 radii the knob stops at handleRange
    // radii, and inside the dead zone it sits in the centre.
    SetKnob(_input * _radius * handleRange);
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2 /*radius*/, engine::Camera* /*cam*/) {
    // The comparison includes equality, so with a dead zone of 0 an exactly centred finger also
    // takes this branch.
    if (magnitude <= deadZone) {
        _input = engine::Vec2::zero;
        _nonNormalizedInput = engine::Vec2::zero;
    } else if (magnitude > 1.0f) {
        _input = normalised;
    }
    // Zero is sent as well; InputSystem needs it to restart its hold timer when the stick returns
    // to the centre.
    SendUpdateInputEvent();
}

void Joystick::SendUpdateInputEvent() { OnUpdateDirection.Invoke(_input); }

void Joystick::OnPointerUp(engine::PointerEventData* eventData) {
    // Read before the flag is cleared, so a release without event data on a stick that is not
    // pressed raises no events.
    const bool wasDown = pointerDown;
    pointerDown = false;
    // Must be cleared before the events below, since SendUpdateInputEvent sends whatever _input
    // holds.
    _input = engine::Vec2::zero;
    _nonNormalizedInput = engine::Vec2::zero;
    SetKnob(engine::Vec2::zero);
    // A release that the routing missed (no event data) still tells the listeners, or the
    // helicopter would fly on and the camera stay raised.
    if (eventData) OnPointerUpEvents(eventData->pointerId);
    else if (wasDown) OnPointerUpEvents(_pointerId);
}

void Joystick::OnPointerUpEvents(int pointerId) {
    SendStopTouchEvent(pointerId);
    SendUpdateInputEvent();
}

void Joystick::SendStopTouchEvent(int pointerId) { OnStopTouchID.Invoke(pointerId); }

float Joystick::Horizontal() const { return snapX ? SnapFloat(_input.x, AxisOptions::Horizontal) : _input.x; }
float Joystick::Vertical() const { return snapY ? SnapFloat(_input.y, AxisOptions::Vertical) : _input.y; }

// Reduces a component to -1, 0 or 1. With a single-axis option only the sign counts; with Both,
// the angle from straight up can zero it.
float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f) return value;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    const float angle = engine::Angle(_input, engine::Vec2::up);
    // An input of (0.3, 0.95) lies about 17.5 degrees from up, so horizontal snaps to 0 and
    // vertical to 1. At 45 degrees neither is zeroed, which leaves the diagonals.
    if (snapAxis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    if (snapAxis == AxisOptions::Vertical) return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
    return value;
}

// A missing rectangle or a failed conversion gives zero, which callers cannot tell from a real
// zero position.
Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPosition) const {
    engine::RectTransform* own = baseRect.TryGet();
    engine::RectTransform* bg = Background();
    Vector2 local{0.0f};
    if (!own || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(own, screenPosition, ControlCamera(), local))
        return engine::Vec2::zero;
    const Vector2 size = own->rect().size();
    const Vector2 anchorMax = bg ? bg->anchorMax() : Vector2{0.5f, 0.5f};
    // Moves the origin from this rectangle's pivot to the base's anchor. For a 400 x 200 area with
    // a centred pivot and the anchor at (0, 0), a touch in the middle gives (200, 100).
    return local - anchorMax * size + own->pivot() * size;
}

void Joystick::SetBackgroundVisible(bool visible) {
    if (engine::RectTransform* bg = Background()) bg->gameObject()->SetActive(visible);
}

void Joystick::ShowBackgroundAt(const engine::PointerEventData* eventData) {
    if (engine::RectTransform* bg = Background(); bg && eventData)
        bg->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData->position));
    SetBackgroundVisible(true);
}

void Joystick::SetKnob(Vector2 position) {
    if (engine::RectTransform* knob = handle.TryGet()) knob->SetAnchoredPosition(position);
}

}  // namespace game
