// The hub tutorial in the real Hub scene, on a record as the battle tutorials leave it: each
// stage passed by tapping what it asks through the UI, its finger shown meanwhile, the upgrade
// top-up on the real prices, locked tabs that ignore taps, Play that ends it; and the
// autoplayer's hub tutorial player going the same way on its own.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/HubTutorialPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Localization.h"
#include "engine/store/JsonArchive.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/Text.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/helicopter/HelicopterUpgradeConfig.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/interface/hub/HubCategoryWindow.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/tutorial/TutorialStagesList.h"
#include "tests/game/hub/HubMenuScene.h"
#include "tests/support/UiTap.h"

using namespace engine;
using game::HelicopterTypes;
using game::HubMenuCategories;
using game::WeaponTypes;

namespace {

// The hub list in order: the stage, the control a player taps for it, the finger over it.
struct StageTap {
    // Checked against both the launched config's TutorialStageCode and the code in the completion
    // report, and used as the localisation key of the instruction text.
    const char* code;
    const char* control;
    const char* finger;
};
// The position in this table is the stage index: WaitForStage compares it with the controller's
// CurrentStageIndex, and the completion report must carry the same number. Adding, removing or
// moving a stage in the hub list means the same change here, and also in the tests that pass
// indices by number, such as 1 and 4 for the two upgrade stages.
constexpr StageTap Stages[] = {
    {"Hub_OpenHelicopters", "HelicoptersTab", "HelicoptersTabFinger"},
    {"Hub_UpgradeHelicopter", "HelicopterUpgradeButton", "UpgradeHelicopterFinger"},
    {"Hub_OpenWeapons", "WeaponsTab", "WeaponsTabFinger"},
    {"Hub_ChooseRockets", "RocketCategoryButton", "RocketCategoryFinger"},
    {"Hub_UpgradeWeapon", "WeaponUpgradeButton", "UpgradeWeaponFinger"},
    {"Hub_GoHome", "HomeTab", "HomeTabFinger"},
    {"Hub_TapPlay", "PlayButton", "PlayButtonFinger"},
};
constexpr int StageCount = static_cast<int>(std::size(Stages));

// Returns a reference into `d`, so the damaged-save and give-up rows can write through it before
// the file is made, and the same helper reads a record loaded back. The reference must not outlive
// `d`.
game::WeaponSlotSaveData& BirdRockets(game::SaveData& d) {
    return d.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::Rocket);
}
int& BirdLevel(game::SaveData& d) {
    return d.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).Upgrades.Upgrades[game::HelicopterUpgradeTypes::General];
}

}  // namespace

class HubTutorial : public heli::test::HubMenuTest {
protected:
    // Subscribes every test of this fixture to the controller's static completion event. The
    // delegate is registered with `this` as its target, which is the key the destructor removes it
    // by.
    HubTutorial() {
        game::TutorialController::OnCompleteTutorialStage.Add(
            Delegate<game::SceneNames, const game::TutorialStageConfig&, int>::Closure(
                this, [this](game::SceneNames scene, const game::TutorialStageConfig& config, int index) {
                    EXPECT_EQ(scene, game::SceneNames::Hub);
                    // Kept in the order of the reports, so a test can check both which stages
                    // passed and in what sequence.
                    completed.emplace_back(config.TutorialStageCode, index);
                }));
    }
    // The event is static and outlives the fixture. Without this removal a later test's completion
    // would call a lambda whose captured `this` is gone.
    ~HubTutorial() override { game::TutorialController::OnCompleteTutorialStage.RemoveTarget(this); }

