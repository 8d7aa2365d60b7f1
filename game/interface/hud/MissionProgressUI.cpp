/*
 * Follows one win condition at a time and shows its name, count and fill on a panel that fades in
 * and out. Mission start picks the first condition, a win-condition update moves on to the first
 * incomplete one, and the followed condition's own progress event redraws text and bar in between.
 * _mission is both what gets drawn and the subscription to drop later, so it changes through
 * Follow and Unfollow. A delayed show checks whether the mission has ended meanwhile, and Show
 * itself checks the tutorial restriction and the build type.
 */
#include "game/interface/hud/MissionProgressUI.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/MissionNumberText.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(MissionProgressUI);

// A quotient such as 0/0 gives NaN, which compares false with the current fill in UpdateProgress
// and would be written straight to the bar.
float MissionProgressUI::SafeProgress(const MissionCondition& condition) {
    const float p = condition.Progress();
    if (std::isfinite(p)) return p;
    return condition.IsCompleted() ? 1.0f : 0.0f;
}

// Show and Hide change only the alpha, so the input settings made here stay in force. Each Add
// below needs its matching Remove in OnDisable.
void MissionProgressUI::OnEnable() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) {
        g->SetAlpha(0.0f);
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
    MissionController::OnInitializeMission.Add(this, &MissionProgressUI::InitializeMission);
    MissionController::OnUpdateWinConditions.Add(this, &MissionProgressUI::OnUpdateWinConditions);
    MissionController::OnMissionCompleted.Add(this, &MissionProgressUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &MissionProgressUI::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Add(this, &MissionProgressUI::OnLaunchTutorialStage);
}

// Unfollow comes along with the static events because the condition holds a subscription of its
// own. Killing both tweens keeps a fade or fill from running on after the panel is disabled.
void MissionProgressUI::OnDisable() {
    Unfollow();
    if (engine::Image* f = _missionFiller.TryGet()) engine::Tweens::KillTarget(static_cast<const engine::Object*>(f));
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    MissionController::OnInitializeMission.Remove(this, &MissionProgressUI::InitializeMission);
    MissionController::OnUpdateWinConditions.Remove(this, &MissionProgressUI::OnUpdateWinConditions);
    MissionController::OnMissionCompleted.Remove(this, &MissionProgressUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &MissionProgressUI::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Remove(this, &MissionProgressUI::OnLaunchTutorialStage);
}

// Clears the ended flag before the delay starts, so DelayedShow sees only an end that belongs to
// this mission. An empty condition list still goes through Follow, which drops the previous
// mission's condition.
void MissionProgressUI::InitializeMission(const MissionData&, const MissionController::Conditions& conditions) {
    _missionEnded = false;
    Follow(conditions.empty() ? nullptr : conditions.front().TryGet());
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action([this] { DelayedShow(); }), GlobalConstants::AnimationDuration02));
}

void MissionProgressUI::DelayedShow() {
    if (engine::Text* number = _missionNumberText.TryGet()) {
        // Without a save instance the number is built from 0 completed missions.
        const SaveSystem* save = SaveSystem::Instance();
        number->SetText(MissionNumberText(save ? save->Data().Missions.TotalMissionsCompleted : 0));
    }
    UpdateProgress();
    // A mission that ended within the delay keeps the panel hidden.
    if (!_missionEnded) Show();
}

void MissionProgressUI::OnUpdateWinConditions(const MissionController::Conditions& conditions) {
    MissionCondition* next = nullptr;
    for (const engine::Ref<MissionCondition>& c : conditions) {
        MissionCondition* condition = c.TryGet();
        // List order decides: with the first condition complete and the second and third open, the
        // second is followed. Dead references are skipped like completed ones.
        if (condition && !condition->IsCompleted()) {
            next = condition;
            break;
        }
    }
    if (!next) {
        Hide();
        return;
    }
    Follow(next);
    UpdateProgress();
}

// Unfollowing first keeps at most one subscription, even when the same condition is passed twice
// in a row; a null leaves nothing followed.
void MissionProgressUI::Follow(MissionCondition* condition) {
    Unfollow();
    if (!condition) return;
    _mission = engine::Ref<MissionCondition>(condition);
    condition->OnProgressChanged.Add(this, &MissionProgressUI::OnProgressChanged);
}

void MissionProgressUI::Unfollow() {
    if (MissionCondition* current = _mission.TryGet())
        current->OnProgressChanged.Remove(this, &MissionProgressUI::OnProgressChanged);
    _mission = {};
}

void MissionProgressUI::UpdateProgress() {
    const MissionCondition* condition = _mission.TryGet();
    if (engine::Text* text = _missionProgressText.TryGet()) {
        std::string line;
        if (condition) {
            line = condition->Name();
            // Both numbers are cut, not rounded: 3.7 of 10 reads "3/10". A condition without
            // progress shows its name alone.
            if (condition->HasProgress())
                line += ": " + std::to_string(static_cast<long long>(std::trunc(condition->Current()))) + "/" +
                        std::to_string(static_cast<long long>(std::trunc(condition->Total())));
        }
        text->SetText(line);
    }
    engine::Image* filler = _missionFiller.TryGet();
    if (!filler) return;
    // The old tween must stop before the fill is read and set, or it would overwrite a lower
    // value. From a fill of 0.3, progress 0.5 is animated while 0.1 is set at once, as is the 0
    // used when nothing is followed.
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(filler));
    const float p = condition ? SafeProgress(*condition) : 0.0f;
    // The bar never animates downward.
    if (p > filler->fillAmount())
        engine::DOFillAmount(filler, p, GlobalConstants::AnimationDuration02).SetEase(engine::Ease::Linear).SetUpdate(true);
    else
        filler->SetFillAmount(p);
}

void MissionProgressUI::OnMissionEnded() {
    // Set before hiding so that a DelayedShow still waiting leaves the panel hidden.
    _missionEnded = true;
    Hide();
}

void MissionProgressUI::Show() {
    if (_isTutorialRestriction) return;
    // Missing startup values do not block the panel; only a known creative build does.
    const Initializer::StartupValues* startup = Initializer::Instance();
    if (startup && startup->BuildType() == BuildTypes::Creative) return;
    engine::CanvasGroup* g = _canvasGroup.TryGet();
    if (!g) return;
    // Stops a fade-out in progress, which would otherwise pull the alpha the other way.
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    engine::DOFade(g, 1.0f, GlobalConstants::AnimationDuration02);
}

void MissionProgressUI::Hide() {
    engine::CanvasGroup* g = _canvasGroup.TryGet();
    if (!g) return;
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    engine::DOFade(g, 0.0f, GlobalConstants::AnimationDuration02);
}

void MissionProgressUI::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // Stored before the branch because Show reads this flag and returns early while it is set.
    _isTutorialRestriction = stage.IsRestricted(TutorialRestrictionTypes::MissionUI);
    if (_isTutorialRestriction)
        Hide();
    else
        Show();
}

}  // namespace game
