/*
 * Runs the end of a mission on a single registered controller. The static ReportBattleStats finds
 * it and HandleBattleEnd does the rest in a fixed order: reward, progress, credit and save, then
 * the win or lose event. Without a save system the progress call and the events still happen, but
 * nothing is credited.
 */
#include "game/battle/rewards/MissionEndController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/rewards/RewardCalculator.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(MissionEndController);

void MissionEndController::Awake() {
    // The first controller to wake keeps the place; a later one stays unregistered, and its
    // destruction leaves the first in place.
    if (!s_instance) s_instance = engine::Ref<MissionEndController>(this);
}

void MissionEndController::OnDestroy() {
    if (s_instance.TryGet() == this) s_instance.Reset();
}

void MissionEndController::ReportBattleStats(const BattleStats& stats) {
    MissionEndController* controller = Instance();
    if (!controller) {
        engine::Log::Error("MissionEndController not found in scene");
        return;
    }
    controller->HandleBattleEnd(stats);
}

void MissionEndController::HandleBattleEnd(const BattleStats& stats) {
    _lastBattleStats.reset();
    _lastBattleStats.emplace(stats);
    if (_rewardDatabase) {
        // Has to run before RegisterWin: the calculation asks the progress service whether this is
        // a replay, and a first win must not already be on record.
        _lastRewardResult = RewardCalculator::Calculate(stats, *_rewardDatabase);
    } else {
        // Without a database only what needs no table counts.
        engine::Log::Error("MissionEndController: no reward database is set; only time and chest are rewarded");
        _lastRewardResult = RewardCalculator::Calculate(stats, RewardDatabase());
    }

    if (stats.IsWin) MissionsProgressService::RegisterWin(stats);
    else MissionsProgressService::RegisterLose(stats);

    SaveSystem* save = SaveSystem::Instance();
    if (!save) engine::Log::Error("MissionEndController: no save system; the reward is not credited");
    // Asked after the result is registered, so the answer takes this battle into account. The flag
    // is only ever set here, never cleared.
    if (save && !MissionsProgressService::IsNextUncompletedMissionIsTutorial())
        save->Data().Tutorial.IsBattleTutorialCompleted = true;
    const int total = _lastRewardResult.Total();
    if (save) {
        save->Resources().Add(CurrencyType::Soft, total);
        save->Save();
    }

    // The counter changes after the save and reaches the store with the next one.
    if (stats.IsWin) {
        if (save) save->Data().Missions.LoseCounter = 0;
        // Listeners get the controller's own copy, which outlasts the caller's record.
        OnMissionWin.Invoke(*_lastBattleStats, _lastRewardResult);
    } else {
        if (save) save->Data().Missions.LoseCounter = SaturatingAdd(save->Data().Missions.LoseCounter, 1);
        OnMissionLose.Invoke(*_lastBattleStats, stats.LoseReason, _lastRewardResult);
    }
}

}  // namespace game
