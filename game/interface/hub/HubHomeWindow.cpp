/*
 * Fills the Home tab's texts once in Start and handles the Play press. A press goes out first as
 * OnPlayButtonClicked, then to the tutorial and the ads, and after that the save is changed and
 * written. The button's listener lasts from OnEnable to OnDisable, while the tutorial subscription
 * made in Awake decides for each launched stage whether the button is shown.
 */
#include "game/interface/hub/HubHomeWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/MissionNumberText.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HubHomeWindow);

void HubHomeWindow::Awake() {
    // This override replaces the base method, so the base class's own set-up runs only through
    // this call.
    HubCategoryWindow::Awake();
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HubHomeWindow::OnLaunchTutorialStage);
}

void HubHomeWindow::Start() {
    if (engine::Text* t = _playButtonText.TryGet()) t->SetText(engine::Localization::Get("Hub_PlayButton"));
    if (engine::Text* t = _missionNumberText.TryGet()) {
        const SaveSystem* save = SaveSystem::Instance();
        t->SetText(MissionNumberText(save ? save->Data().Missions.TotalMissionsCompleted : 0));
    }
}

void HubHomeWindow::OnEnable() {
    if (engine::Button* b = _playButton.TryGet()) b->onClick().AddListener(this, &HubHomeWindow::OnPlayButtonClick);
}

void HubHomeWindow::OnDisable() {
    if (engine::Button* b = _playButton.TryGet()) b->onClick().RemoveListener(this, &HubHomeWindow::OnPlayButtonClick);
}

void HubHomeWindow::OnPlayButtonClick() {
    OnPlayButtonClicked.Invoke();
    TutorialEvents::RaiseTapToPlayClicked();
    // The tab-switch placement, as the ads policy expects from the hub.
    IInterstitialAdsSeam::Request(InterstitialPlacementTypes::OnSwitchHubCategory, 0.0f);
    if (SaveSystem* save = SaveSystem::Instance()) {
        // Both fields are set before Save() so that one write covers them.
        save->Data().Missions.LoseCounter = 0;
        save->Data().Tutorial.IsHubTutorialCompleted = true;
        save->Save();
    }
    PressFeedback();
}

void HubHomeWindow::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // Set both ways: a later stage without the restriction brings the button back.
    if (engine::Button* b = _playButton.TryGet()) b->gameObject()->SetActive(!stage.IsRestricted(TutorialRestrictionTypes::HubPlayButton));
}

}  // namespace game
