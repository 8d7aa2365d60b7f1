/*
 * Controls the loading screen: a tip, a second tip halfway, and a progress bar driven by time, not
 * by real loading progress. LoadGame and ExitGameScene fill the first part of the bar and leave
 * the screen up; EnterGameScene continues from that same amount and hides the screen at the end.
 * All three share one fill routine, held in _fill, so starting a stage replaces the fill before
 * it.
 */
#include "game/interface/InitUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/foundation/routines/ZeltLibrary.h"

namespace game {

ENGINE_COMPONENT(InitUI);

void InitUI::Start() { SetTips(); }

void InitUI::OnEnable() { SaveSystem::OnLoadSave.Add(this, &InitUI::OnFinishLoading); }

void InitUI::OnDisable() {
    StopRoutine(_fill);
    SaveSystem::OnLoadSave.Remove(this, &InitUI::OnFinishLoading);
}

std::string InitUI::TipText(int number) {
    return engine::Localization::Get(std::string(TipKeyPrefix) + std::to_string(number));
}

void InitUI::SetTips() {
    const int first = engine::Random::Range(1, TipCount + 1);
    // Drawn again until it differs from the first, so TipCount must be at least 2; with a single
    // tip this loop would not end.
    int second = first;
    while (second == first) second = engine::Random::Range(1, TipCount + 1);
    _tip1 = TipText(first);
    _tip2 = TipText(second);
}

void InitUI::Show() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    // A fade still running from Hide would go on lowering the alpha and then release input under a
    // screen that has just been shown.
    engine::Tweens::KillTarget(group);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    group->SetAlpha(1.0f);
}

void InitUI::Hide() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    engine::Tweens::KillTarget(group);
    // The callback holds a handle, as the group may be destroyed during the 0.2 s fade. Input
    // stays blocked until the fade completes.
    const engine::Ref<engine::CanvasGroup> ref = _canvasGroup;
    engine::DOFade(group, 0.0f, 0.2f).SetTarget(group).OnComplete([ref] {
        if (engine::CanvasGroup* g = ref.TryGet()) {
            g->SetBlocksRaycasts(false);
            g->SetInteractable(false);
        }
    });
}

void InitUI::LoadGame() {
    SetTips();
    Show();
    _loadingText->SetText(_tip1);
    ShowSecondTipLater();
    StartFill(0.0f, _initFillAmount, _initFillTime, false);
}

void InitUI::EnterGameScene() {
    SetTips();
    Show();
    _loadingText->SetText(_tip1);
    StartFill(_initFillAmount, _gameFillAmount, _gameFillTime, true);
}

void InitUI::ExitGameScene() {
    SetTips();
    Show();
    _loadingText->SetText(_tip1);
    ShowSecondTipLater();
    // The transfer signal comes when the fill time is over. GameController answers it with a
    // further 1 s delay before its pending load.
    Invoke([] { OnReadyToTransiteScene.Invoke(); }, _initFillTime);
    StartFill(0.0f, _initFillAmount, _initFillTime, false);
}

void InitUI::CheckToHideUI() {
    if (_isFillerCompleted) Hide();
}

void InitUI::OnFinishLoading(SaveData&) { CheckToHideUI(); }

void InitUI::ShowSecondTipLater() {
    // With a fill time of 2 s the second tip replaces the first after 1 s.
    Invoke(
        [this] {
            if (engine::Text* text = _loadingText.TryGet()) text->SetText(_tip2);
        },
        _initFillTime * 0.5f);
}

void InitUI::StartFill(float from, float to, float time, bool hideAtEnd) {
    // Two routines writing the same bar would make it jump, so the old one is stopped before the
    // start amount is set.
    StopRoutine(_fill);
    _loadingFiller->SetFillAmount(from);
    if (hideAtEnd) _fill = StartRoutine(FillThenHide(to, time));
    else _fill = StartRoutine(ZeltLibrary::DOFillAmount(_loadingFiller, to, time));
}

engine::Routine InitUI::FillThenHide(float to, float time) {
    // Hide is part of the routine, so stopping _fill cancels the pending hide as well as the fill.
    co_await ZeltLibrary::DOFillAmount(_loadingFiller, to, time);
    Hide();
}

}  // namespace game
