#pragma once
// The HUD's mission panel: the mission number and the first win condition not yet complete,
// with its count and a bar. Hidden in the creative build, under a tutorial restriction and
// after the mission ends.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MissionController.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class MissionProgressUI final : public engine::Behaviour {
public:
    // The condition's progress; a non-finite one reads 1 when completed, else 0.
    static float SafeProgress(const MissionCondition& condition);

    MissionCondition* Followed() const { return _mission.TryGet(); }
    bool IsTutorialRestriction() const { return _isTutorialRestriction; }
    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_missionProgressText", _missionProgressText);
        v("_missionFiller", _missionFiller);
        v("_missionNumberText", _missionNumberText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitializeMission(const MissionData& data, const MissionController::Conditions& conditions);
    void OnUpdateWinConditions(const MissionController::Conditions& conditions);
    void OnMissionCompleted() { OnMissionEnded(); }
    void OnMissionFailed(LoseReasonTypes) { OnMissionEnded(); }
    void OnMissionEnded();
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnProgressChanged(float, float) { UpdateProgress(); }
    void Follow(MissionCondition* condition);
    void Unfollow();
    void DelayedShow();
    void UpdateProgress();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _missionProgressText;
    engine::Ref<engine::Image> _missionFiller;
    engine::Ref<engine::Text> _missionNumberText;
    engine::Ref<MissionCondition> _mission;
    bool _isTutorialRestriction = false;
    bool _missionEnded = false;
};

}  // namespace game
