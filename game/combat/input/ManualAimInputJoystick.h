#pragma once
// The stick that aims by hand. It raises only its own events: the camera and the flight never
// hear it.
#include "engine/core/Event.h"
#include "game/combat/input/VariableJoystick.h"

namespace game {

class ManualAimInputJoystick : public VariableJoystick {
public:
    // The stick value at touch-down.
    static inline engine::Event<engine::Vector2> OnTouchManualAimJoystick;
    static inline engine::Event<> OnUntouchManualAimJoystick;
    // The stick value on every drag, not limited to magnitude 1 (zero inside the dead zone).
    static inline engine::Event<engine::Vector2> OnUpdateManualDirection;

    using VariableJoystick::OnPointerDown;
    using VariableJoystick::OnPointerUp;
    void OnPointerDown(engine::PointerEventData* eventData) override;
    void OnPointerUp(engine::PointerEventData* eventData) override;

protected:
    void SendStartTouchID(int /*pointerId*/) override {}
    void SendStopTouchEvent(int /*pointerId*/) override {}
    void SendUpdateInputEvent() override;
    // No zero direction on release: the untouch event ends the manual aim.
    void OnPointerUpEvents(int pointerId) override { SendStopTouchEvent(pointerId); }
};

}  // namespace game
