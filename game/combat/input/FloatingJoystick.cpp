/*
 * Hides the stick's base at start and on release, and shows it at the press point before Joystick
 * handles the press.
 */
#include "game/combat/input/FloatingJoystick.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(FloatingJoystick);

void FloatingJoystick::Start() {
    Joystick::Start();
    SetBackgroundVisible(false);
}

void FloatingJoystick::OnPointerDown(engine::PointerEventData* eventData) {
    ShowBackgroundAt(eventData);
    Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnPointerUp(engine::PointerEventData* eventData) {
    SetBackgroundVisible(false);
    Joystick::OnPointerUp(eventData);
}

}  // namespace game
