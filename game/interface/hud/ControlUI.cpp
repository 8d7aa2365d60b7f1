/*
 * Shows and hides the on-screen sticks and their tutorial finger hints. Each tutorial stage that
 * launches decides afresh whether the aim stick is allowed and which hint is visible. Mission
 * results and stages arrive through events held only while the component is enabled.
 */
#include "game/interface/hud/ControlUI.h"

#include "engine/core/Registry.h"
#include "game/battle/MissionController.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(ControlUI);

void ControlUI::OnEnable() {
    MissionController::OnMissionCompleted.Add(this, &ControlUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &ControlUI::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Add(this, &ControlUI::OnLaunchTutorialStage);
}

// Mirrors OnEnable pair by pair; a listener left behind would still be called on a disabled or
// destroyed component.
void ControlUI::OnDisable() {
    MissionController::OnMissionCompleted.Remove(this, &ControlUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &ControlUI::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Remove(this, &ControlUI::OnLaunchTutorialStage);
}

void ControlUI::HideSticks() {
    if (engine::GameObject* g = _moveJoystick.TryGet()) g->SetActive(false);
    if (engine::GameObject* g = _aimJoystick.TryGet()) g->SetActive(false);
}

// A finger hint shows for its stick's stage when the stage wants one and binds this very finger.
void ControlUI::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // Set from each stage anew, so a stage without the manual-aim restriction brings the aim stick
    // back.
    _isTutorialRestriction = stage.IsRestricted(TutorialRestrictionTypes::ManualAim);
    if (engine::GameObject* g = _aimJoystick.TryGet()) g->SetActive(!_isTutorialRestriction);
    // Stays null when the stage wants no finger, which hides both hints, including one left from
    // an earlier stage.
    const engine::Transform* bound = stage.UseFingerUI ? SceneTutorialBindings::Get(stage.FingerUIButtonId) : nullptr;
    auto hint = [&stage, bound](const engine::Ref<engine::GameObject>& finger, TutorialActionTypes action) {
        engine::GameObject* g = finger.TryGet();
        if (!g) return;
        g->SetActive(stage.ExpectedAction == action && bound && bound == g->transform());
    };
    hint(_moveJoystickTutorialFinger, TutorialActionTypes::Move);
    hint(_manualAimTutorialFinger, TutorialActionTypes::ManualAim);
}

}  // namespace game
