// The game's analytics events as they reach events.jsonl through the simulated SDKs: tutorial
// steps once per save record, mission results with their design ids and percent, the shop and
// reload events, the play-time counter on game time, the mission rows, and the remote values
// the game reads through the analytics system.
#include "game/foundation/analytics/AnalyticsSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PreferenceStore.h"
#include "game/battle/BattleStats.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/RewardResult.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubHelicopterHolder.h"
#include "game/interface/hub/HubHelicopterWeaponHolder.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialStageConfig.h"
#include "kit/Analytics.h"
#include "kit/Save.h"
#include "services/EventsLog.h"
#include "services/SimulatedInternet.h"
#include "services/analytics/SimulatedAppAnalyticsSdk.h"
#include "services/gameanalytics/SimulatedGameAnalyticsSdk.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempDataFolder.h"

namespace {

using game::AnalyticsSystem;
using Json = nlohmann::ordered_json;

// "Yookassa" is "0" here while the remote-value test passes "1" as its default, so a fetched value
// and a fallback can be told apart. The 1.0 s latency leaves a stretch after Boot in which the
// values have not arrived yet.
services::SimulatedGameAnalyticsConfig RemoteValues() {
    services::SimulatedGameAnalyticsConfig c;
    c.remoteConfigLatency = 1.0;
    c.remoteConfigs = {{"Yookassa", "0"}};
    return c;
}

// Both simulated SDKs write to one events log inside a temporary folder, and tests read that file
// back through Lines, Events and DesignIds. A test calls Boot first, raises the game's static
// events or steps time, then compares what was written. Much of the setup goes through static
// setters, so the destructor undoes it by hand.
class AnalyticsSystemTest : public heli::test::EngineTest {
protected:
    AnalyticsSystemTest() {
        // Only a pointer to the member is handed over, so the destructor has to pass nullptr again
        // before the member is gone.
        engine::Device::Use(&device);
        // Nothing leaves the machine: every outside request fails at once.
        auto internet = std::make_shared<services::SimulatedInternet>();
        internet->SetOnline(false);
        rt().System<engine::HttpClient>().SetTransport(internet);
        // Both keys contain MARKER so that a test can search the whole log for that word and show
        // that neither key was written out. The settings name no build, which is the case where
        // the application's version is expected in its place.
        assets.Write("resources/GameAnalyticsSettings.json", R"({"type": "GameAnalyticsSettings", "fields": {
            "AndroidGameKey": "MARKER-GAME-KEY", "AndroidSecretKey": "MARKER-SECRET-KEY"}})");
        services::AppAnalyticsSdk::Use(appAnalytics);
        services::GameAnalyticsSdk::Use(gameAnalytics);
        quorvel::Save::SetImplementation(nullptr);
        quorvel::AnalyticsSettings settings;
        // Emptied before Initialize, so the settings passed in carry no address for a currency
        // rate.
        settings.UsdRateUris.clear();
        quorvel::Analytics::Initialize(settings);
        // The singletons are static and may still be registered from an earlier test in the same
        // process, so they are cleared before Boot as well as at the end.
        ClearRegistrations();
    }
    // The body runs before the members are destroyed, so the game's singletons go first, then the
    // SDKs and the device they were given. The time scale is restored here because the play-time
    // test sets it to 0, and a failed ASSERT would leave that test before its own last lines.
    ~AnalyticsSystemTest() override {
        ClearRegistrations();
        quorvel::Analytics::Reset();
        services::GameAnalyticsSdk::Use(nullptr);
        services::AppAnalyticsSdk::Use(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Device::Use(nullptr);
    }
    static void ClearRegistrations() {
        game::MissionsProgressService::Reset();
        game::SaveSystem::ClearInstance();
        AnalyticsSystem::ClearInstance();
    }

    // The two boot objects in the start-up scene's order: analytics first.
    void Boot() {
        // The save system's announcement is what counts the session start, so the analytics
        // component has to exist before the save system comes up. Swapping these two lines would
        // put the SessionCount check at risk.
        engine::GameObject::Create("AnalyticsSystem")->AddComponent<AnalyticsSystem>();
        engine::GameObject::Create("SaveSystem")->AddComponent<game::SaveSystem>();
        Step();
    }
    // Call only after Boot: the instance is dereferenced without a check, and the constructor has
    // cleared it.
    game::SaveData& Record() { return game::SaveSystem::Instance()->Data(); }

    // Reads the file from the start on every call, so the result is a snapshot of that moment. A
    // file that does not exist yet gives an empty list, and a line that is not valid JSON throws
    // and fails the test.
    std::vector<Json> Lines() {
        std::vector<Json> lines;
        std::ifstream in(data / "events.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    // The raw text serves two purposes: it is printed when a size check fails, and it is searched
    // for words that must not occur anywhere in the log.
    std::string Text() {
        std::ifstream in(data / "events.jsonl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The parameters of every AppMetrica event of that name, in order.
    std::vector<Json> Events(const std::string& name) {
        std::vector<Json> found;
        // The sdk key has to be present in each line, since operator[] on a const object does not
        // add a missing one. The name is read with value(), because a line without a name is
        // legitimate and simply does not match.
        for (const Json& l : Lines())
            if (l["sdk"] == "app_analytics" && l.value("name", "") == name) found.push_back(l["parameters"]);
        return found;
    }
    std::vector<std::string> DesignIds() {
        std::vector<std::string> ids;
        // Keeps file order, so back() is the id of the latest design event. Other calls of the
        // same SDK, such as initialize, are passed over by the check on call.
        for (const Json& l : Lines())
            if (l["sdk"] == "game_analytics" && l.value("call", "") == "new_design_event") ids.push_back(l["event_id"]);
        return ids;
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // log takes its path, and the log before the two SDKs that share it.
    heli::test::TempDataFolder data{"analytics-system"};
    heli::test::TempAssetRoot assets{"analytics-assets"};
    engine::FakeDevice device;
    // One log for both SDKs puts their lines in a single file, which is why the readers filter by
    // the sdk key.
    std::shared_ptr<services::EventsLog> events = std::make_shared<services::EventsLog>(data / "events.jsonl");
    std::shared_ptr<services::SimulatedAppAnalyticsSdk> appAnalytics = std::make_shared<services::SimulatedAppAnalyticsSdk>(events);
    std::shared_ptr<services::SimulatedGameAnalyticsSdk> gameAnalytics =
        services::SimulatedGameAnalyticsSdk::Create(RemoteValues(), events);
};

TEST_F(AnalyticsSystemTest, ATutorialStepIsSentOncePerSaveRecord) {
    Boot();
    auto stage = engine::MakeAsset<game::TutorialStageConfig>();
    stage->TutorialStageCode = "Tutorial_01_Move";
    // Completed, then completed again after a restart of the scene.
    game::TutorialController::OnCompleteTutorialStage.Invoke(game::SceneNames::Tutorial_01, *stage, 0);
    // Same scene, same stage code and same index as the call before, so this one must add nothing.
    game::TutorialController::OnCompleteTutorialStage.Invoke(game::SceneNames::Tutorial_01, *stage, 0);
    // Another index is another step.
    game::TutorialController::OnCompleteTutorialStage.Invoke(game::SceneNames::Tutorial_01, *stage, 1);

    // Three calls, two events: the repeated index 0 is dropped and index 1 goes through.
    const auto tutorial = Events("Tutorial");
    ASSERT_EQ(tutorial.size(), 2u) << Text();
    // The step is the index, an underscore and the stage code: 0 and Tutorial_01_Move give
    // 0_Tutorial_01_Move. Objects of ordered_json compare as sequences of pairs, so the order of
    // the keys is checked along with their values.
    EXPECT_EQ(tutorial[0], Json::parse(R"({"Scene": "Tutorial_01", "Step": "0_Tutorial_01_Move"})"));
    EXPECT_EQ(tutorial[1]["Step"], "1_Tutorial_01_Move");
    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"Tutorial:Tutorial_01:Step_0_Tutorial_01_Move",
                                                     "Tutorial:Tutorial_01:Step_1_Tutorial_01_Move"}));
    // The save record holds one entry for each distinct step, two here, and so shows that the
    // repeat was not registered again.
    EXPECT_EQ(Record().Analytics.TutorialEventsRegistered.size(), 2u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "<color=#ebae34>Analytic: Tutorial:Tutorial_01:Step_0_Tutorial_01_Move</color>"));
}

struct MissionRow {
    const char* name;
    bool win;
    game::LoseReasonTypes reason;
    float progress;
    int cycle;
    int earlierTries;  // losses registered before this result
    const char* designId;
    const char* parameters;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
[[maybe_unused]] static void PrintTo(const MissionRow& r, std::ostream* os) { *os << r.name; }

// The fixture is a plain one without parameters, so the parameter interface comes in as a second
// base.
class MissionResults : public AnalyticsSystemTest, public ::testing::WithParamInterface<MissionRow> {};

TEST_P(MissionResults, SendTheMissionsEventAndTheDesignIdOfTheTry) {
    const MissionRow& row = GetParam();
    Boot();
    game::BattleStats stats;
    stats.MissionId = "Mission_004";
    stats.CycleNumber = row.cycle;
    // The earlier losses share one fixed reason. The row's own reason is set only after the loop,
    // so a result that still carried the old one would show up in a fuel row.
    stats.LoseReason = game::LoseReasonTypes::EmptyHealth;
    // Each loss raises the try number for this mission and cycle: two of them make the result that
    // follows Try_3.
    for (int i = 0; i < row.earlierTries; ++i) game::MissionsProgressService::RegisterLose(stats);
    stats.IsWin = row.win;
    stats.LoseReason = row.reason;
    stats.ProgressPercent = row.progress;
    if (row.win) game::MissionsProgressService::RegisterWin(stats);
    else game::MissionsProgressService::RegisterLose(stats);

    const auto missions = Events("Missions");
    // Every earlier loss sends an event of its own, so the row's result is the last of
    // earlierTries + 1. ASSERT keeps back() below from being called on an empty list.
    ASSERT_EQ(missions.size(), static_cast<size_t>(row.earlierTries + 1)) << Text();
    EXPECT_EQ(missions.back(), Json::parse(row.parameters));
    ASSERT_FALSE(DesignIds().empty());
    EXPECT_EQ(DesignIds().back(), row.designId);
}

// Stands for a value that was never measured, used for a mission's progress here and for a
// battle's duration further down.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The reason for a loss appears only in Result, as Lose_Fuel or Lose_Health, while the design id
// just says Lose. Percent falls to its ten, so 0.57 gives 50; NaN gives 0 and 1.7 is held at 100.
// A win carries no Percent at all.
INSTANTIATE_TEST_SUITE_P(
    Table, MissionResults,
    ::testing::Values(
        MissionRow{"loss by fuel at 34 percent", false, game::LoseReasonTypes::EmptyFuel, 0.34f, 0, 0,
                   "Missions:ID_Mission_004:Cycle_0:Try_1:Lose",
                   R"({"ID": "Mission_004", "Cycle": "0", "Try": "1", "Result": "Lose_Fuel", "Percent": "30"})"},
        MissionRow{"loss by health at 57 percent", false, game::LoseReasonTypes::EmptyHealth, 0.57f, 2, 1,
                   "Missions:ID_Mission_004:Cycle_2:Try_2:Lose",
                   R"({"ID": "Mission_004", "Cycle": "2", "Try": "2", "Result": "Lose_Health", "Percent": "50"})"},
        MissionRow{"loss with all goals done", false, game::LoseReasonTypes::EmptyFuel, 1.0f, 0, 0,
                   "Missions:ID_Mission_004:Cycle_0:Try_1:Lose",
                   R"({"ID": "Mission_004", "Cycle": "0", "Try": "1", "Result": "Lose_Fuel", "Percent": "100"})"},
        MissionRow{"loss with an unmeasured progress", false, game::LoseReasonTypes::EmptyHealth, NaN, 0, 0,
                   "Missions:ID_Mission_004:Cycle_0:Try_1:Lose",
                   R"({"ID": "Mission_004", "Cycle": "0", "Try": "1", "Result": "Lose_Health", "Percent": "0"})"},
        MissionRow{"loss past full progress", false, game::LoseReasonTypes::EmptyHealth, 1.7f, 0, 0,
                   "Missions:ID_Mission_004:Cycle_0:Try_1:Lose",
                   R"({"ID": "Mission_004", "Cycle": "0", "Try": "1", "Result": "Lose_Health", "Percent": "100"})"},
        MissionRow{"win on the third try in cycle 1", true, game::LoseReasonTypes::EmptyHealth, 1.0f, 1, 2,
                   "Missions:ID_Mission_004:Cycle_1:Try_3:Win",
                   R"({"ID": "Mission_004", "Cycle": "1", "Try": "3", "Result": "Win"})"}),
    heli::test::ByCaseName());

// The expected value uses integer division: 57 / 10 * 10 is 50. Running through every hundredth
// catches fractions a float cannot hold exactly: 0.7f lies slightly below 0.7, so cutting its
// exact value down would give 60 where 70 is expected.
TEST(ProgressPercent, EveryHundredthFallsToItsTen) {
    for (int k = 0; k <= 100; ++k) {
        EXPECT_EQ(AnalyticsSystem::ProgressPercent(static_cast<float>(k) / 100.0f), k / 10 * 10) << k;
    }
    // Values outside 0 to 1 are held at the ends instead of being converted as they are.
    EXPECT_EQ(AnalyticsSystem::ProgressPercent(-0.2f), 0);
    EXPECT_EQ(AnalyticsSystem::ProgressPercent(std::numeric_limits<float>::infinity()), 100);
}

// The event is kept as a function because it may be raised only after Boot, when the analytics
// system is there to hear it, whereas the table is built long before.
struct ShopRow {
    const char* name;
    std::function<void()> raise;
    const char* event;
    const char* parameters;
};
[[maybe_unused]] static void PrintTo(const ShopRow& r, std::ostream* os) { *os << r.name; }

// Model counts from 0 while the item name counts from 1, so model 2 of AutoAimRocket is expected
// as Weapon_AutoAimRocket_3.
engine::AssetRef<game::WeaponSettings> WeaponModel(game::WeaponTypes type, int model) {
    auto w = engine::MakeAsset<game::WeaponSettings>();
    w->Type = type;
    w->Model = model;
    return w;
}

class HubAndWeaponEvents : public AnalyticsSystemTest, public ::testing::WithParamInterface<ShopRow> {};

TEST_P(HubAndWeaponEvents, NameTheItemAsTheShopTableSays) {
    Boot();
    GetParam().raise();
    const auto sent = Events(GetParam().event);
    // Exactly one event: a second listener or a doubled subscription would fail here even if the
    // parameters were right.
    ASSERT_EQ(sent.size(), 1u) << Text();
    EXPECT_EQ(sent[0], Json::parse(GetParam().parameters));
    EXPECT_TRUE(DesignIds().empty()) << "only tutorial steps and mission results are design events";
}

using game::HelicopterTypes;
using game::HubHelicopterHolder;
using game::WeaponTypes;

// Upgrade levels are sent one higher than they are raised: 3 becomes "4" and 0 becomes "1". The
// number in a helicopter's item depends on the action as well, since the Huey is expected as
// Helicopter_1 when bought and Helicopter_2 when upgraded.
INSTANTIATE_TEST_SUITE_P(
    Table, HubAndWeaponEvents,
    ::testing::Values(
        ShopRow{"Huey bought", [] { HubHelicopterHolder::OnBuyHelicopter.Invoke(HelicopterTypes::UH_1B_Huey); }, "Shop",
                R"({"Item": "Helicopter_1_UH_1B_Huey", "Action": "Buy"})"},
        ShopRow{"Little Bird bought", [] { HubHelicopterHolder::OnBuyHelicopter.Invoke(HelicopterTypes::MH6_Little_Bird); },
                "Shop", R"({"Item": "Helicopter_0_MH6_Little_Bird", "Action": "Buy"})"},
        ShopRow{"Huey upgraded to level 3",
                [] { HubHelicopterHolder::OnUpgradeHelicopter.Invoke(HelicopterTypes::UH_1B_Huey, 3); }, "Shop",
                R"({"Item": "Helicopter_2_UH_1B_Huey", "Action": "Upgrade", "Level": "4"})"},
        ShopRow{"first rocket model bought",
                [] { HubHelicopterHolder::OnBuyWeapon.Invoke(WeaponModel(WeaponTypes::Rocket, 0)); }, "Shop",
                R"({"Item": "Weapon_Rocket_1", "Action": "Buy"})"},
        ShopRow{"third homing rocket upgraded to level 0",
                [] { game::HubHelicopterWeaponHolder::OnUpgradeWeapon.Invoke(WeaponModel(WeaponTypes::AutoAimRocket, 2), 0); },
                "Shop", R"({"Item": "Weapon_AutoAimRocket_3", "Action": "Upgrade", "Level": "1"})"},
        ShopRow{"machine gun reloads", [] { game::Weapon::OnStartReloading.Invoke(WeaponTypes::MachineGun); }, "Reload",
                R"({"Weapon": "Weapon_MachineGun"})"}),
    heli::test::ByCaseName());

TEST_F(AnalyticsSystemTest, AShopEventWithoutWeaponSettingsIsLoggedAndNotSent) {
    Boot();
    // A default AssetRef refers to no settings, so there is no type or model to build an item name
    // from.
    HubHelicopterHolder::OnBuyWeapon.Invoke(engine::AssetRef<game::WeaponSettings>());
    EXPECT_TRUE(Events("Shop").empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "without weapon settings"));
}

TEST_F(AnalyticsSystemTest, TheServiceStartsTheVersionIsKeptAndPlayTimeStepsOnGameTimeOnly) {
    // Set before Boot, so the version is in place by the time the components start.
    device.appVersion = "2.4.1";
    Boot();
    EXPECT_EQ(Record().Analytics.SessionCount, 1) << "the start is counted from the save's announcement";
    // With the one frame from Boot the clock stands near 0.07 s, still short of the 0.1 s delay;
    // the next 0.15 s carries it past.
    rt().StepSeconds(0.05);
    EXPECT_EQ(Text().find("initialize"), std::string::npos) << "not before 0.1 s";
    rt().StepSeconds(0.15);
    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["call"], "initialize");
    EXPECT_EQ(lines.back()["game_key_set"], true);
    EXPECT_EQ(lines.back()["build"], "2.4.1") << "no build in the settings: the application's version";
    EXPECT_EQ(Text().find("MARKER"), std::string::npos) << "keys appear only as set";

    // Brings game time to a little over 12 s, where the counter reads 10. After the pause another
    // 5 s make about 17 s and it reads 15, so it moves in whole steps and the remainder survives
    // the pause.
    rt().StepSeconds(12.0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsSystem::LastVersionKey), "2.4.1");
    EXPECT_EQ(Record().Analytics.Playtime, 10);
    engine::Time::SetTimeScale(0.0f);
    rt().StepSeconds(60.0);
    EXPECT_EQ(Record().Analytics.Playtime, 10) << "a paused game plays no time";
    engine::Time::SetTimeScale(1.0f);
    rt().StepSeconds(5.0);
    EXPECT_EQ(Record().Analytics.Playtime, 15);
}

