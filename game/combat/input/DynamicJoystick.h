#pragma once
// A stick whose base appears under the finger and follows it beyond a threshold.
#include "game/combat/input/Joystick.h"

namespace game {

class DynamicJoystick : public Joystick {
public:
    void Fields(engine::FieldVisitor& v) override;
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);

    using Joystick::OnPointerDown;
    using Joystick::OnPointerUp;
    void OnPointerDown(engine::PointerEventData* eventData) override;
    void OnPointerUp(engine::PointerEventData* eventData) override;

protected:
    void Start() override;
    void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam) override;

private:
    float moveThreshold = 1.0f;
};

}  // namespace game
