/*
 * Hooks static events of tutorial, missions, hub, weapons and save while enabled, and turns each
 * into a sent event, a change to the save record, or both. Handlers build an item or id text first
 * and pass it to the small send helpers, so the choice of service sits in those helpers. Start
 * adds three game-time timers: service start-up, the version check and the play-time step. The
 * service handle is fetched again at each use and the save system is looked up when a handler
 * needs it, so either may be absent without stopping the other work. AfterInit offers this object
 * as the remote-configuration source and OnDestroy withdraws it.
 */
#include "game/foundation/analytics/AnalyticsSystem.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Resources.h"
#include "engine/device/Device.h"
#include "engine/math/Mathf.h"
#include "engine/store/PreferenceStore.h"
#include "game/battle/BattleStats.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/RewardResult.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/analytics/GameAnalyticsSettings.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubHelicopterHolder.h"
#include "game/interface/hub/HubHelicopterWeaponHolder.h"
#include "game/interface/tutorial/TutorialController.h"
#include "kit/Analytics.h"
#include "services/gameanalytics/IGameAnalyticsSdk.h"

namespace game {

ENGINE_COMPONENT(AnalyticsSystem);

namespace {

constexpr const char* LogColor = "#ebae34";

// Parameter values are texts, whatever they count.
void SendAppMetrica(const std::string& name, const quorvel::AnalyticsParameters& parameters) {
    quorvel::Analytics::SendEvent(quorvel::AnalyticsProviderType::AppMetrica, name, parameters);
}

std::string HelicopterItem(HelicopterTypes type, int number) {
    return fmt::format("Helicopter_{}_{}", number, engine::EnumName(type));
}

// The weapon's settings are required; a missing one is logged and sends nothing.
bool WeaponItem(const engine::AssetRef<WeaponSettings>& weapon, std::string& item) {
    // The handle may point to nothing, so the pointer is tested before Type and Model are read. On
    // false, item is left as it was and the caller must not send it.
    const WeaponSettings* settings = weapon.TryGet();
    if (!settings) {
        engine::Log::Error("AnalyticsSystem: a shop event without weapon settings is not sent");
        return false;
    }
    // Models are numbered from 0 in the data but from 1 in events: a Rocket with Model 0 becomes
    // "Weapon_Rocket_1".
    item = fmt::format("Weapon_{}_{}", engine::EnumName(settings->Type), settings->Model + 1);
    return true;
}

void SendShop(const std::string& item, const char* action) {
    SendAppMetrica("Shop", {{"Item", item}, {"Action", std::string(action)}});
}

// Level is sent one higher than the value passed in, so level 0 is reported as "1". The overload
// without a level leaves the parameter out altogether.
void SendShop(const std::string& item, const char* action, int level) {
    SendAppMetrica("Shop", {{"Item", item}, {"Action", std::string(action)}, {"Level", std::to_string(level + 1)}});
}

// A row of the live record; nothing is sent.
void AddMissionRow(const BattleStats& stats, const RewardResult& reward) {
    // Without a save system the row is dropped silently. Only the Currency part of the reward goes
    // into the row; other reward types are not kept here.
    if (SaveSystem* save = SaveSystem::Instance())
        save->Data().Analytics.AddMissionData(stats.MissionId, engine::Mathf::SafeToInt(stats.BattleDuration),
                                              reward.Get(RewardTypes::Currency));
}

}  // namespace

int AnalyticsSystem::ProgressPercent(float progress) {
    // NaN fails every comparison: it takes the lower end, as nothing was done.
    const float clamped = progress >= 0.0f ? std::min(progress, 1.0f) : 0.0f;
    // Rounds down, never up, so only a full 1 reports 100: 0.99 becomes 9.9, then 9, then 90. The
    // clamp above must come first, as it keeps NaN and infinities away from the conversion to int.
    return engine::Mathf::FloorToInt(clamped * 100.0f / 10.0f) * 10;
}

// Reached only by the registered instance, because a duplicate leaves Awake before this hook. That
// keeps a second copy from replacing the current remote-configuration source.
void AnalyticsSystem::AfterInit() {
    DetachToTopLevel();
    SingletonBehaviourDontDestroy<AnalyticsSystem>::AfterInit();
    IRemoteConfigSeam::SetCurrent(this);
}

// The comparison matters: if another source has been set since, it stays in place. Without any
// clearing, readers would keep a pointer to a destroyed object.
void AnalyticsSystem::OnDestroy() {
    if (IRemoteConfigSeam::Current() == this) IRemoteConfigSeam::SetCurrent(nullptr);
}

// Every Add here has its Remove in OnDisable with the same owner and method. A new event needs
// both lines, or the handler stays subscribed after the object is disabled.
void AnalyticsSystem::OnEnable() {
    TutorialController::OnCompleteTutorialStage.Add(this, &AnalyticsSystem::OnCompleteTutorialStage);
    MissionsProgressService::OnGameResult.Add(this, &AnalyticsSystem::OnGameResult);
    HubHelicopterHolder::OnBuyHelicopter.Add(this, &AnalyticsSystem::OnBuyHelicopter);
    HubHelicopterHolder::OnUpgradeHelicopter.Add(this, &AnalyticsSystem::OnUpgradeHelicopter);
    HubHelicopterHolder::OnBuyWeapon.Add(this, &AnalyticsSystem::OnBuyWeapon);
    HubHelicopterWeaponHolder::OnUpgradeWeapon.Add(this, &AnalyticsSystem::OnUpgradeWeapon);
    Weapon::OnStartReloading.Add(this, &AnalyticsSystem::OnStartReloading);
    SaveSystem::OnLoadSave.Add(this, &AnalyticsSystem::OnLoadSave);
    MissionEndController::OnMissionWin.Add(this, &AnalyticsSystem::OnMissionWin);
    MissionEndController::OnMissionLose.Add(this, &AnalyticsSystem::OnMissionLose);
}

void AnalyticsSystem::OnDisable() {
    TutorialController::OnCompleteTutorialStage.Remove(this, &AnalyticsSystem::OnCompleteTutorialStage);
    MissionsProgressService::OnGameResult.Remove(this, &AnalyticsSystem::OnGameResult);
    HubHelicopterHolder::OnBuyHelicopter.Remove(this, &AnalyticsSystem::OnBuyHelicopter);
    HubHelicopterHolder::OnUpgradeHelicopter.Remove(this, &AnalyticsSystem::OnUpgradeHelicopter);
    HubHelicopterHolder::OnBuyWeapon.Remove(this, &AnalyticsSystem::OnBuyWeapon);
    HubHelicopterWeaponHolder::OnUpgradeWeapon.Remove(this, &AnalyticsSystem::OnUpgradeWeapon);
    Weapon::OnStartReloading.Remove(this, &AnalyticsSystem::OnStartReloading);
    SaveSystem::OnLoadSave.Remove(this, &AnalyticsSystem::OnLoadSave);
    MissionEndController::OnMissionWin.Remove(this, &AnalyticsSystem::OnMissionWin);
    MissionEndController::OnMissionLose.Remove(this, &AnalyticsSystem::OnMissionLose);
}

void AnalyticsSystem::Start() {
    // All on game time: a paused game neither starts these late nor counts play time.
    Invoke([this] { StartGameAnalytics(); }, Initializer::InitializeGA);
    // Runs once, not repeatedly; the version cannot change while the application is running.
    Invoke([this] { CheckVersion(); }, static_cast<float>(UpdateTimer));
    // Delay and period are both the amount AddPlaytime credits, so the three must stay equal.
    // After 12 seconds of game time two steps have run and 10 seconds are counted; an unfinished
    // step is not credited.
    InvokeRepeating([this] { AddPlaytime(); }, static_cast<float>(UpdateTimer), static_cast<float>(UpdateTimer));
}

void AnalyticsSystem::StartGameAnalytics() {
    const std::shared_ptr<services::IGameAnalyticsSdk> sdk = services::GameAnalyticsSdk::Current();
    if (!sdk) return;  // no service on this device
    const engine::AssetRef<GameAnalyticsSettings> settings = engine::Resources::Load<GameAnalyticsSettings>(GameAnalyticsSettings::AssetName);
    if (!settings) {
        engine::Log::Errorf("AnalyticsSystem: the settings \"{}\" could not be loaded; the game-analytics service is not started",
                            GameAnalyticsSettings::AssetName);
        return;
    }
    // Any platform other than iOS takes the Android pair. Game key and secret key must come from
    // the same platform, so both use this one flag.
    const bool ios = engine::Device::GetPlatform() == engine::Platform::IOS;
    services::GameAnalyticsConfig config;
    config.GameKey = ios ? settings->IosGameKey : settings->AndroidGameKey;
    config.SecretKey = ios ? settings->IosSecretKey : settings->AndroidSecretKey;
    config.Build = settings->Build.empty() ? engine::Device::AppVersion() : settings->Build;
    sdk->Initialize(config);
}

void AnalyticsSystem::CheckVersion() {
    const std::string version = engine::Device::AppVersion();
    // The key test makes a first run store its version too. When the stored text already matches,
    // nothing is written.
    if (!engine::PlayerPrefs::HasKey(LastVersionKey) || engine::PlayerPrefs::GetString(LastVersionKey) != version)
        engine::PlayerPrefs::SetString(LastVersionKey, version);
}

void AnalyticsSystem::AddPlaytime() {
    if (SaveSystem* save = SaveSystem::Instance()) {
        // Taken by reference so the sum lands in the live record itself; nothing is written to
        // storage here. At the int maximum further steps leave the value unchanged.
        int& playtime = save->Data().Analytics.Playtime;
        playtime = SaturatingAdd(playtime, UpdateTimer);
    }
}

// Also false when the device has no service, so a caller that waits for true needs a way out of
// its own.
bool AnalyticsSystem::IsRemoteConfigReady() {
    const auto sdk = services::GameAnalyticsSdk::Current();
    return sdk && sdk->IsRemoteConfigsReady();
}

// Does not ask whether the configuration is ready. With no service the default comes back
// unchanged; otherwise the service receives both key and default and decides the answer.
std::string AnalyticsSystem::GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) {
    const auto sdk = services::GameAnalyticsSdk::Current();
    if (!sdk) return std::string(defaultValue);
    return sdk->GetRemoteConfigsValueAsString(std::string(key), std::string(defaultValue));
}