TEST_F(AnalyticsSystemTest, EveryEndedMissionAddsARowOfItsIdWholeSecondsAndReward) {
    Boot();
    game::BattleStats won;
    won.MissionId = "Mission_001";
    // The fraction is dropped, not rounded: 95.9 is stored as 95, where rounding would give 96.
    won.BattleDuration = 95.9f;
    game::RewardResult reward;
    reward.Add(game::RewardTypes::Currency, 530);
    game::MissionEndController::OnMissionWin.Invoke(won, reward);
    game::BattleStats lost;
    lost.MissionId = "Mission_002";
    // A NaN duration must end as 0 in the row, since converting NaN straight to an integer is
    // undefined in C++.
    lost.BattleDuration = NaN;
    game::MissionEndController::OnMissionLose.Invoke(lost, game::LoseReasonTypes::EmptyFuel, game::RewardResult());

    const auto& rows = Record().Analytics.Missions;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (game::AnalyticMissionsData{"Mission_001", 95, 530}));
    EXPECT_EQ(rows[1], (game::AnalyticMissionsData{"Mission_002", 0, 0}));
    // The Missions events checked earlier come from registering a result with
    // MissionsProgressService, which this test never does.
    EXPECT_TRUE(Events("Missions").empty()) << "rows are kept, not sent";
}

