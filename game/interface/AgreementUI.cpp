/*
 * Drives the start-up screen to one signal, OnReadyToLoadGame, followed by the loading screen. The
 * ordinary start hides the consent panel and gets there after a short real-time wait. The
 * first-launch path only fills in the panel's texts and then rests until OnFTUEButtonClick is
 * called.
 */
#include "game/interface/AgreementUI.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/store/PreferenceStore.h"
#include "game/foundation/GlobalConstants.h"

namespace game {

ENGINE_COMPONENT(AgreementUI);
ENGINE_METHOD(AgreementUI, OnFTUEButtonClick);

void AgreementUI::OnInitialize(bool isFirstLaunch) {
    if (isFirstLaunch) {
        // The panel is not touched here, so it keeps the state the scene gave it; its texts are
        // set 0.05 s later.
        StartRoutine(LocalizeAfterRealtime(LocalizeDelay));
        return;
    }
    HidePanel();
    // Unscaled: the signal comes even while the game's time stands still.
    StartRoutine(ReadyAfterRealtime(GlobalConstants::AnimationDuration02));
}

void AgreementUI::OnFTUEButtonClick(int choice) {
    // Stored before the signal, so a listener that reads the preference already finds the new
    // choice.
    engine::PlayerPrefs::SetInt(AcceptAdsKey, choice);
    OnReadyToLoadGame.Invoke();
    HidePanel();
    if (InitUI* init = _initUI.TryGet()) init->LoadGame();
    else engine::Log::Error("AgreementUI: no loading screen to show");
}

void AgreementUI::LocalizeFTUEWindow() {
    if (engine::Text* t = _header.TryGet()) t->SetText(engine::Localization::Get("FTUE_Header"));
    if (engine::Text* t = _description.TryGet()) t->SetText(engine::Localization::Get("FTUE_Description"));
    if (engine::Text* t = _acceptText.TryGet()) t->SetText(engine::Localization::Get("FTUE_Accept"));
}

void AgreementUI::HidePanel() {
    if (engine::GameObject* panel = _ftuePanel.TryGet()) panel->SetActive(false);
}

void AgreementUI::ReadyToLoad() {
    // The signal does not depend on the loading screen: with no InitUI bound, the scene change is
    // still asked for and only the error is logged.
    OnReadyToLoadGame.Invoke();
    if (InitUI* init = _initUI.TryGet()) init->LoadGame();
    else engine::Log::Error("AgreementUI: no loading screen to show");
}

engine::Routine AgreementUI::ReadyAfterRealtime(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    ReadyToLoad();
}

engine::Routine AgreementUI::LocalizeAfterRealtime(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    LocalizeFTUEWindow();
}

}  // namespace game
