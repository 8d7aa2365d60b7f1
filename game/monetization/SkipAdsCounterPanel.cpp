/*
 * Keeps a skip-ad counter's text in step with the saved amount and animates it when the amount
 * changes. Loading and Start go through ShowAmount, which sets the text without animation, while
 * OnUpdateSkipAdsAmount runs ShowRoutine. _lastAmount links the two paths: it holds the amount
 * last put on show, so the routine can tell a real change from a repeat.
 */
#include "game/monetization/SkipAdsCounterPanel.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(SkipAdsCounterPanel);

void SkipAdsCounterPanel::Awake() {
    ListenWhileEnabled(SaveSystem::OnLoadSave, &SkipAdsCounterPanel::OnLoadSave);
    ListenWhileEnabled(SkipAdsSaveData::OnUpdateSkipAdsAmount, &SkipAdsCounterPanel::OnUpdateSkipAdsAmount);
}

// The save is announced once, at boot: a counter of a later scene reads it from the save system.
void SkipAdsCounterPanel::Start() {
    if (const SaveSystem* save = SaveSystem::Instance()) ShowAmount(save->Data().SkipAds.SkipAdsAmount);
}

void SkipAdsCounterPanel::OnLoadSave(SaveData& data) { ShowAmount(data.SkipAds.SkipAdsAmount); }

void SkipAdsCounterPanel::ShowAmount(int amount) {
    _lastAmount = amount;
    if (engine::Text* t = _skipAdsCounter.TryGet()) t->SetText(std::to_string(amount));
}

void SkipAdsCounterPanel::OnUpdateSkipAdsAmount(int amount) {
    // The fade runs under its own handle, so both are stopped; otherwise an old fade-out could
    // pull against the new fade-in.
    StopRoutine(_showCoroutine);
    StopRoutine(_fadeCoroutine);
    _showCoroutine = StartRoutine(ShowRoutine(amount));
}

engine::Routine SkipAdsCounterPanel::ShowRoutine(int amount) {
    if (engine::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->SetAlpha(0.0f);
        _fadeCoroutine = StartRoutine(ZeltLibrary::DOFade(_canvasGroup, 1.0f, _appearTime));
    }
    // An announcement that repeats the amount still fades the panel in and out, but without a
    // punch.
    if (amount != _lastAmount) {
        if (engine::Text* t = _skipAdsCounter.TryGet()) {
            t->SetText(std::to_string(amount));
            // Ends a punch still running from an earlier change, so that two do not scale the text
            // at once.
            engine::Tweens::KillTarget(static_cast<const engine::Object*>(t->transform()));
            engine::DOPunchScale(t->transform(), engine::Vector3(PunchScale, PunchScale, PunchScale), PunchTime, 10, 1.0f);
        }
        _lastAmount = amount;
    }
    // The fade-in is not awaited, so the wait covers it too: of the default 1.5 seconds, the first
    // 0.3 pass while fading in.
    co_await engine::WaitForSeconds(_showTime);
    if (_canvasGroup) {
        StopRoutine(_fadeCoroutine);
        _fadeCoroutine = StartRoutine(ZeltLibrary::DOFade(_canvasGroup, 0.0f, _appearTime));
    }
}

}  // namespace game
