// The result screens on their own, fed by the end controller's events: which lines and texts
// each shows, the restart after consecutive losses, the doubled-reward offer, the looks per
// loss reason, the reward-line config's fallbacks and the content checks.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleStats.h"
#include "game/battle/MissionController.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/rewards/RewardCalculator.h"
#include "game/battle/rewards/RewardDatabase.h"
#include "game/foundation/save/MissionsProgressSaveData.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/interface/PauseUI.h"
#include "game/interface/hud/GameUI.h"
#include "game/interface/result/LoseUI.h"
#include "game/interface/result/ResultScreensCheck.h"
#include "game/interface/result/RewardLineConfig.h"
#include "game/interface/result/RewardLineUI.h"
#include "game/interface/result/WinUI.h"
#include "game/monetization/RewardedButtonPanel.h"
#include "tests/game/result/ResultScene.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using game::FinishUI;
using game::LoseReasonTypes;
using game::RewardResult;
using game::RewardTypes;

namespace {

// ---------------------------------------------------------------------------------------------
// Amounts

struct AmountCase {
    // Appears in listings through PrintTo and names the test case through ByCaseName.
    const char* name;
    RewardTypes type;
    // Seconds when the type is TimeInSeconds, otherwise money.
    int amount;
    const char* text;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

class RewardLineAmount : public ::testing::TestWithParam<AmountCase> {};

// AmountText is static, so no scene or asset is needed to check the format.
TEST_P(RewardLineAmount, ReadsAsMoneyOrAsTheMissionTime) {
    EXPECT_EQ(game::RewardLineUI::AmountText(GetParam().type, GetParam().amount), GetParam().text);
}

// The cases sit on both sides of the hour, where the format changes: 3599 is still "59:59", while
// 3600 gains an hours part. 3725 is 1 hour, 2 minutes and 5 seconds. TimeBonus is there because
// its name suggests a time although it is paid as money.
INSTANTIATE_TEST_SUITE_P(Lines, RewardLineAmount,
                         ::testing::Values(AmountCase{"59 seconds", RewardTypes::TimeInSeconds, 59, "00:59"},
                                           AmountCase{"just under an hour", RewardTypes::TimeInSeconds, 3599, "59:59"},
                                           AmountCase{"one hour", RewardTypes::TimeInSeconds, 3600, "01:00:00"},
                                           AmountCase{"3725 seconds", RewardTypes::TimeInSeconds, 3725, "01:02:05"},
                                           AmountCase{"kills", RewardTypes::EnemyKills, 150, "150$"},
                                           AmountCase{"time bonus is money", RewardTypes::TimeBonus, 75, "75$"}),
                         heli::test::ByCaseName());

// ---------------------------------------------------------------------------------------------
// Restart and looks

TEST(LoseScreenRules, RestartIsOfferedForTheFirstTwoLossesInARow) {
    // The counter includes the loss just suffered, so 1 is the first loss. The pair 2 and 3 pins
    // the exact limit, and 10 shows that the offer does not come back later.
    const std::pair<int, bool> cases[] = {{1, true}, {2, true}, {3, false}, {10, false}};
    for (const auto& [counter, offered] : cases) EXPECT_EQ(game::LoseUI::OffersRestart(counter), offered) << counter;
}

TEST(LoseScreenRules, AReasonWithoutItsOwnLookTakesTheFirst) {
    game::LoseUIData fuel;
    fuel.Reason = LoseReasonTypes::EmptyFuel;
    fuel.ReasonSprite = "fuel";
    game::LoseUIData health;
    health.Reason = LoseReasonTypes::EmptyHealth;
    health.ReasonSprite = "health";
    // The list is a temporary, so the look is read within the same expression and not kept. Health
    // stands second here, which shows the match is by reason and not by position.
    EXPECT_EQ(game::LoseUI::LookFor({fuel, health}, LoseReasonTypes::EmptyHealth)->ReasonSprite, "health");
    EXPECT_EQ(game::LoseUI::LookFor({fuel}, LoseReasonTypes::EmptyHealth)->ReasonSprite, "fuel");
    // With no looks there is no first one to fall back on, so the result is null and a caller has
    // to check it.
    EXPECT_EQ(game::LoseUI::LookFor({}, LoseReasonTypes::EmptyFuel), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The screens from assets, fed by hand

constexpr const char* ScreensScene = R"({"objects": [
  {"name": "SaveSystem", "components": [{"type": "SaveSystem", "fields": {"_isSaveDisabled": true}}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"prefab": "prefabs/ui/ResultScreens.json", "id": "results"}
]})";

class ResultScreens : public heli::test::UiScene {
protected:
    // Loads no scene, so a test can pick its own scene or prepare state first. The mission name
    // set here is the one the win header prints.
    ResultScreens() {
        Localization::SetLanguage("English");
        game::MissionController::CurrentMissionName = "Training: Take-off";
        // Copies the lines and total out when a screen shows, so a test can compare them later. A
        // second screen overwrites the values of the first.
        game::FinishUI::OnShown.Add(Delegate<const FinishUI&>::Closure(this, [this](const FinishUI& s) {
            lines = s.Lines();
            total = s.ShownTotal();
        }));
        game::IRewardedAdsSeam::SetCurrent(&ads);
    }
    ~ResultScreens() override {
        // The listener and the ad fake both point into this fixture, so they are withdrawn before
        // its members go away.
        game::FinishUI::OnShown.RemoveTarget(this);
        game::IRewardedAdsSeam::SetCurrent(nullptr);
        game::MissionController::CurrentMissionName.clear();
    }
    // Must run before Lose, which writes through the save pointer. It is kept out of the
    // constructor because one test loads a scene without a save system.
    void Load() {
        LoadScene(ScreensScene);
        save = game::SaveSystem::Instance();
        ASSERT_NE(save, nullptr);
        Step();
    }
    // Builds a reward by hand, with the Currency entry added last as the sum of the money items.
    // Kills 30, time 95 and health bonus 146 give a Currency of 176.
    static RewardResult Result(std::initializer_list<std::pair<RewardTypes, int>> items) {
        RewardResult r;
        int sum = 0;
        for (const auto& [type, amount] : items) {
            r.Add(type, amount);
            // Seconds are listed next to the money but must not be added to it.
            if (type != RewardTypes::TimeInSeconds) sum += amount;
        }
        // Added even when the sum is zero, so a result without earnings still carries a Currency
        // entry.
        r.Add(RewardTypes::Currency, sum);
        return r;
    }
    void Win(const RewardResult& r) {
        // Raises the end controller's event directly, so no mission has to be played. The
        // statistics stay at their defaults because the reward is supplied ready-made.
        game::MissionEndController::OnMissionWin.Invoke(game::BattleStats(), r);
        // 150 frames are 2.5 seconds at 60 per second, enough for the screen to appear and finish
        // fading in before the checks.
        Step(150);
    }
    void Lose(LoseReasonTypes reason, const RewardResult& r) {
        // The event is raised by hand, so the loss is counted by hand too, and before the event,
        // so that its listeners find this loss already included.
        save->Data().Missions.LoseCounter += 1;
        game::MissionEndController::OnMissionLose.Invoke(game::BattleStats(), reason, r);
        Step(150);
    }
    static bool Visible(const char* object) {
        GameObject* g = GameObject::Find(object);
        // A name that matches nothing also reads as hidden, so a misspelt name cannot be told from
        // a hidden object here.
        return g && g->activeInHierarchy();
    }
    // The text of the object, shown or hidden.
    static std::string TextOf(const char* object) {
        // Find does not return inactive objects, so the search starts at an active root and walks
        // down with inactive children included. The second name is the root of the small scene
        // that has no result prefab.
        GameObject* root = GameObject::Find("ResultScreens");
        if (!root) root = GameObject::Find("Screen");
        if (root)
            for (Text* t : root->GetComponentsInChildren<Text>(true))
                if (t->gameObject()->name() == object) return t->text();
        // An unknown name fails the test here, so the empty string returned afterwards is not
        // mistaken for an empty text.
        ADD_FAILURE() << "no text " << object;
        return {};
    }