void AnalyticsSystem::SendDesignEvent(const std::string& id) {
    // The value is a constant 1, so the id carries all the information. Without a service the
    // event is dropped, not queued.
    if (const auto sdk = services::GameAnalyticsSdk::Current()) sdk->NewDesignEvent(id, 1.0f);
}

void AnalyticsSystem::Log(const std::string& id) {
    engine::Log::Info(fmt::format("<color={}>Analytic: {}</color>", LogColor, id));
}

void AnalyticsSystem::OnCompleteTutorialStage(SceneNames scene, const TutorialStageConfig& stage, int index) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save) {
        // Without the record a step could be sent again on every restart.
        engine::Log::Error("AnalyticsSystem: no save system; the tutorial step is not sent");
        return;
    }
    const std::string sceneName(engine::EnumName(scene));
    // Index and stage code together name the step: index 3 with code 7 gives "3_7", and the id
    // then ends in "Step_3_7".
    const std::string step = fmt::format("{}_{}", index, stage.TutorialStageCode);
    const std::string id = fmt::format("Tutorial:{}:Step_{}", sceneName, step);
    // Registration comes before the log and both sends, so an id that is refused here reaches
    // neither service. The id holds scene, index and code; changing its format makes steps already
    // in players' records count as new.
    if (!save->Data().Analytics.TryToRegisterTutorialEvent(id)) return;
    Log(id);
    SendDesignEvent(id);
    SendAppMetrica("Tutorial", {{"Scene", sceneName}, {"Step", step}});
}

