/*
 * Drives the ad-break notice from static events, listened to only while the component is enabled.
 * A request from the ads system goes through TryToShowAdPause, which consults two flags before
 * Show makes the canvas visible and clickable. The continue button or a starting interstitial
 * leads to Hide, which undoes this, while the pause window's events only keep its flag current.
 */
#include "game/interface/windows/AdPause.h"

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/interface/PauseUI.h"
#include "game/monetization/AdsSystem.h"

namespace game {

ENGINE_COMPONENT(AdPause);
ENGINE_METHOD(AdPause, OnContinueButtonClick);

void AdPause::Start() {
    _header->SetText(engine::Localization::Get("AdPause_Header"));
    _desc->SetText(engine::Localization::Get("AdPause_Desc"));
    _continueText->SetText(engine::Localization::Get("Pause_Continue"));
    // Added here and not in OnEnable, so switching the component off and on does not register the
    // click twice.
    _continueButton->onClick().AddListener(this, &AdPause::OnContinueButtonClick);
}

void AdPause::OnEnable() {
    AdsSystem::OnNeedToShowAdPause.Add(this, &AdPause::TryToShowAdPause);
    AdsSystem::OnShowInterstitial.Add(this, &AdPause::OnShowInterstitial);
    PauseUI::OnEnterPauseUI.Add(this, &AdPause::OnEnterPause);
    PauseUI::OnExitPauseUI.Add(this, &AdPause::OnExitPause);
}

void AdPause::OnDisable() {
    AdsSystem::OnNeedToShowAdPause.Remove(this, &AdPause::TryToShowAdPause);
    AdsSystem::OnShowInterstitial.Remove(this, &AdPause::OnShowInterstitial);
    PauseUI::OnEnterPauseUI.Remove(this, &AdPause::OnEnterPause);
    PauseUI::OnExitPauseUI.Remove(this, &AdPause::OnExitPause);
}

void AdPause::TryToShowAdPause() {
    // A repeated request would otherwise run Show again and drop a visible notice back to zero
    // alpha.
    if (_isActive || _isPauseActive) return;
    Show();
}

void AdPause::Show() {
    _isActive = true;
    engine::CanvasGroup* group = _group.Get();
    // Hide leaves the alpha where it was, so it is reset before the canvas is enabled and the fade
    // begins.
    group->SetAlpha(0.0f);
    engine::DOFade(group, 1.0f, ShowTime);
    _canvas->SetEnabled(true);
    _raycaster->SetEnabled(true);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
}

void AdPause::Hide() {
    _isActive = false;
    _canvas->SetEnabled(false);
    _raycaster->SetEnabled(false);
    engine::CanvasGroup* group = _group.Get();
    // The notice can be closed before its one-second fade ends. Without the kill, a fade stopped
    // at 0.4 s would still be running when the next Show starts its own on the same group.
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(group));
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
}

}  // namespace game
