/*
 * Shows the win screen after the base's delay once the mission-win event arrives. Initialize
 * builds the header, lines and total from the result, then asks the save whether a tutorial is
 * running to pick the button. Both continue buttons end in the same handler, so they differ only
 * in look and text.
 */
#include "game/interface/result/WinUI.h"

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/battle/MissionController.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(WinUI);

void WinUI::OnEnable() {
    FinishUI::OnEnable();
    MissionEndController::OnMissionWin.Add(this, &WinUI::OnMissionWin);
    if (engine::Button* b = _tutorialButton.TryGet()) b->onClick().AddListener(this, &FinishUI::OnHubButtonClicked);
}

void WinUI::OnDisable() {
    FinishUI::OnDisable();
    MissionEndController::OnMissionWin.Remove(this, &WinUI::OnMissionWin);
    if (engine::Button* b = _tutorialButton.TryGet()) b->onClick().RemoveListener(this, &FinishUI::OnHubButtonClicked);
}

void WinUI::OnMissionWin(const BattleStats&, const RewardResult& result) {
    // The result is copied into the callback, since the event's reference may be gone once the
    // delay has passed.
    ShowLater(engine::Action([this, result] { Show(result); }));
}

void WinUI::Initialize(const RewardResult& result) {
    SetText(_header, engine::Localization::Get("FinishUI_MissionComplete_Prefix") + " " + MissionController::CurrentMissionName +
                         " " + engine::Localization::Get("FinishUI_MissionComplete_Suffix"));
    // Added by hand because AddRewardLines leaves out the completion item and anything at 0; this
    // also puts it first and gives it its own prefab.
    AddLine(_missionRewardLinePrefab, RewardTypes::MissionCompletion, result.Get(RewardTypes::MissionCompletion));
    AddRewardLines(result);
    SetTotal(result.Get(RewardTypes::Currency));

    const SaveSystem* save = SaveSystem::Instance();
    // Without a save both flags are false, which leaves the ordinary hub button.
    const bool tutorial = save && save->IsTutorial();
    const bool battleTutorial = save && save->IsBattleTutorial();
    SetText(_tutorialButtonText,
            engine::Localization::Get(battleTutorial ? "FinishUI_TutorialNextButton" : "FinishUI_TutorialHubButton"));
    // The two conditions are opposites, so one continue button is requested and never both.
    SetShown(_tutorialButton, tutorial);
    SetShown(_hubButton, !tutorial);
    SetShown(_restartButton, false);
}

}  // namespace game