    // The record the battle tutorials leave: both battle flags' work done, the hub's not, the
    // first helicopter with the machine gun and the rocket the last battle tutorial hands out,
    // the three tutorial missions won, `soft` currency.
    void WriteAfterBattleTutorials(int soft, const std::function<void(game::SaveData&)>& change = {},
                                   const std::function<void(engine::OrderedJson&)>& patch = {}) {
        game::SaveData data;
        data.Tutorial.IsBattleTutorialCompleted = true;
        data.Tutorial.IsHubTutorialCompleted = false;
        // Written as given, with no range check, so that a test can store a negative balance such
        // as -1000000.
        data.Resources.Resources[game::CurrencyType::Soft] = soft;
        game::HelicopterSaveData& helicopter = data.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird);
        helicopter.IsOpen = true;
        helicopter.GetWeaponData(WeaponTypes::MachineGun).Unlock(0);
        // These unlocks come before `change` runs, so a row can reach the rocket's Models.at(0)
        // and set its level.
        helicopter.GetWeaponData(WeaponTypes::Rocket).Unlock(0);
        data.Helicopters.ActiveHelicopter = HelicopterTypes::MH6_Little_Bird;
        for (const char* id : {"Tutorial_01", "Tutorial_02", "Tutorial_03"}) {
            game::MissionProgressSaveData& mission = data.Missions.Missions.emplace_back(id);
            mission.CompletedOnce = true;
            mission.TimesCompleted = 1;
        }
        // Matches the three missions added above; change both together.
        data.Missions.TotalMissionsCompleted = 3;
        // `change` edits the typed record before it is serialised, and `patch` edits the JSON
        // afterwards. The second hook is for values that are easier to plant in the raw file, such
        // as 99 as the active helicopter.
        if (change) change(data);
        engine::OrderedJson file = engine::ToJson(data);
        if (patch) patch(file);
        // The ASSERT macros return from the enclosing function, which is why this helper and
        // WaitForStage are void. A failure here leaves the helper and is recorded against the
        // running test.
        ASSERT_TRUE(engine::SaveStore(folder).SaveDocument(game::SaveSystem::FileName, file));
    }

    game::TutorialStage* Stage() { return heli_app::HubTutorialPlayer::Stage(); }
    game::TutorialController* Controller() { return Find<game::TutorialController>("Tutorial"); }

    // Steps until stage `index` is launched (a bounded number of frames).
    void WaitForStage(int index) {
        // At the 60 frames a second these tests count with, this is two seconds. The check comes
        // before Step, so a stage that is already up costs no frame.
        for (int frame = 0; frame < 120; ++frame) {
            const game::TutorialStage* stage = Stage();
            // Being active is not enough, since the stage shown may still be another one of the
            // list; the index has to match too. The null check comes first because there may be no
            // stage object yet.
            if (stage && stage->IsActive() && Controller()->CurrentStageIndex() == index) break;
            Step();
        }
        // Looked up again after the loop, so that running out of frames ends in a clear failure
        // here and not in a tap on the wrong stage.
        game::TutorialStage* stage = Stage();
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(stage->IsActive()) << "stage " << index << " did not launch";
        ASSERT_EQ(Controller()->CurrentStageIndex(), index);
        ASSERT_EQ(stage->Config()->TutorialStageCode, Stages[index].code);
    }

    // Launches stage `index` and taps what it asks for.
    void PassStage(int index) {
        WaitForStage(index);
        TapOn(Stages[index].control);
        StepSeconds(0.3);
    }

    // Reads the record in memory, not the file. The top-up test depends on this: it sees level 1
    // here while the count of saves is still 0.
    int HelicopterLevel() {
        return Record().Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).Upgrades.GetLevel(
            game::HelicopterUpgradeTypes::General);
    }
    int RocketLevel() {
        return Record().Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::Rocket).GetLevel(0);
    }

    // The autoplayer's hub tutorial player, looking every tenth of a second as a quick player,
    // until the scene changes (a bounded number of frames); the taps it made.
    int PlayHubTutorial() {
        // One player serves the whole run, so whatever it keeps between looks carries over from
        // tap to tap.
        heli_app::HubTutorialPlayer player;
        int taps = 0;
        // 1200 frames are 20 seconds at 60 a second, which gives at most 200 looks. Running out is
        // not reported here; the caller sees it because the active scene is still the hub.
        for (int frame = 0; frame < 1200 && SceneManager::ActiveSceneName() == "Hub"; ++frame) {
            // Every sixth frame is the tenth of a second. A look is skipped while input events are
            // still queued, so that a tap not yet handled is not followed by another for the same
            // stage, which would spoil the count of one tap a stage.
            if (frame % 6 == 0 && InputDevice::PendingEvents() == 0 && heli_app::HubTutorialPlayer::Runs())
                taps += player.Play(Time::realtimeSinceStartupAsDouble());
            Step();
        }
        return taps;
    }

    // Steps until the scene has changed (a bounded number of frames).
    void WaitForSceneChange() {
        // Ten seconds at most. It returns quietly at the limit, so callers follow it with a check
        // of the scene's name.
        for (int frame = 0; frame < 600 && SceneManager::ActiveSceneName() == "Hub"; ++frame) Step();
    }

    // The code and index of each stage reported complete. A stage that is given up raises no
    // report and so leaves no entry.
    std::vector<std::pair<std::string, int>> completed;
};

