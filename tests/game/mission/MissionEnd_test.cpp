// The end of a mission: the statistics the collector completes, the reward credited, the save
// and the consecutive-loss counter, and who hears the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/store/SaveStore.h"
#include "game/battle/MissionController.h"
#include "game/battle/MissionListsCheck.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/rewards/BattleStatsCollector.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/pickups/MoneyPickup.h"
#include "game/combat/weapons/Weapon.h"
#include "game/foundation/save/SaveSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempDir.h"

using namespace engine;
using game::BattleStats;
using game::LoseReasonTypes;
using game::MissionEndController;
using game::RewardResult;
using game::SaveSystem;

namespace {

// Puts the test's mission order into the SaveSystem through its visited fields. The field is found
// by name: if the name stops matching, nothing is set and the visitor itself reports no failure.
class OrderSetter final : public FieldVisitor {
public:
    std::shared_ptr<DataAsset> order;
    void VisitAssetRef(const FieldKey& k, AssetRefAccess& r) override {
        if (k.name == "_missionOrderConfig") {
            EXPECT_TRUE(r.Set(order));
        }
    }
};

class MissionEndTest : public heli::test::EngineTest {
protected:
    // The order of the steps matters: first the data path and the cleared instance, then the
    // assets, then the SaveSystem that uses both, and last the listeners.
    MissionEndTest() {
        // Saves go to the test's own folder, the one Stored() reads. It has to be set before the
        // SaveSystem is activated.
        Application::SetDataPath(folder);
        SaveSystem::ClearInstance();
        order = MakeAsset<game::MissionOrderConfig>();
        // One tutorial followed by one normal mission: finishing the first leaves no tutorial
        // next, which the tutorial flag depends on.
        for (const char* id : {"Tutorial_01", "Mission_001"}) {
            auto m = MakeAsset<game::MissionConfig>();
            m->ID = id;
            m->IsTutorial = std::string(id).starts_with("Tutorial");
            m->MissionReward = 500;
            m->HealthReward = 200;
            order->OrderedMissions.push_back(m);
        }
        // The derived lists are built from OrderedMissions, so they are rebuilt once it is filled.
        order->RebuildDerivedLists();
        auto enemies = MakeAsset<game::EnemyRewardList>();
        enemies->Rewards = {{game::EnemyTypes::Soldier, 10}};
        database = MakeAsset<game::RewardDatabase>();
        database->Missions = order;
        database->EnemyRewards = enemies;

        GameObject* boot = GameObject::Create("Boot");
        // The object stays inactive while the component is added and its field set, so the
        // SaveSystem does not start without its mission order.
        boot->SetActive(false);
        save = boot->AddComponent<SaveSystem>();
        OrderSetter setter;
        setter.order = order.Shared();
        save->Fields(setter);
        boot->SetActive(true);

        MissionEndController::OnMissionWin.Add(
            Delegate<const BattleStats&, const RewardResult&>::Closure(this, [this](const BattleStats&, const RewardResult& r) {
                ++wins;
                lastTotal = r.Get(game::RewardTypes::Currency);
            }));
        MissionEndController::OnMissionLose.Add(Delegate<const BattleStats&, LoseReasonTypes, const RewardResult&>::Closure(
            this, [this](const BattleStats&, LoseReasonTypes reason, const RewardResult& r) {
                ++losses;
                lastReason = reason;
                lastTotal = r.Get(game::RewardTypes::Currency);
            }));
    }
    // Undoes what the test left in statics: the listeners that refer to this fixture, the save
    // instance, the mission progress, the current mission and the health fraction. The data path
    // is restored here too, before the folder member is destroyed.
    ~MissionEndTest() override {
        MissionEndController::OnMissionWin.RemoveTarget(this);
        MissionEndController::OnMissionLose.RemoveTarget(this);
        SaveSystem::ClearInstance();
        game::MissionsProgressService::Reset();
        game::MissionController::CurrentMissionId.clear();
        game::HelicopterHealth::CurrentNormalizedHealth = 1.0f;
        Application::SetDataPath(Application::DefaultDataPath());
    }

    // Built inactive like the SaveSystem, so the database is in place when the controller starts.
    // The constructor does not call this, because one test needs a scene without a controller.
    MissionEndController* EndController() {
        GameObject* go = GameObject::Create("MissionEnd");
        go->SetActive(false);
        auto* c = go->AddComponent<MissionEndController>();
        c->SetRewardDatabase(database);
        go->SetActive(true);
        return c;
    }
    // Makes finished statistics without playing a battle. With the default three soldiers at 10
    // each, the kills are worth 30.
    static BattleStats Battle(const char* id, bool win, int soldiers = 3) {
        BattleStats s;
        s.MissionId = id;
        s.IsWin = win;
        // Set for wins as well; it differs from the initial lastReason, so a loss test can tell
        // that the reason was really passed on.
        s.LoseReason = LoseReasonTypes::EmptyFuel;
        s.PlayerHealthNormalized = win ? 0.73f : 0.0f;
        s.RemainingEnemiesPercent = win ? 0.0f : 1.0f;
        for (int i = 0; i < soldiers; ++i) s.RegisterKill(game::EnemyTypes::Soldier);
        return s;
    }
    // Opens a fresh store on the same folder, so it shows what was written and not what the
    // SaveSystem holds in memory. A failed load is reported and the test goes on with default
    // data.
    game::SaveData Stored() {
        SaveStore store(folder);
        auto loaded = store.Load<game::SaveData>(SaveSystem::FileName);
        EXPECT_TRUE(loaded.Loaded());
        return loaded.value.value_or(game::SaveData());
    }