    heli::test::TempDataFolder folder{"heli-result-screens"};
    heli::test::FakeRewardedAds ads;
    game::SaveSystem* save = nullptr;
    std::vector<FinishUI::Line> lines;
    int total = -1;
};

using L = FinishUI::Line;

TEST_F(ResultScreens, AReplayWithoutTheMissionPayShowsItsLineAtZeroAndSkipsNothingElse) {
    Load();
    save->Data().Tutorial.IsBattleTutorialCompleted = true;
    save->Data().Tutorial.IsHubTutorialCompleted = true;
    // No MissionCompletion goes in, as for a mission that has already been paid.
    Win(Result({{RewardTypes::EnemyKills, 30}, {RewardTypes::TimeInSeconds, 95}, {RewardTypes::HealthBonus, 146}}));
    // The win screen adds the mission line itself, at zero and in first place. The other lines
    // keep the order in which they were added, and Currency gets no line of its own.
    EXPECT_EQ(lines, (std::vector<L>{{RewardTypes::MissionCompletion, 0},
                                     {RewardTypes::EnemyKills, 30},
                                     {RewardTypes::TimeInSeconds, 95},
                                     {RewardTypes::HealthBonus, 146}}));
    // 30 for kills plus 146 for health. The 95 seconds are left out.
    EXPECT_EQ(total, 176);
    EXPECT_EQ(TextOf("WinTotal"), "176$");
    EXPECT_EQ(TextOf("WinHeader"), "Mission Training: Take-off complete");
    // The lines under the grid, with the config's names and icons.
    GameObject* grid = GameObject::Find("RewardLineGrid");
    ASSERT_NE(grid, nullptr);
    const auto rows = grid->GetComponentsInChildren<game::RewardLineUI>();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2]->Type(), RewardTypes::TimeInSeconds);
    std::vector<std::string> amounts, names;
    // Row 0 is the added mission line and row 2 the time line, so both amount formats are checked
    // on real rows: 0 as "0$" and 95 seconds as "01:35".
    for (GameObject* row : {rows[0]->gameObject(), rows[2]->gameObject()}) {
        // Sorts a row's texts by object name. Whatever is not LineAmount counts as a name, so
        // another text in the row prefab would show up as an extra entry and fail the comparison.
        for (Text* t : row->GetComponentsInChildren<Text>()) (t->gameObject()->name() == "LineAmount" ? amounts : names).push_back(t->text());
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"0$", "01:35"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Mission completed", "Mission time"}));
    EXPECT_FALSE(Visible("WinTutorialButton"));
    EXPECT_TRUE(Visible("WinHubButton"));
}

// The reward examples of the mission end, as the screens list them.
class RewardExamples : public ResultScreens {
protected:
    // Builds the reward tables in memory, so the expected amounts depend on the numbers here and
    // not on the game's balance files. One mission pays 1000 with a health reward of 200, and a
    // soldier is worth 10.
    RewardExamples() {
        auto mission = MakeAsset<game::MissionConfig>();
        mission->ID = "M1";
        mission->MissionReward = 1000;
        mission->HealthReward = 200;
        auto order = MakeAsset<game::MissionOrderConfig>();
        order->OrderedMissions.push_back(mission);
        // Has to follow the push above, as the derived lists are built from the ordered missions.
        order->RebuildDerivedLists();
        auto enemies = MakeAsset<game::EnemyRewardList>();
        enemies->Rewards = {{game::EnemyTypes::Soldier, 10}};
        database = MakeAsset<game::RewardDatabase>();
        database->Missions = order;
        database->EnemyRewards = enemies;
        // The progress is fresh, so M1 has not been completed and a win counts as its first.
        game::MissionsProgressService::Initialize(order, progress);
    }
    // Runs before the members are destroyed, so the service lets go of this fixture's progress and
    // order in time.
    ~RewardExamples() override { game::MissionsProgressService::Reset(); }
    RewardResult Calculate(bool win, float health, float remaining, float duration) const {
        game::BattleStats s;
        s.MissionId = "M1";
        s.IsWin = win;
        // Three kills in each example, worth 30 at the full rate.
        for (int i = 0; i < 3; ++i) s.RegisterKill(game::EnemyTypes::Soldier);
        s.PlayerHealthNormalized = health;
        s.RemainingEnemiesPercent = remaining;
        s.BattleDuration = duration;
        return game::RewardCalculator::Calculate(s, *database);
    }
    AssetRef<game::RewardDatabase> database;
    game::MissionsProgressSaveData progress;
};

TEST_F(RewardExamples, AFirstWinWithThreeSoldiersAndHealth073) {
    Load();
    // The health share is 0.73 of 200, which is 146, yet the line reads 150, so the calculator
    // rounds the bonus. The duration of 59.9 seconds is cut to 59 and not rounded up.
    Win(Calculate(true, 0.73f, 0.0f, 59.9f));
    EXPECT_EQ(lines, (std::vector<L>{{RewardTypes::MissionCompletion, 1000},
                                     {RewardTypes::EnemyKills, 30},
                                     {RewardTypes::HealthBonus, 150},
                                     {RewardTypes::TimeInSeconds, 59}}));
    // 1000 for the mission, 30 for kills and 150 for health.
    EXPECT_EQ(total, 1180) << "the time is not money";
    EXPECT_EQ(TextOf("WinTotal"), "1180$");
}

TEST_F(RewardExamples, ALossWithThreeSoldiersAndHalfTheEnemiesLeft) {
    Load();
    Lose(LoseReasonTypes::EmptyHealth, Calculate(false, 0.0f, 0.5f, 20.0f));
    // A loss pays less for the same kills, 21 instead of 30. With half the enemies left, the
    // progress bonus is 250, a quarter of the mission's 1000. There is no mission line and no
    // health line.
    EXPECT_EQ(lines, (std::vector<L>{{RewardTypes::EnemyKills, 21}, {RewardTypes::ProgressBonus, 250}, {RewardTypes::TimeInSeconds, 20}}));
    // 21 plus 250, again without the 20 seconds.
    EXPECT_EQ(total, 271);
}

struct TutorialCase {
    const char* name;
    bool battleDone;
    bool hubDone;
    bool tutorialButton;
    // Expected text of the tutorial button, checked even in the case where that button is hidden.
    const char* tutorialText;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

class WinTutorialButton : public ResultScreens, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(WinTutorialButton, ShowsExactlyWhileATutorialRuns) {
    Load();
    // The flags are set after Load, which provides the save, and before the win, so the screen
    // finds them when it opens.
    save->Data().Tutorial.IsBattleTutorialCompleted = GetParam().battleDone;
    save->Data().Tutorial.IsHubTutorialCompleted = GetParam().hubDone;
    Win(Result({{RewardTypes::MissionCompletion, 500}}));
    EXPECT_EQ(Visible("WinTutorialButton"), GetParam().tutorialButton);
    // One of the two buttons shows and the other is hidden, so the player has a single way on.
    EXPECT_EQ(Visible("WinHubButton"), !GetParam().tutorialButton);
    // TextOf also reads hidden objects, so the captions of both buttons can be compared in each
    // case.
    EXPECT_EQ(TextOf("WinTutorialButtonText"), GetParam().tutorialText);
    EXPECT_EQ(TextOf("WinHubButtonText"), "Continue");
}

// While the battle tutorial is open the button leads to the next mission. Once that is done and
// the hub tutorial is still open, the same button reads "Continue". With both done, the hub button
// takes over.
INSTANTIATE_TEST_SUITE_P(Saves, WinTutorialButton,
                         ::testing::Values(TutorialCase{"battle tutorial", false, false, true, "Next mission"},
                                           TutorialCase{"hub tutorial", true, false, true, "Continue"},
                                           TutorialCase{"no tutorial", true, true, false, "Continue"}),
                         heli::test::ByCaseName());

struct OfferCase {
    const char* name;
    int kills;  // the whole reward
    // Copied into the ad fake before the loss, since the offer is made when the screen opens.
    bool adReady;
    bool offered;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class DoubleRewardOffer : public ResultScreens, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(DoubleRewardOffer, NeedsARewardAndAReadyAd) {
    Load();
    ads.ready = GetParam().adReady;
    // The 40 seconds are there in each case. With no kills the reward still has a time entry but
    // no money, and that must not bring up the offer.
    Lose(LoseReasonTypes::EmptyHealth, Result({{RewardTypes::EnemyKills, GetParam().kills}, {RewardTypes::TimeInSeconds, 40}}));
    EXPECT_EQ(Visible("LoseX2Button"), GetParam().offered);
    EXPECT_EQ(TextOf("LoseTotal"), std::to_string(GetParam().kills) + "$");
    if (GetParam().offered) {
        EXPECT_EQ(TextOf("LoseX2Text"), "x2 for an ad");
    }
}

// Each refusal has one condition missing and the other met, so neither can hide a fault in the
// other. The last case meets both.
INSTANTIATE_TEST_SUITE_P(Losses, DoubleRewardOffer,
                         ::testing::Values(OfferCase{"nothing earned", 0, true, false},
                                           OfferCase{"no ad ready", 40, false, false},
                                           OfferCase{"earned and ready", 40, true, true}),
                         heli::test::ByCaseName());

TEST_F(ResultScreens, TheLoseScreenTakesTheReasonsLookAndShowsTheReadinessForFuel) {
    Load();
    // Sent before the loss, so the value has to be remembered until the screen opens, where it
    // appears as 64%.
    game::HelicopterFuel::OnFuelDifficultyInitialized.Invoke(64);
    Lose(LoseReasonTypes::EmptyFuel, Result({{RewardTypes::EnemyKills, 20}}));
    EXPECT_EQ(TextOf("LoseHeader"), "Out of fuel");
    EXPECT_TRUE(Visible("LoseReadinessPanel"));
    EXPECT_EQ(TextOf("LoseReadinessText"), "Equipment readiness: 64%");
    // Icon and background both come from the fuel look, so a fallback to a different look would be
    // noticed here.
    EXPECT_EQ(Find<Image>("LoseReasonIcon")->sprite(), "result_reason_fuel");
    EXPECT_EQ(Find<Image>("LoseBackground")->sprite(), "result_bg_fuel");
    EXPECT_EQ(lines, (std::vector<L>{{RewardTypes::EnemyKills, 20}})) << "no mission line on a loss";
    EXPECT_EQ(Find<CanvasGroup>("LoseScreen")->alpha(), 1.0f);
    EXPECT_TRUE(Find<CanvasGroup>("LoseScreen")->blocksRaycasts());
    // Both screens live in the same scene, so this makes sure that a loss does not open the win
    // screen as well.
    EXPECT_EQ(Find<CanvasGroup>("WinScreen")->alpha(), 0.0f);
}

TEST_F(ResultScreens, ALoseScreenWithoutLooksSaysSoOnceAndStillShows) {
    constexpr const char* scene = R"({"objects": [
      {"name": "Screen", "id": "screen", "rectTransform": {}, "components": [
        {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": false, "blocksRaycasts": false}},
        {"type": "LoseUI", "fields": {"_canvasGroup": "#screen/CanvasGroup", "_header": "#header/Text", "_delayToShow": 0.5,
          "_rewardLinePrefab": "prefabs/ui/result/RewardLine.json", "_rewardLineGrid": "#screen"}}],
       "children": [{"name": "Header", "id": "header", "rectTransform": {}, "components": [{"type": "Text"}]}]}
    ]})";
    // Uses LoadScene directly because this scene has no save system and Load would fail. For the
    // same reason the losses below are raised by hand and not through Lose, which needs the save.
    LoadScene(scene);
    Step();
    // Two losses show that the error is logged once and not again on the second, and that the
    // screen can be shown a second time.
    for (LoseReasonTypes reason : {LoseReasonTypes::EmptyHealth, LoseReasonTypes::EmptyFuel}) {
        game::MissionEndController::OnMissionLose.Invoke(game::BattleStats(), reason, Result({{RewardTypes::EnemyKills, 10}}));
        // 80 frames are about 1.3 seconds at 60 per second, well past the half-second delay set in
        // the scene.
        Step(80);
    }
    // The header follows the second loss, so its text does not depend on a look being present.
    EXPECT_EQ(TextOf("Header"), "Out of fuel");
    EXPECT_EQ(lines, (std::vector<L>{{RewardTypes::EnemyKills, 10}}));
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no looks in _settings"));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// ---------------------------------------------------------------------------------------------
// The reward-line config

TEST(RewardLineConfigTest, AKindWithoutARecordTakesTheFirstAndEmptyListsSaySoOnce) {
    LogCapture log;
    game::RewardLineConfig config;
    // Names is left empty on purpose, so one config covers both the fallback to the first record
    // and the empty list.
    config.Icons = {{RewardTypes::EnemyKills, "kills"}, {RewardTypes::Chest, "chest"}};
    EXPECT_EQ(config.GetIcon(RewardTypes::Chest), "chest");
    // TimeBonus has no record, so the first one in the list answers for it.
    EXPECT_EQ(config.GetIcon(RewardTypes::TimeBonus), "kills");
    // Repeated calls return an empty text but add a single error between them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(config.GetName(RewardTypes::Chest), "");
    game::RewardLineConfig empty;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(empty.GetIcon(RewardTypes::Currency), "");
    // One error for the names of the first config and one for the icons of the second. The
    // TimeBonus fallback logs none.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "once for each empty list";
}

TEST(RewardLineConfigTest, TheGamesConfigNamesAndShowsEveryKind) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    ASSERT_TRUE(src && *src);
    // The asset root is global, so it is put back at the end of the test.
    AssetDatabase::SetRoot(std::filesystem::path(src) / "assets");
    Localization::SetLanguage("English");
    const auto config = AssetDatabase::Load<game::RewardLineConfig>("configs/interface/RewardLineConfig.json");
    ASSERT_TRUE(config);
    for (RewardTypes type : EnumValues<RewardTypes>()) {
        SCOPED_TRACE(EnumName(type));
        bool icon = false, name = false;
        // Looks through the records themselves, because GetIcon and GetName would answer with the
        // first record and hide a missing kind.
        for (const auto& r : config->Icons) icon = icon || r.Type == type;
        for (const auto& r : config->Names) name = name || r.Type == type;
        EXPECT_TRUE(icon && name);
        for (const char* language : {"English", "Russian"}) {
            Localization::SetLanguage(language);
            const std::string text = config->GetName(type);
            // A text that still starts with "FinishUI_" is the localization key itself, meaning
            // the language has no entry for it.
            EXPECT_FALSE(text.empty() || text.rfind("FinishUI_", 0) == 0) << language << ": " << text;
        }
    }
    // The loop ends on Russian, so the language is set back for the tests that follow.
    Localization::SetLanguage("English");
    AssetDatabase::SetRoot(AssetDatabase::DefaultRoot());
}

TEST(ResultScreensCheckTest, ListsALoseScreenWithoutLooksAndAConfigWithoutIconsOrNames) {
    heli::test::TempAssetRoot root{"heli-result-check"};
    // Screen has an empty list and must be reported. Other has one look, which is enough even
    // though it covers a single reason.
    root.Write("prefabs/ui/Lose.json", R"({"root": {"name": "Lose", "children": [
        {"name": "Screen", "components": [{"type": "LoseUI", "fields": {"_settings": []}}]},
        {"name": "Other", "components": [{"type": "LoseUI", "fields": {"_settings": [{"Reason": "EmptyFuel"}]}}]}]}})");
    // Here the field is left out altogether, which has to be reported just like an empty list.
    root.Write("scenes/S.json", R"({"objects": [{"name": "Bare", "components": [{"type": "LoseUI"}]}]})");
    // Icons is empty while Names has a record, so one message is expected from this config and not
    // two.
    root.Write("configs/interface/Lines.json", R"({"type": "RewardLineConfig", "fields": {"Icons": [], "Names": [{"Type": "Chest", "Code": "x"}]}})");
    const auto problems = game::CheckResultScreens(root.path());
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.ToString());
    // Compares the whole list, so the order counts as well: prefabs first, then scenes, then
    // configs.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "prefabs/ui/Lose.json: Screen/LoseUI._settings: no looks for the loss reasons: the lose screen keeps its own look",
                         "scenes/S.json: Bare/LoseUI._settings: no looks for the loss reasons: the lose screen keeps its own look",
                         "configs/interface/Lines.json: Icons: no icons: reward lines show none"}));
}

