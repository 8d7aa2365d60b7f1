/*
 * Records wins and losses per mission in a bound save record and derives from them which mission
 * comes next. All state is static: the mission order, a pointer to the save data, and an index
 * from mission id to position in the save's list. Initialize binds them and Reset lets them go.
 * Lookups go through the index, which is checked against the list at each use and rebuilt when it
 * doesn't fit. Results are written to the record first and then announced with it.
 */
#include "game/battle/MissionsProgressService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/foundation/Saturating.h"

namespace game {

namespace {

constexpr size_t NotFound = static_cast<size_t>(-1);

}  // namespace

size_t MissionsProgressService::Find(const std::string& id) {
    if (!s_save) return NotFound;
    const auto valid = [&](size_t i) { return i < s_save->Missions.size() && s_save->Missions[i].MissionId == id; };
    // A cached position is trusted only if it lies within the list and the record there has the
    // right id. An unknown id therefore costs a full rebuild before NotFound is returned.
    if (auto it = s_missions.find(id); it != s_missions.end() && valid(it->second)) return it->second;
    // The list changed behind the index (records are only meant to be appended through here).
    Reindex();
    if (auto it = s_missions.find(id); it != s_missions.end() && valid(it->second)) return it->second;
    return NotFound;
}

void MissionsProgressService::Reindex() {
    s_missions.clear();
    if (!s_save) return;
    // If two records share an id, the later one wins.
    for (size_t i = 0; i < s_save->Missions.size(); ++i) s_missions[s_save->Missions[i].MissionId] = i;
}

void MissionsProgressService::Initialize(engine::AssetRef<MissionOrderConfig> config, MissionsProgressSaveData& save) {
    s_config = std::move(config);
    // Only the address is kept, so the save data must stay alive and in place until Reset or the
    // next Initialize.
    s_save = &save;
    Reindex();
}

void MissionsProgressService::Reset() {
    s_config.Reset();
    s_save = nullptr;
    s_missions.clear();
}

MissionProgressSaveData& MissionsProgressService::GetOrCreate(std::string_view missionId) {
    if (!s_save) {
        engine::Log::Error("MissionsProgressService: no save record is bound");
        // Without a save, callers still get a usable record, but the next such call overwrites it
        // and nothing written to it is kept.
        static MissionProgressSaveData scratch;
        scratch = MissionProgressSaveData(std::string(missionId));
        return scratch;
    }
    const std::string id(missionId);
    if (const size_t i = Find(id); i != NotFound) return s_save->Missions[i];
    // Appending can move the records in memory, so a reference returned by an earlier call
    // shouldn't be held across this one.
    s_save->Missions.emplace_back(id);
    s_missions[id] = s_save->Missions.size() - 1;
    return s_save->Missions.back();
}

bool MissionsProgressService::IsMissionCompleted(std::string_view missionId) {
    const size_t i = Find(std::string(missionId));
    return i != NotFound && s_save->Missions[i].CompletedOnce;
}

int MissionsProgressService::GetCompletedMissionsCount() { return s_save ? s_save->TotalMissionsCompleted : 0; }

MissionData MissionsProgressService::GetNextUncompletedMission() {
    if (!s_config) {
        engine::Log::Error("MissionsProgressService: no mission order is bound");
        return MissionData();
    }
    // Missions not yet completed come first, in play order and tutorials included. Once all are
    // done, the win total picks the repeat: with 2 tutorials, 3 regular missions and 5 wins, index
    // 5 gives the first regular mission in cycle 1.
    for (const auto& mission : s_config->OrderedMissions)
        if (mission && !IsMissionCompleted(mission->ID)) return MissionData(mission, 0);
    return s_config->GetMissionByIndex(GetCompletedMissionsCount());
}

bool MissionsProgressService::IsNextUncompletedMissionIsTutorial() {
    const MissionData next = GetNextUncompletedMission();
    return next.Mission && next.Mission->IsTutorial;
}

// Asking about a mission without a record creates one, unlike IsMissionCompleted, which only
// looks.
bool MissionsProgressService::IsMissionReplay(std::string_view missionId) { return GetOrCreate(missionId).CompletedOnce; }

void MissionsProgressService::RegisterWin(const BattleStats& stats) {
    MissionProgressSaveData& record = GetOrCreate(stats.MissionId);
    record.CompletedOnce = true;
    record.TimesCompleted = SaturatingAdd(record.TimesCompleted, 1);
    // A NaN statistic leaves the best values as they were.
    record.BestCompletionTime = std::min(record.BestCompletionTime, stats.BattleDuration);
    // The stored value must stay the first argument: min and max return the first one when a
    // comparison with NaN is false.
    record.BestHealthNormalized = std::max(record.BestHealthNormalized, stats.PlayerHealthNormalized);
    // Counts every win, replays included, so it can exceed the number of different missions
    // completed.
    if (s_save) s_save->TotalMissionsCompleted = SaturatingAdd(s_save->TotalMissionsCompleted, 1);
    OnGameResult.Invoke(stats, record);
}

void MissionsProgressService::RegisterLose(const BattleStats& stats) {
    MissionProgressSaveData& record = GetOrCreate(stats.MissionId);
    record.TimesFailed = SaturatingAdd(record.TimesFailed, 1);
    // The win total and the best values stay untouched by a loss.
    OnGameResult.Invoke(stats, record);
}

}  // namespace game