void AnalyticsSystem::OnGameResult(const BattleStats& stats, MissionProgressSaveData& record) {
    const int tries = record.TotalTries();
    // Mission 5 in cycle 2, lost on try 3, reads "Missions:ID_5:Cycle_2:Try_3:Lose". The id tells
    // only win or loss; the reason and the percentage go to AppMetrica alone.
    const std::string id = fmt::format("Missions:ID_{}:Cycle_{}:Try_{}:{}", stats.MissionId, stats.CycleNumber, tries,
                                       stats.IsWin ? "Win" : "Lose");
    quorvel::AnalyticsParameters parameters{
        {"ID", stats.MissionId}, {"Cycle", std::to_string(stats.CycleNumber)}, {"Try", std::to_string(tries)}};
    if (stats.IsWin) {
        parameters["Result"] = std::string("Win");
    } else {
        // A reason other than these two leaves Result out, while Percent is still sent. A win
        // carries Result but no Percent.
        if (stats.LoseReason == LoseReasonTypes::EmptyHealth) parameters["Result"] = std::string("Lose_Health");
        else if (stats.LoseReason == LoseReasonTypes::EmptyFuel) parameters["Result"] = std::string("Lose_Fuel");
        parameters["Percent"] = std::to_string(ProgressPercent(stats.ProgressPercent));
    }
    SendAppMetrica("Missions", parameters);
    SendDesignEvent(id);
    Log(id);
}

void AnalyticsSystem::OnBuyHelicopter(HelicopterTypes type) { SendShop(HelicopterItem(type, static_cast<int>(type)), "Buy"); }

void AnalyticsSystem::OnUpgradeHelicopter(HelicopterTypes type, int level) {
    SendShop(HelicopterItem(type, static_cast<int>(type) + 1), "Upgrade", level);
}

void AnalyticsSystem::OnBuyWeapon(const engine::AssetRef<WeaponSettings>& weapon) {
    std::string item;
    if (WeaponItem(weapon, item)) SendShop(item, "Buy");
}

void AnalyticsSystem::OnUpgradeWeapon(const engine::AssetRef<WeaponSettings>& weapon, int level) {
    std::string item;
    if (WeaponItem(weapon, item)) SendShop(item, "Upgrade", level);
}

// Reports the weapon's type only, without its model number, unlike the shop items.
void AnalyticsSystem::OnStartReloading(WeaponTypes type) {
    SendAppMetrica("Reload", {{"Weapon", fmt::format("Weapon_{}", engine::EnumName(type))}});
}

void AnalyticsSystem::OnLoadSave(SaveData& data) {
    // Works on the record handed over by the event, not on a lookup of the save system, so it
    // counts in exactly the record that was loaded.
    data.Analytics.SessionCount = SaturatingAdd(data.Analytics.SessionCount, 1);
}

// Only stores a row in the record; the event for the same result is sent by OnGameResult. Wins and
// losses share one row form, which is why the lose reason is ignored below.
void AnalyticsSystem::OnMissionWin(const BattleStats& stats, const RewardResult& reward) { AddMissionRow(stats, reward); }

void AnalyticsSystem::OnMissionLose(const BattleStats& stats, LoseReasonTypes /*reason*/, const RewardResult& reward) {
    AddMissionRow(stats, reward);
}

}  // namespace game
