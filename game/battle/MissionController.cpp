/*
 * Takes a mission from its start to a single win or loss. One frame after Start it asks the
 * progress service for the next mission, stores it in the members and statics, and publishes it.
 * From then on the conditions drive everything: their events arrive while the controller is
 * enabled, and one failure loses the mission, while a win takes every win condition. A shared
 * ended flag makes whichever outcome comes first final.
 */
#include "game/battle/MissionController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/battle/MissionsProgressService.h"

namespace game {

ENGINE_COMPONENT(MissionController);

namespace {

// Missing entries are left out, each reported; the rest keep their order.
void DropMissing(MissionController::Conditions& list, const char* which, const std::string& owner) {
    // Walking from the back keeps the indices still to be visited valid after an erase, and each
    // report names the position in the original list: with entries 1 and 3 missing, it reports 3,
    // then 1.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]) continue;
        engine::Log::Error(fmt::format("MissionController '{}': {} condition {} is missing, skipped", owner, which, i));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

void MissionController::Awake() {
    DropMissing(_winConditions, "win", name());
    DropMissing(_failConditions, "fail", name());
}

void MissionController::OnEnable() {
    for (const auto& c : _winConditions)
        if (MissionCondition* condition = c.TryGet()) condition->OnCompleted.Add(this, &MissionController::OnWinConditionCompleted);
    for (const auto& c : _failConditions)
        if (MissionCondition* condition = c.TryGet()) condition->OnFailed.Add(this, &MissionController::OnFailConditionFailed);
}

// Mirrors OnEnable entry by entry, so that enabling the controller again doesn't subscribe it
// twice.
void MissionController::OnDisable() {
    for (const auto& c : _winConditions)
        if (MissionCondition* condition = c.TryGet()) condition->OnCompleted.Remove(this, &MissionController::OnWinConditionCompleted);
    for (const auto& c : _failConditions)
        if (MissionCondition* condition = c.TryGet()) condition->OnFailed.Remove(this, &MissionController::OnFailConditionFailed);
}

void MissionController::Start() { StartRoutine(Initialize()); }

engine::Routine MissionController::Initialize() {
    // By the next frame every component of the scene has started: enemies have registered
    // and the helicopter has been loaded.
    co_await engine::NextFrame();
    MissionData mission = MissionsProgressService::GetNextUncompletedMission();
    if (!mission.Mission) {
        engine::Log::Error(fmt::format("MissionController '{}': no mission to play (no mission order bound)", name()));
        co_return;
    }
    // The member and the statics are filled before the event is raised, so its listeners can
    // already read them. On the early return above they keep their former values and no event is
    // raised.
    _mission = mission;
    CurrentMissionId = _mission.Mission->ID;
    CurrentMissionName = engine::Localization::Get(
        fmt::format("Mission_Name_{}", engine::EnumName(_mission.Mission->SceneName)));
    CurrentMissionCycle = _mission.Cycle;
    engine::Log::Info(fmt::format("mission {} cycle {} started", CurrentMissionId, CurrentMissionCycle));
    OnInitializeMission.Invoke(_mission, _winConditions);
}

void MissionController::OnWinConditionCompleted(MissionCondition& /*condition*/) {
    if (_isMissionEnded) return;
    OnUpdateWinConditions.Invoke(_winConditions);
    // An empty reference counts as unfinished and would hold back the win, which is why Awake
    // removes such entries.
    for (const auto& c : _winConditions)
        if (!c || !c->IsCompleted()) return;
    // Set before the event, so a condition that reports from inside a listener can't end the
    // mission a second time.
    _isMissionEnded = true;
    OnMissionCompleted.Invoke();
}

void MissionController::OnFailConditionFailed(MissionCondition& /*condition*/, LoseReasonTypes reason) {
    if (_isMissionEnded) return;
    _isMissionEnded = true;
    OnMissionFailed.Invoke(reason);
}

}  // namespace game
