/*
 * Adds placement modes and touch visuals to Joystick's press, drag and release. Outside Fixed mode
 * a press moves the base under the finger before the offset is measured, and in Dynamic mode
 * HandleInput pulls the base along. OnEndDrag starts the return to the resting look. Update covers
 * what pointer events do not report: a swipe that has stopped, a missed lift, and the eased follow
 * motion in Dynamic mode.
 */
#include "game/combat/input/VariableJoystick.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_COMPONENT(VariableJoystick);

void VariableJoystick::Fields(engine::FieldVisitor& v) {
    Joystick::Fields(v);
    v("moveThreshold", moveThreshold);
    v("joystickType", joystickType);
    v("hide", hide);
    v("_useCanvasAlpha", _useCanvasAlpha);
    v("_canvasGroup", _canvasGroup);
    v("_inactiveAlpha", _inactiveAlpha);
    v("_activeAlpha", _activeAlpha);
    v("_alphaDuration", _alphaDuration);
    v("_followTransform", _followTransform);
    v("_activeFollowSpeed", _activeFollowSpeed);
    v("_inactiveFollowSpeed", _inactiveFollowSpeed);
    v("_useScaleOnDrag", _useScaleOnDrag);
    v("_activeScale", _activeScale);
    v("_inactiveScale", _inactiveScale);
    v("_scaleDuration", _scaleDuration);
}

void VariableJoystick::SetMoveThreshold(float value) { moveThreshold = std::fabs(value); }

void VariableJoystick::Start() {
    Joystick::Start();
    // Recorded before SetMode, which may move the base back to this position.
    if (engine::RectTransform* bg = Background()) fixedPosition = bg->anchoredPosition();
    SetMode(joystickType);
    if (engine::CanvasGroup* group = _canvasGroup.TryGet(); group && _useCanvasAlpha) group->SetAlpha(_inactiveAlpha);
    if (engine::RectTransform* follow = _followTransform.TryGet(); follow && _useScaleOnDrag)
        follow->SetLocalScale(engine::Vec3::one * _inactiveScale);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    engine::RectTransform* bg = Background();
    if (type == JoystickType::Fixed) {
        if (bg) bg->SetAnchoredPosition(fixedPosition);
        return;
    }
    if (hide) SetBackgroundVisible(false);
    else if (bg) bg->SetAnchoredPosition(fixedPosition);
    // OnEndDrag ignores its argument, so null is fine. It sets the base and the follow target to
    // zero, replacing the position written just above.
    if (type == JoystickType::Dynamic) OnEndDrag(nullptr);
}

void VariableJoystick::OnPointerDown(engine::PointerEventData* eventData) {
    if (eventData && joystickType != JoystickType::Fixed) {
        targetAnchoredPosition = ScreenPointToAnchoredPosition(eventData->position);
        if (engine::RectTransform* bg = Background()) bg->SetAnchoredPosition(targetAnchoredPosition);
        // In Swipe mode the press moves the base but leaves its visibility as it was.
        if (joystickType != JoystickType::Swipe) SetBackgroundVisible(true);
    }
    _followSpeed = _activeFollowSpeed;
    if (_useCanvasAlpha) FadeTo(_activeAlpha);
    if (_useScaleOnDrag) ScaleTo(_activeScale);
    if (joystickType == JoystickType::Floating)
        if (engine::RectTransform* follow = _followTransform.TryGet()) follow->SetAnchoredPosition(targetAnchoredPosition);
    // Called after the base has moved, because it measures the offset at once; a press outside
    // Fixed mode therefore starts near zero.
    Joystick::OnPointerDown(eventData);
}

void VariableJoystick::OnDrag(engine::PointerEventData* eventData) {
    // Measured before the base moves to the finger, so a swipe value is the movement since the
    // last drag: 30 pixels with a 100-pixel radius gives 0.3.
    Joystick::OnDrag(eventData);
    if (joystickType == JoystickType::Swipe && eventData)
        if (engine::RectTransform* bg = Background())
            bg->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData->position));
    // Marks the frame of this drag for the check in Update.
    drop = frameInd;
}