TEST_F(AnalyticsSystemTest, RemoteValuesAreReadThroughTheAnalyticsSystemWhileItLives) {
    Boot();
    ASSERT_EQ(game::IRemoteConfigSeam::Current(), AnalyticsSystem::Instance());
    EXPECT_FALSE(game::IRemoteConfigSeam::IsReady()) << "not before the service has its values";
    // Until the values arrive the caller's own default comes back, here "1" although the
    // configured value is "0".
    EXPECT_EQ(game::IRemoteConfigSeam::Current()->GetRemoteConfigValue("Yookassa", "1"), "1");
    // Long enough for the 0.1 s start delay and the 1.0 s latency together.
    rt().StepSeconds(1.5);
    EXPECT_TRUE(game::IRemoteConfigSeam::IsReady());
    EXPECT_EQ(game::IRemoteConfigSeam::Current()->GetRemoteConfigValue("Yookassa", "1"), "0");
    // This key is not among the configured values, so the default is returned even though the
    // service is ready.
    EXPECT_EQ(game::IRemoteConfigSeam::Current()->GetRemoteConfigValue("AppleReview", "0"), "0");

    // A frame is run after Destroy so that the removal is complete before the seam is checked; it
    // must then be null and not point at the dead system.
    engine::Object::Destroy(AnalyticsSystem::Instance()->gameObject());
    Step();
    EXPECT_EQ(game::IRemoteConfigSeam::Current(), nullptr);
}

}  // namespace
