#pragma once
// Which missions were won, how often each was won and lost, and which mission comes next.
//
// The next mission is the first of the order that was never won; once all were won, the
// regular missions repeat in numbered cycles chosen by the total win count. The service works
// on the save record's mission section in place (the save system binds it at start-up and
// writes it); it never writes the store itself.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "game/battle/BattleStats.h"
#include "game/battle/MissionData.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/foundation/save/MissionProgressSaveData.h"
#include "game/foundation/save/MissionsProgressSaveData.h"

namespace game {

class MissionsProgressService {
public:
    MissionsProgressService() = delete;

    // A win or a loss was registered (the stats and the mission's record).
    static inline engine::Event<const BattleStats&, MissionProgressSaveData&> OnGameResult;

    // Binds the order and the record's mission section (which must outlive the binding) and
    // indexes its records by id; a later record with the same id wins the index.
    static void Initialize(engine::AssetRef<MissionOrderConfig> config, MissionsProgressSaveData& save);
    // Forgets both; every query then answers as for an empty record and no order.
    static void Reset();
    static bool IsBoundTo(const MissionsProgressSaveData& save) { return s_save == &save; }
    static const engine::AssetRef<MissionOrderConfig>& Config() { return s_config; }

    // The mission's record, created (and appended to the save) when missing. The reference
    // stays valid while the save record is bound (creating other records does not move it). Logs an error and answers a scratch record
    // when no save is bound.
    static MissionProgressSaveData& GetOrCreate(std::string_view missionId);
    static bool IsMissionCompleted(std::string_view missionId);
    static int GetCompletedMissionsCount();

    // No mission (a null Mission, with a logged error) when no order is bound.
    static MissionData GetNextUncompletedMission();
    static bool IsNextUncompletedMissionIsTutorial();
    // Whether the mission was won before; asking creates its record.
    static bool IsMissionReplay(std::string_view missionId);

    static void RegisterWin(const BattleStats& stats);
    static void RegisterLose(const BattleStats& stats);

private:
    static size_t Find(const std::string& id);
    static void Reindex();

    static inline engine::AssetRef<MissionOrderConfig> s_config;
    static inline MissionsProgressSaveData* s_save = nullptr;
    // Mission id -> position in s_save->Missions.
    static inline std::unordered_map<std::string, size_t> s_missions;
};

}  // namespace game
