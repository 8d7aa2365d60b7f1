/*
 * Shows the stick's base at the finger on press, hides it on release, and drags it along when the
 * finger moves past the threshold. Each override adds its step and then hands the event to
 * Joystick.
 */
#include "game/combat/input/DynamicJoystick.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_COMPONENT(DynamicJoystick);

void DynamicJoystick::Fields(engine::FieldVisitor& v) {
    Joystick::Fields(v);
    v("moveThreshold", moveThreshold);
}

void DynamicJoystick::SetMoveThreshold(float value) { moveThreshold = std::fabs(value); }

void DynamicJoystick::Start() {
    // A loaded value bypasses SetMoveThreshold, so its sign is removed here too.
    moveThreshold = std::fabs(moveThreshold);
    Joystick::Start();
    SetBackgroundVisible(false);
}

void DynamicJoystick::OnPointerDown(engine::PointerEventData* eventData) {
    ShowBackgroundAt(eventData);
    Joystick::OnPointerDown(eventData);
}

void DynamicJoystick::OnPointerUp(engine::PointerEventData* eventData) {
    SetBackgroundVisible(false);
    Joystick::OnPointerUp(eventData);
}

void DynamicJoystick::HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam) {
    if (magnitude > moveThreshold) {
        // Only the excess moves the base: magnitude 1.5, threshold 1 and radius 100 shift it 50
        // units along the direction.
        if (engine::RectTransform* bg = Background())
            bg->SetAnchoredPosition(bg->anchoredPosition() + normalised * (magnitude - moveThreshold) * radius);
    }
    Joystick::HandleInput(magnitude, normalised, radius, cam);
}

}  // namespace game
