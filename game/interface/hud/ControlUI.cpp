#include "game/interface/hud/ControlUI.h"

#include "engine/core/Registry.h"
#include "game/battle/MissionController.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(ControlUI);

void ControlUI::OnEnable() {
    MissionController::OnMissionCompleted.Add(this, &ControlUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &ControlUI::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Add(this, &ControlUI::OnLaunchTutorialStage);
}

void ControlUI::OnDisable() {
    MissionController::OnMissionCompleted.Remove(this, &ControlUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &ControlUI::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Remove(this, &ControlUI::OnLaunchTutorialStage);
}

void ControlUI::HideSticks() {
    if (engine::GameObject* g = _moveJoystick.TryGet()) g->SetActive(false);
    if (engine::GameObject* g = _aimJoystick.TryGet()) g->SetActive(false);
}

// The finger hints follow the stage's expected action, which the stage records do not carry
// yet; until they do, no hint shows.
void ControlUI::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    _isTutorialRestriction = stage.IsRestricted(TutorialRestrictionTypes::ManualAim);
    if (engine::GameObject* g = _aimJoystick.TryGet()) g->SetActive(!_isTutorialRestriction);
    if (engine::GameObject* g = _moveJoystickTutorialFinger.TryGet()) g->SetActive(false);
    if (engine::GameObject* g = _manualAimTutorialFinger.TryGet()) g->SetActive(false);
}

}  // namespace game