TEST_F(HubTutorial, EachStagePassesByTappingWhatItAsksWithItsFingerShownThenPlayEndsIt) {
    // The save has to be written before EnterHub, since the hub starts from the record it finds.
    // The same order holds in every test here.
    WriteAfterBattleTutorials(120);
    ASSERT_NE(EnterHub(), nullptr);
    // Waiting for the first launch before reading the log makes the two counts cover loading the
    // hub and starting the tutorial.
    WaitForStage(0);
    EXPECT_EQ(log().Count(LogLevel::Error), 0) << "no content errors";
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);

    for (int i = 0; i < StageCount; ++i) {
        SCOPED_TRACE(Stages[i].code);
        WaitForStage(i);
        // Gives the panel time to settle before its alpha is compared with 1.
        StepSeconds(0.3);
        // Goes over all seven fingers for each stage, so a finger left on by an earlier stage, or
        // shown too early by a later one, fails here.
        for (const StageTap& other : Stages) {
            engine::GameObject* finger = FindUnderMenu(other.finger);
            ASSERT_NE(finger, nullptr) << other.finger;
            // This compares pointers, not text. It works because `other` refers to an element of
            // the same Stages array, so the addresses match just when it is the current row. The
            // shown finger must be active along with all its parents, while a hidden one must be
            // switched off itself and not merely sit under a hidden parent.
            if (other.finger == Stages[i].finger) EXPECT_TRUE(finger->activeInHierarchy()) << "its finger shows";
            else EXPECT_FALSE(finger->activeSelf()) << other.finger;
        }
        const engine::GameObject* panel = engine::GameObject::Find("TutorialInfoPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->transform()->Find("TutorialText")->gameObject()->GetComponent<Text>()->text(),
                  Localization::Get(Stages[i].code))
            << "the instruction panel tells what to do";
        // Backs up the text check above: if the lookup merely handed the code back, panel and
        // expectation would agree without there being any text.
        EXPECT_NE(Localization::Get(Stages[i].code), Stages[i].code) << "the stage has its localisation row";
        EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha(), 1.0f);
        TapOn(Stages[i].control);
        // Checked straight after the tap with no further steps, so the tap itself must complete
        // the stage. The size must be exactly i + 1: a tap that passed two stages, or reported one
        // twice, fails as well.
        ASSERT_EQ(completed.size(), static_cast<size_t>(i + 1)) << Stages[i].control << " did not pass the stage";
        EXPECT_EQ(completed.back(), std::make_pair(std::string(Stages[i].code), i));
        EXPECT_FALSE(FindUnderMenu(Stages[i].finger)->activeSelf()) << "the finger goes with its stage";
        // No time is stepped after Play, so the record and the file are looked at before the wait
        // for the mission scene.
        if (i + 1 < StageCount) StepSeconds(0.3);
    }
    EXPECT_EQ(HelicopterLevel(), 1);
    EXPECT_EQ(RocketLevel(), 1);

    // Loaded through a fresh SaveStore, so this proves what reached the disk, whereas the two
    // level checks above read memory.
    const auto stored = engine::SaveStore(folder).Load<game::SaveData>(game::SaveSystem::FileName);
    ASSERT_TRUE(stored.Loaded());
    EXPECT_TRUE(stored.value->Tutorial.IsHubTutorialCompleted);
    EXPECT_EQ(stored.value->Helicopters.Helicopters.at(HelicopterTypes::MH6_Little_Bird).Upgrades.Upgrades.at(
                  game::HelicopterUpgradeTypes::General),
              1)
        << "the upgrades are written with the flag";
    WaitForSceneChange();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Mission_001");
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// `start` is the balance in the save; the two others are balances read after a stage has launched
// and before its upgrade is bought. The second therefore already includes the price paid at the
// first.
struct TopUpRow {
    const char* name;
    int start;
    int atHelicopterStage;  // the balance once the helicopter upgrade stage has launched
    int atWeaponStage;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures.
// Without it a struct like this is dumped as raw bytes.
void PrintTo(const TopUpRow& row, std::ostream* os) { *os << row.name; }

class HubTutorialTopUp : public HubTutorial, public ::testing::WithParamInterface<TopUpRow> {};

TEST_P(HubTutorialTopUp, TheUpgradeStagesCoverTheRealPricesInMemoryOnly) {
    const TopUpRow& row = GetParam();
    // The prices the stages must cover: the first level of the helicopter and of the rocket.
    const auto helicopter = engine::AssetDatabase::Load<game::HelicopterSetting>("configs/helicopters/MH6_Little_Bird.json");
    const auto rocket = engine::AssetDatabase::Load<game::WeaponSettings>("configs/weapons/Rocket_0.json");
    // The setting, its nested upgrade config and the weapon are all checked before the prices are
    // read through them.
    ASSERT_TRUE(helicopter && helicopter->UpgradeConfig && rocket);
    // The argument is the current level, so 0 asks for the price of going from level 0 to level 1.
    const auto helicopterPrice = helicopter->UpgradeConfig->GetUpgradePrice(0);
    const auto rocketPrice = rocket->GetUpgradePrice(0);
    ASSERT_TRUE(helicopterPrice && rocketPrice);
    // Pins the prices that the balances in the table are worked out from. If the configs change,
    // these two lines say so, and the rows need new numbers.
    EXPECT_EQ(helicopterPrice->Amount, 290);
    EXPECT_EQ(rocketPrice->Amount, 290);

    WriteAfterBattleTutorials(row.start);
    ASSERT_NE(EnterHub(), nullptr);
    PassStage(0);
    // PassStage would tap at once; waiting alone leaves the stage launched and unpaid, which is
    // the moment its topped-up balance can be read.
    WaitForStage(1);
    EXPECT_GE(Stage()->Config()->RequiredMoneyAmount, helicopterPrice->Amount);
    EXPECT_EQ(Soft(), row.atHelicopterStage);
    TapOn("HelicopterUpgradeButton");
    // 500 - 290 = 210 for the first row and 800 - 290 = 510 for the second.
    EXPECT_EQ(Soft(), row.atHelicopterStage - helicopterPrice->Amount);
    EXPECT_EQ(HelicopterLevel(), 1);
    StepSeconds(0.3);
    PassStage(2);
    PassStage(3);
    WaitForStage(4);
    EXPECT_GE(Stage()->Config()->RequiredMoneyAmount, rocketPrice->Amount);
    // The first row comes here with 210 and is raised to 500 again; the second comes with 510,
    // already above 500, and keeps it.
    EXPECT_EQ(Soft(), row.atWeaponStage);
    TapOn("WeaponUpgradeButton");
    EXPECT_EQ(Soft(), row.atWeaponStage - rocketPrice->Amount);
    EXPECT_EQ(RocketLevel(), 1);
    // Stages 0 to 4 are done. The test stops short of Play, whose tap is what writes the record.
    EXPECT_EQ(completed.size(), 5u);
    EXPECT_EQ(Saves(), 0) << "nothing is written during the tutorial";
}

// Both rows turn on the amount of 500. From 120 the balance is raised to 500 at each upgrade
// stage; from 800 it is left alone twice, and its second figure, 510, is simply 800 less the 290
// already spent.
INSTANTIATE_TEST_SUITE_P(Table, HubTutorialTopUp,
                         ::testing::Values(TopUpRow{"BelowThePriceRaisedToTheAmount", 120, 500, 500},
                                           TopUpRow{"AboveTheAmountLeftAlone", 800, 800, 510}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTutorial, LockedTabsAndTheHiddenPlayIgnoreTaps) {
    WriteAfterBattleTutorials(120);
    ASSERT_NE(EnterHub(), nullptr);
    WaitForStage(0);
    for (const char* locked : {"WeaponsTab", "ShopTab"}) {
        TapOn(locked, false);
        StepSeconds(0.3);
        // The hub comes up with Helicopters as its current category, so an ignored tap shows as no
        // change. It also means that stage 0 passes on the tap itself and not on a switch of
        // category.
        EXPECT_EQ(Menu()->Current(), HubMenuCategories::Helicopters) << locked;
    }
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(Stage()->IsActive());
    PassStage(0);
    // Stage 1 is launched but not passed here, so that Home is tried while the upgrade is being
    // asked for; the loop below then starts from 1.
    WaitForStage(1);
    TapOn("HomeTab", false);
    StepSeconds(0.3);
    EXPECT_EQ(Menu()->Current(), HubMenuCategories::Helicopters);
    EXPECT_EQ(completed.size(), 1u);
    for (int i = 1; i < 5; ++i) PassStage(i);

    WaitForStage(5);
    EXPECT_FALSE(IsActive("PlayButton")) << "Play stays hidden while the stage restricts it";
    for (const char* locked : {"WeaponsTab", "HelicoptersTab", "ShopTab"}) {
        TapOn(locked, false);
        StepSeconds(0.3);
    }
    // Still the five stages before it: none of the three taps counted as going home.
    EXPECT_EQ(completed.size(), 5u);
    EXPECT_FALSE(Find<game::HubCategoryWindow>("WeaponsWindow")->IsShown()) << "the stage that asks for Home hides the weapons";
    PassStage(5);
    WaitForStage(6);
    EXPECT_TRUE(IsActive("PlayButton"));
    EXPECT_TRUE(Record().Tutorial.IsBattleTutorialCompleted);
    // Reaching the last stage does not finish the tutorial. The flag stays false until Play is
    // tapped.
    EXPECT_FALSE(Record().Tutorial.IsHubTutorialCompleted);
}

TEST_F(HubTutorial, ThePlayerPassesEveryStageAndReachesPlayWithinBoundedFrames) {
    WriteAfterBattleTutorials(120);
    ASSERT_NE(EnterHub(), nullptr);
    EXPECT_TRUE(heli_app::HubTutorialPlayer::Runs());
    ::testing::internal::CaptureStdout();
    const int taps = PlayHubTutorial();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Mission_001");
    // An ASSERT, because the loop below indexes `completed` up to StageCount - 1.
    ASSERT_EQ(completed.size(), static_cast<size_t>(StageCount));
    for (int i = 0; i < StageCount; ++i) EXPECT_EQ(completed[static_cast<size_t>(i)].first, Stages[i].code);
    // Seven taps for seven stages: no tab had to be tapped first, and no tap was wasted or
    // repeated.
    EXPECT_EQ(taps, StageCount) << "one tap a stage on the way this list goes";
    // 210 is 500 - 290. The weapon's line shows the same balance because the money is raised from
    // 210 to 500 again before the rocket is bought.
    EXPECT_NE(out.find("hub: bought Helicopter MH6_Little_Bird level 1 for 290, balance 210\n"), std::string::npos) << out;
    EXPECT_NE(out.find("hub: bought Weapon Rocket_0 level 1 for 290, balance 210\n"), std::string::npos) << out;
    EXPECT_TRUE(Record().Tutorial.IsHubTutorialCompleted);
    EXPECT_FALSE(heli_app::HubTutorialPlayer::Runs());
}

// Each damaged value must load as something playable: a level of INT_MAX as the last level 10, a
// selected model of INT_MAX as model 0, an unknown active helicopter as the Little Bird, and a
// negative balance as at least 0. The mission list is emptied as well, yet Play must still lead to
// the first regular mission.
TEST_F(HubTutorial, FromADamagedSaveThePlayerReachesPlayAndTheFirstRegularMission) {
    WriteAfterBattleTutorials(
        -1000000,
        [](game::SaveData& d) {
            BirdLevel(d) = INT_MAX;
            BirdRockets(d).Models.at(0).Level = -1;
            BirdRockets(d).SelectedModelId = INT_MAX;
            d.Missions.Missions.clear();
            d.Missions.TotalMissionsCompleted = INT_MIN;
        },
        [](engine::OrderedJson& j) { j["Helicopters"]["ActiveHelicopter"] = 99; });
    ASSERT_NE(EnterHub(), nullptr);
    ::testing::internal::CaptureStdout();
    // The count of taps is not checked: with the helicopter at its last level, stages are skipped
    // and there is no one tap for each of the seven.
    PlayHubTutorial();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Mission_001") << "the tutorial missions count as won";
    // Must hold before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(completed.empty());
    // Its last level leaves the helicopter nothing to upgrade: the tutorial goes on to Play.
    EXPECT_EQ(completed.back().first, "Hub_TapPlay");
    auto stored = engine::SaveStore(folder).Load<game::SaveData>(game::SaveSystem::FileName);
    ASSERT_TRUE(stored.Loaded());
    EXPECT_TRUE(stored.value->Tutorial.IsHubTutorialCompleted);
    EXPECT_EQ(BirdLevel(*stored.value), 10);
    EXPECT_EQ(BirdRockets(*stored.value).SelectedModelId, 0);
    EXPECT_EQ(stored.value->Helicopters.ActiveHelicopter, HelicopterTypes::MH6_Little_Bird);
    EXPECT_GE(stored.value->Resources.SoftCurrency(), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// Each row makes one upgrade stage impossible, either because no further level exists or because
// the next price is above the balance after the top-up.
struct GiveUpRow {
    const char* name;
    // A start of 0 is raised to 500, below the helicopter's second price of 790. In the rocket's
    // row the helicopter is bought first, 500 - 290 = 210, then raised to 500 again, below 890.
    int soft;
    std::function<void(game::SaveData&)> change;
    int stage;        // the stage that cannot be completed
    // Must match the text between the brackets of the warning word for word, numbers included.
    const char* why;  // in its warning
};
void PrintTo(const GiveUpRow& row, std::ostream* os) { *os << row.name; }

class HubTutorialGiveUp : public HubTutorial, public ::testing::WithParamInterface<GiveUpRow> {};

TEST_P(HubTutorialGiveUp, AnUpgradeStageThatCannotBeCompletedGoesOnToPlay) {
    const GiveUpRow& row = GetParam();
    WriteAfterBattleTutorials(row.soft, row.change);
    ASSERT_NE(EnterHub(), nullptr);
    // Passes just the stages before the impossible one: stage 0 for a row with 1, stages 0 to 3
    // for a row with 4.
    for (int i = 0; i < row.stage; ++i) PassStage(i);
    // Nothing is tapped on the impossible stage; the controller has to reach index 6 by itself.
    WaitForStage(StageCount - 1);
    // For the first row the warning reads "tutorial Hub stage 1 Hub_UpgradeHelicopter cannot be
    // completed (no upgrade is offered at level 10 of 10); going on to its last stage
    // Hub_TapPlay".
    EXPECT_TRUE(log().Contains(LogLevel::Warning, std::string("tutorial Hub stage ") + std::to_string(row.stage) + " " +
                                                      Stages[row.stage].code + " cannot be completed (" + row.why +
                                                      "); going on to its last stage Hub_TapPlay"));
    // The stages jumped over on the way to Play are not reported either, or the size would be
    // larger.
    ASSERT_EQ(completed.size(), static_cast<size_t>(row.stage)) << "the stage given up is not reported done";
    EXPECT_FALSE(FindUnderMenu(Stages[row.stage].finger)->activeSelf()) << "its finger went with it";
    EXPECT_TRUE(IsActive("PlayButton"));
    // The stage that asks for Home was jumped over, so another tab is still up and the test goes
    // home itself before tapping Play.
    TapOn("HomeTab");
    StepSeconds(0.3);
    TapOn("PlayButton");
    // One more than before: Play was reported, and the tap on Home was not.
    ASSERT_EQ(completed.size(), static_cast<size_t>(row.stage + 1));
    EXPECT_EQ(completed.back(), std::make_pair(std::string("Hub_TapPlay"), StageCount - 1));
    const auto stored = engine::SaveStore(folder).Load<game::SaveData>(game::SaveSystem::FileName);
    ASSERT_TRUE(stored.Loaded());
    EXPECT_TRUE(stored.value->Tutorial.IsHubTutorialCompleted) << "Play ended the tutorial for good";
    WaitForSceneChange();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Mission_001");
}


// Valid records all: the last level has no upgrade, and the second level costs more than the top-up.
INSTANTIATE_TEST_SUITE_P(
    Table, HubTutorialGiveUp,
    ::testing::Values(GiveUpRow{"HelicopterAtItsLastLevel", 120, [](game::SaveData& d) { BirdLevel(d) = 10; }, 1,
                                "no upgrade is offered at level 10 of 10"},
                      GiveUpRow{"HelicopterUpgradePricedOut", 0, [](game::SaveData& d) { BirdLevel(d) = 1; }, 1,
                                "the upgrade price of 790 cannot be paid"},
                      GiveUpRow{"RocketAtItsLastLevel", 120, [](game::SaveData& d) { BirdRockets(d).Models.at(0).Level = 9; }, 4,
                                "no upgrade is offered at level 9 of 9"},
                      GiveUpRow{"RocketUpgradePricedOut", 0, [](game::SaveData& d) { BirdRockets(d).Models.at(0).Level = 1; }, 4,
                                "the upgrade price of 890 cannot be paid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTutorial, WithTheHubTutorialDoneNoStageLaunchesAndThePlayerStandsAside) {
    // Uses WriteSave because WriteAfterBattleTutorials leaves the hub flag false, unless changed,
    // and would start the list.
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 120, true);
    ASSERT_NE(EnterHub(), nullptr);
    // A launch that must not happen cannot be waited for, so a full second is stepped to give one
    // the chance to show.
    StepSeconds(1.0);
    // The stage object is there even when no tutorial runs; it is merely inactive, so the tests
    // ask IsActive and not just for null.
    EXPECT_FALSE(Stage()->IsActive());
    EXPECT_FALSE(heli_app::HubTutorialPlayer::Runs());
    EXPECT_EQ(heli_app::HubTutorialPlayer::NextTap(), nullptr);
    for (const StageTap& stage : Stages) EXPECT_FALSE(FindUnderMenu(stage.finger)->activeSelf()) << stage.finger;
}

// Each row is one action and the controls the player should pick for it in turn. When `first` and
// `second` are the same, the control is already on the tab that is up, and a single tap is
// expected.
struct FirstTapRow {
    const char* name;
    game::TutorialActionTypes action;
    WeaponTypes weapon;
    const char* first;   // with the Helicopters tab up
    const char* second;  // once that is tapped
};
void PrintTo(const FirstTapRow& row, std::ostream* os) { *os << row.name; }

class HubTutorialFirstTap : public HubTutorial, public ::testing::WithParamInterface<FirstTapRow> {};

TEST_P(HubTutorialFirstTap, ThePlayerTapsTheTabFirstWhenAnotherIsUp) {
    const FirstTapRow& row = GetParam();
    WriteAfterBattleTutorials(1000);
    ASSERT_NE(EnterHub(), nullptr);
    // Lets the hub's own first stage launch before the test puts its stage in place, so the test's
    // Launch is the later of the two.
    WaitForStage(0);
    // A stage of another list, with nothing locked, launched over the Helicopters tab.
    auto config = engine::MakeAsset<game::TutorialStageConfig>();
    // Not a code from Stages, so the report checked at the end cannot be mistaken for one from the
    // hub list.
    config->TutorialStageCode = "Hub_Test";
    config->ExpectedAction = row.action;
    config->WeaponCategory = row.weapon;
    Stage()->Launch(config);
    StepSeconds(0.3);
    heli_app::HubTutorialPlayer player;
    // NextTap names the control without tapping it, so the choice can be checked before Play acts
    // on it.
    ASSERT_NE(heli_app::HubTutorialPlayer::NextTap(), nullptr);
    EXPECT_EQ(heli_app::HubTutorialPlayer::NextTap()->name(), row.first);
    ASSERT_TRUE(player.Play(Time::realtimeSinceStartupAsDouble()));
    StepSeconds(0.3);
    // One side is a std::string, so this compares the text and not the pointers.
    if (std::string(row.first) != row.second) {
        ASSERT_NE(heli_app::HubTutorialPlayer::NextTap(), nullptr) << "the tab tapped shows the control";
        EXPECT_EQ(heli_app::HubTutorialPlayer::NextTap()->name(), row.second);
        ASSERT_TRUE(player.Play(Time::realtimeSinceStartupAsDouble()));
        StepSeconds(0.3);
    }
    // Exactly one report: the hub stage that was replaced did not count as done, and neither did
    // the tap on the tab.
    ASSERT_EQ(completed.size(), 1u) << "the last tap passed the stage";
    EXPECT_EQ(completed[0].first, "Hub_Test");
}

INSTANTIATE_TEST_SUITE_P(
    Table, HubTutorialFirstTap,
    ::testing::Values(
        FirstTapRow{"HelicopterUpgradeOnItsTab", game::TutorialActionTypes::UpgradeHelicopter, WeaponTypes::MachineGun,
                    "HelicopterUpgradeButton", "HelicopterUpgradeButton"},
        FirstTapRow{"WeaponUpgrade", game::TutorialActionTypes::UpgradeWeapon, WeaponTypes::MachineGun, "WeaponsTab",
                    "WeaponUpgradeButton"},
        FirstTapRow{"HomingCategory", game::TutorialActionTypes::ChooseWeaponCategory, WeaponTypes::AutoAimRocket, "WeaponsTab",
                    "AutoAimRocketCategoryButton"},
        FirstTapRow{"Play", game::TutorialActionTypes::TapPlay, WeaponTypes::MachineGun, "HomeTab", "PlayButton"}),
    [](const auto& info) { return std::string(info.param.name); });
