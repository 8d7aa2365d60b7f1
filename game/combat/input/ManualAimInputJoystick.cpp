/*
 * Reports touch, drag and release through its own events, while VariableJoystick keeps handling
 * the value, placement and visuals.
 */
#include "game/combat/input/ManualAimInputJoystick.h"

#include "engine/core/Registry.h"
#include "engine/ui/PointerEventData.h"

namespace game {

ENGINE_COMPONENT(ManualAimInputJoystick);

void ManualAimInputJoystick::OnPointerDown(engine::PointerEventData* eventData) {
    // Must come first: it runs OnDrag, which sets the base position and radius that StickOffset
    // uses.
    VariableJoystick::OnPointerDown(eventData);
    if (!eventData) return;
    OnTouchManualAimJoystick.Invoke(StickOffset(eventData->position).value_or(engine::Vec2::zero));
}

void ManualAimInputJoystick::OnPointerUp(engine::PointerEventData* eventData) {
    // The base call clears the pressed flag, so it is read beforehand.
    const bool wasDown = IsPointerDown();
    VariableJoystick::OnPointerUp(eventData);
    // A missed lift released by hand ends the manual aim too.
    if (eventData || wasDown) OnUntouchManualAimJoystick.Invoke();
}

void ManualAimInputJoystick::SendUpdateInputEvent() { OnUpdateManualDirection.Invoke(_nonNormalizedInput); }

}  // namespace game