    heli::test::TempDir folder{"heli-mission-end"};
    AssetRef<game::MissionOrderConfig> order;
    AssetRef<game::RewardDatabase> database;
    SaveSystem* save = nullptr;
    // lastTotal starts at -1, so a reward of 0 can be told from no result at all.
    int wins = 0, losses = 0, lastTotal = -1;
    LoseReasonTypes lastReason = LoseReasonTypes::EmptyHealth;
};

TEST_F(MissionEndTest, AWinIsCreditedSavedAndHeard) {
    EndController();
    MissionEndController::ReportBattleStats(Battle("Mission_001", true));
    EXPECT_EQ(wins, 1);
    // 3 soldiers at 10, the mission's 500 and the health share: 200 * 0.73 is 146, which is
    // credited as 150. The sum is 680.
    EXPECT_EQ(lastTotal, 30 + 500 + 150);
    EXPECT_EQ(save->Resources().SoftCurrency(), 680);
    const game::SaveData stored = Stored();
    EXPECT_EQ(stored.Resources.SoftCurrency(), 680);
    ASSERT_EQ(stored.Missions.Missions.size(), 1u);
    EXPECT_TRUE(stored.Missions.Missions.front().CompletedOnce);
}

// The save is written before the counter changes, so the store is one result behind. After three
// losses memory holds 3 and the store 2; the win then stores the 3 and resets memory to 0.
TEST_F(MissionEndTest, LossesCountUpAfterTheSaveAndAWinResetsThem) {
    EndController();
    // No kills here, so the losses carry no enemy reward.
    for (int i = 0; i < 3; ++i) MissionEndController::ReportBattleStats(Battle("Mission_001", false, 0));
    EXPECT_EQ(losses, 3);
    EXPECT_EQ(lastReason, LoseReasonTypes::EmptyFuel);
    EXPECT_EQ(save->Data().Missions.LoseCounter, 3);
    EXPECT_EQ(Stored().Missions.LoseCounter, 2);  // the third reaches the store with the next save
    MissionEndController::ReportBattleStats(Battle("Mission_001", true));
    EXPECT_EQ(save->Data().Missions.LoseCounter, 0);
    EXPECT_EQ(Stored().Missions.LoseCounter, 3);
}

// A lost tutorial stays next in the order and keeps the flag false. Winning it makes Mission_001
// the next one, which is no tutorial, and the flag turns true.
TEST_F(MissionEndTest, TheBattleTutorialIsDoneOnlyOnceNoTutorialIsNext) {
    EndController();
    MissionEndController::ReportBattleStats(Battle("Tutorial_01", false));
    EXPECT_FALSE(save->Data().Tutorial.IsBattleTutorialCompleted);
    MissionEndController::ReportBattleStats(Battle("Tutorial_01", true));
    EXPECT_TRUE(save->Data().Tutorial.IsBattleTutorialCompleted);
}

TEST_F(MissionEndTest, WithoutAnEndControllerNothingIsRecordedOrCredited) {
    // The report is a static call, so it can be made without a controller; it then logs an error
    // and leaves money and progress untouched.
    MissionEndController::ReportBattleStats(Battle("Mission_001", true));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "MissionEndController not found in scene"));
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(save->Resources().SoftCurrency(), 0);
    EXPECT_TRUE(save->Data().Missions.Missions.empty());
}

TEST_F(MissionEndTest, WithoutARewardDatabaseTheRestIsStillRecordedAndSaved) {
    // Emptied before EndController() hands it on, so the controller starts without a database.
    database = AssetRef<game::RewardDatabase>();
    EndController();
    BattleStats s = Battle("Mission_001", true);
    // The chest bonus comes with the statistics and needs no database. It is the only money
    // credited: 15, with nothing for the kills, the mission or the health.
    s.ChestBonus = 15;
    MissionEndController::ReportBattleStats(s);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no reward database"));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Stored().Resources.SoftCurrency(), 15);
    EXPECT_TRUE(Stored().Missions.Missions.front().CompletedOnce);
}

TEST_F(MissionEndTest, TheCollectorCountsAndFinalisesOnce) {
    EndController();
    // Mission and health are set before the collector is created, as it takes both from these
    // statics and not from a helicopter in the scene.
    game::MissionController::CurrentMissionId = "Mission_001";
    game::HelicopterHealth::CurrentNormalizedHealth = 0.5f;
    GameObject::Create("Stats")->AddComponent<game::BattleStatsCollector>();
    game::Weapon::OnShotFired.Invoke(game::WeaponTypes{});
    game::MoneyPickup::OnMoneyPickup.Invoke(20);
    game::MissionController::OnMissionCompleted.Invoke();
    // The failure arrives after the mission was completed. The collector has already reported, so
    // it must neither count a loss nor pay a second time.
    game::MissionController::OnMissionFailed.Invoke(LoseReasonTypes::EmptyHealth);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    // 500 for the first win, 100 for half health, 20 from the chest.
    EXPECT_EQ(lastTotal, 620);
}

}  // namespace

namespace {

// Two prefabs differ only in the reference to the database. Exactly one problem shows that the
// filled field is accepted, and the path names the object, the component and the field.
TEST(MissionEndCheck, AnEndControllerWithoutARewardDatabaseIsReported) {
    heli::test::TempAssetRoot root{"heli-mission-end-check"};
    root.Write("prefabs/End.json", R"({"root": {"name": "End", "components": [
        {"type": "MissionEndController"}]}})");
    root.Write("prefabs/Good.json", R"({"root": {"name": "Good", "components": [
        {"type": "MissionEndController", "fields": {"_rewardDatabase": "configs/rewards/RewardDatabase.json"}}]}})");
    const auto problems = game::CheckMissionLists(root.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "End/MissionEndController._rewardDatabase");
}

}  // namespace
