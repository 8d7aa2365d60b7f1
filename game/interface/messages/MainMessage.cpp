/*
 * Runs a message bubble through one cycle: ShowMessage fades it in, a delayed call starts Hide,
 * and a second one ends in Ready, which lets the next message in. Each step first stops the tweens
 * of the step before, so that two do not pull at the same alpha or position. StopTweens leaves the
 * delayed calls running, so ShowMessage is to be called while IsReadyToShow is true.
 */
#include "game/interface/messages/MainMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/routines/ZeltLibrary.h"

namespace game {

ENGINE_COMPONENT(MainMessage);

// Falls back to the behaviour's own transform when the group is missing, so the slide works even
// without a fade.
engine::Transform* MainMessage::Bubble() const {
    const engine::CanvasGroup* group = _messageGroup.TryGet();
    return group ? group->transform() : transform();
}

void MainMessage::StopTweens() const {
    if (const engine::CanvasGroup* group = _messageGroup.TryGet())
        engine::Tweens::KillTarget(static_cast<const engine::Object*>(group));
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(Bubble()));
}

// ShowMessage returns the bubble to this position and Hide slides away from it, so it has to be
// read before the first slide.
void MainMessage::Start() { _panelStartPosition = Bubble()->localPosition(); }

void MainMessage::ShowMessage(float showTime) {
    _readyToShow = false;
    StopTweens();
    Bubble()->SetLocalPosition(_panelStartPosition);
    if (engine::CanvasGroup* group = _messageGroup.TryGet()) engine::DOFade(group, 1.0f, _panelScaleTime).SetUpdate(true);
    // With the default 0.3 s fade and a showTime of 2, Hide is due after 2.3 s, so the fade-in
    // does not eat into the reading time.
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action([this] { Hide(); }), _panelScaleTime + showTime));
}

void MainMessage::Hide() {
    StopTweens();
    if (engine::CanvasGroup* group = _messageGroup.TryGet()) engine::DOFade(group, 0.0f, _hideTime).SetUpdate(true);
    const engine::Vector3 up(0.0f, _percentUpScreen * static_cast<float>(engine::Screen::height()), 0.0f);
    engine::DOLocalMove(Bubble(), _panelStartPosition + up, _hideTime).SetUpdate(true);
    // With the default 0.5 s, Ready is due at 0.75 s, which leaves 0.25 s of slack after the
    // tweens.
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action([this] { Ready(); }), 1.5f * _hideTime));
}

void MainMessage::Ready() {
    StopTweens();
    if (engine::CanvasGroup* group = _messageGroup.TryGet()) group->SetAlpha(0.0f);
    _readyToShow = true;
}

}  // namespace game
