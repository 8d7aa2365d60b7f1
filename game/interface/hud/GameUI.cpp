/*
 * Switches the HUD canvas on and off in response to static events. A pause press travels through
 * OnPauseClick back to this object, which turns the canvas off; leaving the pause window turns it
 * on again, and either mission outcome turns it off. Handlers are attached in OnEnable and
 * detached in OnDisable, so the two lists must stay matched.
 */
#include "game/interface/hud/GameUI.h"

#include "engine/core/Registry.h"
#include "engine/device/Device.h"
#include "game/battle/MissionController.h"
#include "game/interface/PauseUI.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(GameUI);
ENGINE_METHOD(GameUI, OnPauseButtonPressed);

void GameUI::Start() {
    if (engine::Text* t = _appVersion.TryGet()) t->SetText("v. " + engine::Device::AppVersion());
}

void GameUI::OnEnable() {
    OnPauseClick.Add(this, &GameUI::OnPause);
    PauseUI::OnExitPauseUI.Add(this, &GameUI::OnExitPause);
    MissionController::OnMissionCompleted.Add(this, &GameUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &GameUI::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Add(this, &GameUI::OnLaunchTutorialStage);
}

void GameUI::OnDisable() {
    OnPauseClick.Remove(this, &GameUI::OnPause);
    PauseUI::OnExitPauseUI.Remove(this, &GameUI::OnExitPause);
    MissionController::OnMissionCompleted.Remove(this, &GameUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &GameUI::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Remove(this, &GameUI::OnLaunchTutorialStage);
}

void GameUI::SetCanvas(bool on) {
    if (engine::Canvas* c = _gameUICanvas.TryGet()) c->SetEnabled(on);
}

// Any stage removes the pause button, whatever its restrictions, since the config is ignored. This
// class does not bring the button back.
void GameUI::OnLaunchTutorialStage(const TutorialStageConfig&) {
    if (engine::GameObject* b = _pauseButton.TryGet()) b->SetActive(false);
}

}  // namespace game
