#pragma once
// Turns the game's events into analytics: named events with text parameters go to AppMetrica
// through the kit; tutorial steps and mission results also go to the game-analytics service as
// design events. Keeps the save record's analytics counters (starts, play time, mission rows)
// and, while it lives, answers the game's remote-configuration reads from that service.
//
// A boot object of the start-up scene, placed before SaveSystem: the start is counted from
// OnLoadSave, which only listeners already enabled hear.
#include <string>
#include <string_view>

#include "engine/core/AssetRef.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/foundation/HelicopterTypes.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"
#include "game/foundation/WeaponTypes.h"
#include "game/foundation/payments/IRemoteConfigSeam.h"
#include "game/foundation/scenes/SceneNames.h"

namespace game {

struct BattleStats;
struct MissionProgressSaveData;
struct SaveData;
class RewardResult;
class TutorialStageConfig;
class WeaponSettings;

class AnalyticsSystem final : public SingletonBehaviourDontDestroy<AnalyticsSystem>, public IRemoteConfigSeam {
public:
    static constexpr std::string_view LastVersionKey = "LastVersion";
    // Seconds until the version check, and the play-time step (seconds of game time).
    static constexpr int UpdateTimer = 5;

    // A mission's progress (0..1) in whole tens of percent: 0.57 gives 50, 1 gives 100; NaN
    // and values outside 0..1 give the nearest end.
    static int ProgressPercent(float progress);

    bool IsRemoteConfigReady() override;
    std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) override;

protected:
    void AfterInit() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartGameAnalytics();
    void CheckVersion();
    void AddPlaytime();
    void SendDesignEvent(const std::string& id);
    static void Log(const std::string& id);

    void OnCompleteTutorialStage(SceneNames scene, const TutorialStageConfig& stage, int index);
    void OnGameResult(const BattleStats& stats, MissionProgressSaveData& record);
    void OnBuyHelicopter(HelicopterTypes type);
    void OnUpgradeHelicopter(HelicopterTypes type, int level);
    void OnBuyWeapon(const engine::AssetRef<WeaponSettings>& weapon);
    void OnUpgradeWeapon(const engine::AssetRef<WeaponSettings>& weapon, int level);
    void OnStartReloading(WeaponTypes type);
    void OnLoadSave(SaveData& data);
    void OnMissionWin(const BattleStats& stats, const RewardResult& reward);
    void OnMissionLose(const BattleStats& stats, LoseReasonTypes reason, const RewardResult& reward);
};

}  // namespace game