TEST(ResultScreensCheckTest, TheGamesAssetsAreClean) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    ASSERT_TRUE(src && *src);
    // Runs the same check over the game's real assets, so a lose screen saved without looks fails
    // here.
    EXPECT_TRUE(game::CheckResultScreens(std::filesystem::path(src) / "assets").empty());
}

// ---------------------------------------------------------------------------------------------
// The rewarded button

class RewardedPanel : public heli::test::UiScene {
protected:
    // Installed before a panel is loaded, so an offer made by a test finds a service. The
    // destructor removes it because the fake belongs to this fixture.
    RewardedPanel() { game::IRewardedAdsSeam::SetCurrent(&ads); }
    ~RewardedPanel() override { game::IRewardedAdsSeam::SetCurrent(nullptr); }
    // Builds a panel with its button and text, and writes panelActive into the scene as a bare
    // true or false. Returns null if the panel cannot be found.
    game::RewardedButtonPanel* Load(bool panelActive) {
        LoadScene(std::string(R"({"objects": [
          {"name": "Panel", "id": "panel", "active": )") + (panelActive ? "true" : "false") + R"(, "rectTransform": {}, "components": [
            {"type": "RewardedButtonPanel", "fields": {"_placementType": "X2", "_rewardedButton": "#button/Button",
              "_rewardedButtonImage": "#button/Image", "_rewardedButtonText": "#text/Text"}}],
           "children": [{"name": "Button", "id": "button", "rectTransform": {}, "components": [{"type": "Image"}, {"type": "Button"}],
             "children": [{"name": "Text", "id": "text", "rectTransform": {}, "components": [{"type": "Text"}]}]}]}
        ]})");
        GameObject* g = GameObject::Find("Panel");
        if (!g) {
            // Find skips an inactive panel, so the scene's root objects are searched by name
            // instead.
            for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
                if (root->name() == "Panel") g = root;
        }
        return g ? g->GetComponent<game::RewardedButtonPanel>() : nullptr;
    }
    heli::test::FakeRewardedAds ads;
};

