#pragma once
// A stick whose base appears under the finger and hides when it lifts.
#include "game/combat/input/Joystick.h"

namespace game {

class FloatingJoystick : public Joystick {
public:
    using Joystick::OnPointerDown;
    using Joystick::OnPointerUp;
    void OnPointerDown(engine::PointerEventData* eventData) override;
    void OnPointerUp(engine::PointerEventData* eventData) override;

protected:
    void Start() override;
};

}  // namespace game
