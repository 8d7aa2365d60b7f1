/*
 * Keeps the look of a switch in step with its toggle. SetState places sprites, handle and toggle
 * at once, while ChangeState reads the toggle and slides the handle before it raises Click. Both
 * derive the handle's place from the position recorded in Awake.
 */
#include "game/interface/windows/SwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_COMPONENT(SwitchButton);
ENGINE_METHOD(SwitchButton, ChangeState);

void SwitchButton::Awake() {
    // Must be read before the handle first moves, since the on position is its negation: a handle
    // laid out at x = -30 goes to x = 30 when on.
    if (engine::RectTransform* handle = _uiHandleRectTransform.TryGet()) _handlePosition = handle->anchoredPosition();
}

void SwitchButton::SetSprites(bool on) {
    if (engine::Image* back = _backgroundImage.TryGet()) back->SetSprite(on ? _backOnSprite : _backOffSprite);
    if (engine::Image* handle = _handleImage.TryGet()) handle->SetSprite(on ? _handleOnSprite : _handleOffSprite);
}

void SwitchButton::SetState(bool on) {
    SetSprites(on);
    _uiHandleRectTransform->SetLocalPosition(on ? OnPosition() : OffPosition());
    _toggle->SetIsOn(on);
}

void SwitchButton::ChangeState() {
    // The toggle already holds the new value here, so it is read and not flipped.
    if (_toggle->isOn())
        SetOnState();
    else
        SetOffState();
    Click.Invoke();
}

void SwitchButton::SetOnState() {
    SetSprites(true);
    MoveHandle(OnPosition());
}

void SwitchButton::SetOffState() {
    SetSprites(false);
    MoveHandle(OffPosition());
}

void SwitchButton::MoveHandle(const engine::Vector3& to) {
    engine::RectTransform* handle = _uiHandleRectTransform.Get();
    // An inactive switch jumps straight to its place instead of sliding unseen.
    if (!gameObject()->activeInHierarchy()) {
        handle->SetLocalPosition(to);
        return;
    }
    // Ends a slide still in progress, so two quick flips do not pull the handle both ways.
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(handle));
    engine::DOLocalMove(handle, to, _timeToMove).SetUpdate(true);
}

}  // namespace game