TEST_F(RewardedPanel, AStandingOfferRefusesANewOneAndAPressHidesIt) {
    Localization::SetLanguage("English");
    game::RewardedButtonPanel* panel = Load(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(GameObject::Find("Button")) << "hidden until offered";
    // The accepted offer adds 1 and the refused one would add 100, so the final value tells which
    // callback ran.
    int paid = 0;
    EXPECT_TRUE(panel->TryToActivate(Action([&paid] { ++paid; }), "", ""));
    EXPECT_FALSE(panel->TryToActivate(Action([&paid] { paid += 100; }), "", ""));
    ASSERT_NE(GameObject::Find("Button"), nullptr);
    // Empty prefix and postfix leave the plain localized text.
    EXPECT_EQ(Find<Text>("Text")->text(), "x2 for an ad");
    const float shine = panel->ShineEffect();
    Step(10);
    EXPECT_GT(panel->ShineEffect(), shine) << "the shine runs while offered";
    // Calls the click handler directly, so the test needs no event system or pointer position.
    GameObject::Find("Button")->GetComponent<Button>()->onClick().Invoke();
    EXPECT_FALSE(GameObject::Find("Button"));
    EXPECT_FALSE(panel->IsActive());
    ASSERT_EQ(ads.pending.size(), 1u);
    // Pressing the button only asks for the ad. The reward is paid when the service runs the
    // callback, which the test does here.
    ads.pending.front()();
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardedPanel, WithoutAReadyAdNothingIsOffered) {
    game::RewardedButtonPanel* panel = Load(true);
    ASSERT_NE(panel, nullptr);
    ads.ready = false;
    EXPECT_FALSE(panel->TryToActivate(Action([] {}), "", ""));
    // Having no service at all must refuse the offer in the same way as an ad that is not ready.
    game::IRewardedAdsSeam::SetCurrent(nullptr);
    EXPECT_FALSE(panel->TryToActivate(Action([] {}), "", ""));
    EXPECT_FALSE(GameObject::Find("Button"));
}

TEST_F(RewardedPanel, AnOfferToAnInactivePanelShowsNothingAndStandsUntilWithdrawn) {
    game::RewardedButtonPanel* panel = Load(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->TryToActivate(Action([] {}), "", ""));
    // IsActive speaks of the offer and not of the game object, so it is true although the panel is
    // inactive.
    EXPECT_TRUE(panel->IsActive());
    EXPECT_FALSE(panel->TryToActivate(Action([] {}), "", ""));
    // Withdrawing the offer frees the panel, and the next one is accepted without the button
    // having been pressed.
    panel->Deactivate();
    EXPECT_TRUE(panel->TryToActivate(Action([] {}), "", ""));
}

TEST(RewardedPanelText, PrefixAndPostfixGetOneSpaceEachOnlyWhenGiven) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    ASSERT_TRUE(src && *src);
    // The caption is localized text, so the game's own assets have to be in place before it is
    // read.
    AssetDatabase::SetRoot(std::filesystem::path(src) / "assets");
    Localization::SetLanguage("English");
    using game::RewardedButtonPanel;
    // With both parts empty there must be no stray space at either end.
    EXPECT_EQ(RewardedButtonPanel::ButtonText(game::RewardedPlacementTypes::X2, "", ""), "x2 for an ad");
    EXPECT_EQ(RewardedButtonPanel::ButtonText(game::RewardedPlacementTypes::X2, "Get", ""), "Get x2 for an ad");
    EXPECT_EQ(RewardedButtonPanel::ButtonText(game::RewardedPlacementTypes::X2, "", "now"), "x2 for an ad now");
    AssetDatabase::SetRoot(AssetDatabase::DefaultRoot());
}

}  // namespace
