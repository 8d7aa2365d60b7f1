/*
 * Layers its modes and visuals over Joystick by overriding the pointer handlers and HandleInput.
 * The press, drag, release and HandleInput overrides call the Joystick version, so a subclass must
 * call these in turn to keep the value and events working.
 */
#pragma once
// A stick that works in any of the modes (fixed, floating, dynamic, swipe), with optional
// fading, a visual that follows the touch and scaling while touched.
#include "game/combat/input/Joystick.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Fixed leaves the base in place on touch, Floating puts it under the finger, Dynamic also drags
// it along beyond moveThreshold, and Swipe moves it to the finger on each drag.
ENGINE_ENUM(JoystickType, int, Fixed = 0, Floating = 1, Dynamic = 2, Swipe = 3);

class VariableJoystick : public Joystick {
public:
    void Fields(engine::FieldVisitor& v) override;
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);
    JoystickType GetJoystickType() const { return joystickType; }
    void SetMode(JoystickType type);

    using Joystick::OnDrag;
    using Joystick::OnEndDrag;
    using Joystick::OnPointerDown;
    using Joystick::OnPointerUp;
    void OnPointerDown(engine::PointerEventData* eventData) override;
    void OnDrag(engine::PointerEventData* eventData) override;
    void OnPointerUp(engine::PointerEventData* eventData) override;
    void OnEndDrag(engine::PointerEventData* eventData) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam) override;

private:
    void FadeTo(float alpha);
    void ScaleTo(float scale);
    void StopTweens();

    // In radii of the base; read only in Dynamic mode.
    float moveThreshold = 1.0f;
    JoystickType joystickType = JoystickType::Fixed;
    // Makes SetMode hide the base in the modes other than Fixed.
    bool hide = false;
    bool _useCanvasAlpha = false;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _inactiveAlpha = 0.4f;
    float _activeAlpha = 1.0f;
    float _alphaDuration = 1.0f;
    engine::Ref<engine::RectTransform> _followTransform;
    // Shares of the remaining distance per Update, clamped to 0..1 when used.
    float _activeFollowSpeed = 0.2f;
    float _inactiveFollowSpeed = 0.08f;
    bool _useScaleOnDrag = false;
    float _activeScale = 1.25f;
    float _inactiveScale = 0.9f;
    float _scaleDuration = 1.0f;

    // The base's anchored position as found in Start.
    engine::Vector2 fixedPosition{0.0f};
    engine::Vector2 targetAnchoredPosition{0.0f};
    float _followSpeed = 1.0f;
    // Value of frameInd at the last drag, or -1 when no swipe is pending.
    int drop = -1;
    int frameInd = 0;
};

}  // namespace game