void VariableJoystick::HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam) {
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold) {
        // Moves the base by the excess only: with a threshold of 1, a magnitude of 1.5 and a
        // radius of 100, it shifts 50 units and the finger ends up one radius away.
        const engine::Vector2 difference = normalised * (magnitude - moveThreshold) * radius;
        // The follow target shifts by the same amount, so the visual keeps heading for the base.
        targetAnchoredPosition += difference;
        if (engine::RectTransform* bg = Background()) bg->SetAnchoredPosition(bg->anchoredPosition() + difference);
    }
    // Receives the original magnitude, so the value sent is the one measured before the shift.
    Joystick::HandleInput(magnitude, normalised, radius, cam);
}

void VariableJoystick::OnPointerUp(engine::PointerEventData* eventData) {
    // Sends the release events; the base itself is not moved back until OnEndDrag.
    Joystick::OnPointerUp(eventData);
    if (joystickType == JoystickType::Floating)
        if (engine::RectTransform* follow = _followTransform.TryGet()) follow->SetAnchoredPosition(fixedPosition);
}

void VariableJoystick::OnEndDrag(engine::PointerEventData* /*eventData*/) {
    if (_useCanvasAlpha) FadeTo(_inactiveAlpha);
    if (_useScaleOnDrag) ScaleTo(_inactiveScale);
    engine::RectTransform* bg = Background();
    if (joystickType == JoystickType::Floating && bg) bg->SetAnchoredPosition(fixedPosition);
    targetAnchoredPosition = engine::Vec2::zero;
    if (bg) bg->SetAnchoredPosition(engine::Vec2::zero);
    // With the defaults the visual returns more slowly (0.08) than it follows a touch (0.2).
    _followSpeed = _inactiveFollowSpeed;
}

void VariableJoystick::Update() {
    // The first Update after a drag finds drop equal to frameInd and only flips frameInd. If no
    // new drag has rewritten drop by the next Update, they differ: a zero goes out once, and -1
    // disarms the check.
    if (joystickType == JoystickType::Swipe && drop >= 0 && drop != frameInd) {
        HandleInput(0.0f, engine::Vec2::zero, _radius, ControlCamera());
        drop = -1;
    }
    frameInd = (frameInd + 1) % 2;
    // The routing can miss a finger's lift (routing switched off meanwhile): let go by hand.
    if (engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0) && pointerDown) OnPointerUp(nullptr);
    // The speed is the share of the remaining distance covered per Update: at 0.2, a gap of 100
    // shrinks to 80, then 64. Clamping keeps it from overshooting.
    if (joystickType == JoystickType::Dynamic)
        if (engine::RectTransform* follow = _followTransform.TryGet())
            follow->SetAnchoredPosition(engine::Lerp(follow->anchoredPosition(), targetAnchoredPosition,
                                                     engine::Mathf::Clamp01(_followSpeed)));
}

// Alpha and scale stay wherever the stopped tweens had brought them.
void VariableJoystick::OnDisable() { StopTweens(); }

void VariableJoystick::FadeTo(float alpha) {
    engine::CanvasGroup* group = _canvasGroup.TryGet();
    if (!group) return;
    // An earlier fade must end first, or two tweens would write the same alpha during a quick
    // press and release.
    engine::Tweens::KillTarget(group);
    engine::DOFade(group, alpha, _alphaDuration);
}

void VariableJoystick::ScaleTo(float scale) {
    engine::RectTransform* follow = _followTransform.TryGet();
    if (!follow) return;
    // Ends the tweens on this transform before the new scale starts.
    engine::Tweens::KillTarget(follow);
    engine::DOScale(follow, scale, _scaleDuration);
}

void VariableJoystick::StopTweens() {
    if (engine::CanvasGroup* group = _canvasGroup.TryGet()) engine::Tweens::KillTarget(group);
    if (engine::RectTransform* follow = _followTransform.TryGet()) engine::Tweens::KillTarget(follow);
}

}  // namespace game
