// The player-level track placed by a test scene from its prefabs: experience from actions, the
// bar, the level-up window with its doubling offer and the skills window. The tables are the
// shipped ones, shortened or emptied where a case needs it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneLoader.h"
#include "engine/net/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/payments/IRewardedAdsSeam.h"
#include "game/interface/hub/levels/LevelUpWindow.h"
#include "game/interface/hub/levels/PlayerLevelActionListSO.h"
#include "game/interface/hub/levels/PlayerLevelConfigSO.h"
#include "game/interface/hub/levels/PlayerLevelPanel.h"
#include "game/interface/hub/levels/PlayerLevelRewardConfigSO.h"
#include "game/interface/hub/levels/PlayerLevelRewardIconsSO.h"
#include "game/interface/hub/levels/PlayerLevelSystem.h"
#include "game/interface/hub/levels/PlayerSkillListSO.h"
#include "game/interface/hub/levels/SkillsWindow.h"
#include "game/monetization/AdsSystem.h"
#include "tests/game/hub/HubScene.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using game::PlayerActionTypes;
using game::PlayerLevelRewardTypes;
using game::PlayerSkillTypes;
using heli::test::HubTest;

namespace {

// Folder of the level tables below the asset root. Asset and the shipped-table case append a bare
// file name to it, so the trailing slash has to stay.
constexpr const char* Configs = "configs/hub/levels/";

// The rewarded gate as the ads system runs it when a request passes: the level track hears
// the request, and the reward waits until the test pays it.
class RewardedAds final : public game::IRewardedAdsSeam {
public:
    // Ready without condition, so the doubling offer in these cases never hangs on an ad being
    // loaded.
    bool IsReadyToShowRewarded() override { return true; }
    // The event fires before the action is stored, so its listeners run while the reward is still
    // unpaid. Each request appends one action, which lets a case count the ads asked for and pay
    // them late, twice or not at all.
    void TryToShowRewarded(game::RewardedPlacementTypes type, Action actionOnRewarded) override {
        game::AdsSystem::OnShowRewarded.Invoke(type);
        earned.push_back(std::move(actionOnRewarded));
    }
    std::vector<Action> earned;
};

// Hands out the object the database holds rather than a copy. A case changes a table through this
// pointer before Build, and the scene built afterwards reads the changed table. The callers
// dereference the result at once, so the file has to exist.
template <class T>
T* Asset(const std::string& file) {
    return AssetDatabase::Load<T>(std::string(Configs) + file).TryGet();
}

}  // namespace

// Fixture of the cases that run the track in a scene. It sets the ad gate and its own listeners
// before any scene exists, so nothing announced during a load is missed; Build then makes the
// scene when the case has prepared its tables.
class PlayerLevels : public HubTest {
protected:
    PlayerLevels() {
        game::IRewardedAdsSeam::SetCurrent(&ads);
        // The window's claim event carries the reward to be paid, so a doubled claim is recorded
        // with its doubled amount. The closures are bound to this fixture as their target, which
        // is what the destructor removes them by.
        game::LevelUpWindow::OnClaimButtonClick.Add(Delegate<const game::PlayerLevelReward&>::Closure(
            this, [this](const game::PlayerLevelReward& r) { claims.push_back(r.Amount); }));
        game::PlayerLevelSystem::OnAddLamps.Add(Delegate<int>::Closure(this, [this](int n) { lamps += n; }));
        game::PlayerLevelSystem::OnFinishLevelUpProccess.Add(Delegate<>::Closure(this, [this] { ++finished; }));
    }
    ~PlayerLevels() override {
        // The gate and the events are static and outlive the fixture. Without this cleanup the
        // next case would reach a destroyed ads member and closures over a dead object.
        game::IRewardedAdsSeam::SetCurrent(nullptr);
        game::LevelUpWindow::OnClaimButtonClick.RemoveTarget(this);
        game::PlayerLevelSystem::OnAddLamps.RemoveTarget(this);
        game::PlayerLevelSystem::OnFinishLevelUpProccess.RemoveTarget(this);
        SceneManager::Unregister("LevelsTest");
    }

    // The feature's prefabs, then the save system, so that they hear its load. The level
    // tables ask 100, 150 and 200 experience, unless a case says otherwise.
    void Build(const std::string& systemFields = "{}", bool shortTables = true) {
        // This has to happen before the scene loads. A level past the third row reads the last
        // one, so 200 also stands for every higher level.
        if (shortTables) Asset<game::PlayerLevelConfigSO>("PlayerLevelConfig.json")->Experience = {{100}, {150}, {200}};
        // The last argument is the starting soft balance: a claimed reward of 500 therefore shows
        // up as 600 in the cases below.
        WriteSave(Types::MH6_Little_Bird, {Types::MH6_Little_Bird}, 100);
        // The text of systemFields is spliced in as a JSON object that overrides fields of the
        // level system's component, so it must be valid JSON by itself; "{}" changes nothing.
        const std::string json = R"({"objects": [
          {"prefab": "prefabs/hub/levels/PlayerLevelSystem.json", "overrides": {"/PlayerLevelSystem": )" + systemFields + R"(}},
          {"prefab": "prefabs/hub/levels/PlayerLevelPanel.json"},
          {"prefab": "prefabs/hub/levels/LevelUpWindow.json"},
          {"prefab": "prefabs/hub/levels/SkillsWindow.json"},
          {"name": "SaveSystem", "components": [{"type": "SaveSystem"}]}]})";
        // The builder owns its copy of the parsed document, since it runs when the scene is loaded
        // and not here. Each problem of the build is reported as a failure, so a broken prefab
        // reference cannot pass unnoticed.
        SceneManager::Register("LevelsTest", [doc = Json::parse(json)] {
            const SceneLoader::Result r = SceneLoader::BuildScene(doc, "LevelsTest.json");
            for (const AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
        });
        ASSERT_TRUE(SceneManager::LoadScene("LevelsTest"));
        // One frame passes before the components are looked up, so a case starts from a scene that
        // has already run.
        Step();
        system = GameObject::Find("PlayerLevelSystem")->GetComponent<game::PlayerLevelSystem>();
        window = GameObject::Find("LevelUpWindow")->GetComponent<game::LevelUpWindow>();
        skills = GameObject::Find("SkillsWindow")->GetComponent<game::SkillsWindow>();
    }

    // An object of a prefab by its path below the prefab's root; inactive ones too.
    static GameObject* At(const char* root, const char* path) {
        GameObject* r = GameObject::Find(root);
        Transform* t = r ? r->transform()->Find(path) : nullptr;
        EXPECT_TRUE(t) << root << "/" << path;
        return t ? t->gameObject() : nullptr;
    }
    // Takes a component of the object found. A missing object has failed in the plain At already;
    // a missing component just gives null here.
    template <class T>
    static T* At(const char* root, const char* path) {
        GameObject* g = At(root, path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // The placeholder cannot equal an expected text, so a missing label also fails the comparison
    // that asked for it.
    static std::string TextAt(const char* root, const char* path) {
        const Text* t = At<Text>(root, path);
        return t ? t->text() : "<missing>";
    }
    // Invokes the button's event directly, without a touch or a look at whether the button is
    // active or interactable. That is why a case can press a button twice or press a hidden one,
    // and so test the guard behind the button.
    static void Press(const char* root, const char* path) {
        if (Button* b = At<Button>(root, path)) b->onClick().Invoke();
    }

    // Rewarded ads watched until the bar is full (25 experience each in the shipped table).
    void WatchAds(int n) {
        for (int i = 0; i < n; ++i) game::AdsSystem::OnShowRewarded.Invoke(game::RewardedPlacementTypes::X2);
    }
    // From a full bar: its level-up button, then the window's fade.
    void OpenLevelUp() {
        Press("PlayerLevelPanel", "LevelUpButton");
        rt().StepSeconds(0.3);
    }
    // The window's object stays findable while it is closed, so being shown is judged by the alpha
    // its fade ends on. The fade has to be stepped through first.
    bool WindowShown() const { return GameObject::Find("LevelUpWindow")->GetComponent<CanvasGroup>()->alpha() > 0.99f; }
    // Looks at the whole hierarchy, because the button sits in a panel of its own and hiding
    // either of them hides the offer.
    bool X2Shown() const {
        const GameObject* g = At("LevelUpWindow", "LevelUpX2Panel/LevelUpX2Button");
        return g && g->activeInHierarchy();
    }
    int Hard() { return Record().Resources.HardCurrency(); }
    // Counts the saves by the line that the log gets for each. The count covers the whole case, so
    // a caller compares two readings.
    int Writes() {
        int n = 0;
        for (const auto& e : log().Entries()) n += e.text.find("Игра сохранена") != std::string::npos;
        return n;
    }
    // Counts the lookups of a text key that found nothing. Zero at the end of a case means that
    // the labels it went through had their texts in the chosen language.
    int MissingTexts() {
        int n = 0;
        for (const auto& e : log().Entries()) n += e.text.find("Localization: no text for the key") != std::string::npos;
        return n;
    }

    // Its address is the current ad gate for as long as the fixture lives.
    RewardedAds ads;
    // Found by Build and owned by the scene; null until then.
    game::PlayerLevelSystem* system = nullptr;
    game::LevelUpWindow* window = nullptr;
    game::SkillsWindow* skills = nullptr;
    // Amounts of the claims in the order they were made, whether or not the system accepted them.
    std::vector<int> claims;
    // Sum of the lamps announced, not the number of announcements.
    int lamps = 0;
    int finished = 0;
};

// ---------------------------------------------------------------------------------------------
// Experience

struct ExpRow {
    const char* name;
    int level;
    const char* systemFields;
    float perAd;  // the table's experience of a watched ad
    // Experience after one ad, counted from the 10 that the case starts with.
    float expected;
};
// GoogleTest finds this overload by the row's type and names the row in a failure instead of
// dumping its bytes.
void PrintTo(const ExpRow& row, std::ostream* os) { *os << row.name; }

class Experience : public PlayerLevels, public ::testing::WithParamInterface<ExpRow> {};

// The gain is the table's value times both coefficients. A gain that is negative or not finite is
// dropped as a whole, so the experience stays at its starting 10.
TEST_P(Experience, AnActionAddsItsExperienceTimesTheCoefficientsAndNeverTakesAnyAway) {
    const ExpRow& row = GetParam();
    // The table is indexed by the action's number, and it is changed before Build so that the
    // scene sees the new value.
    Asset<game::PlayerLevelActionListSO>("PlayerLevelActions.json")
        ->ExpPerActionData[static_cast<size_t>(PlayerActionTypes::Rewarded)]
        .Experience = row.perAd;
    Build(row.systemFields);
    // The record is set directly, past the level-up, to put the track at the row's level.
    system->Data().Level = row.level;
    system->Data().Exp = 10.0f;
    WatchAds(1);
    EXPECT_FLOAT_EQ(system->Data().Exp, row.expected);
    EXPECT_GE(system->Data().TotalExp, 0.0f);
}

// With both coefficients the gain is 25 * 2 * 1.5 = 75, and 10 + 75 = 85. In the last row 25 *
// 1e38 * 1e38 is beyond the range of a float, so nothing is added. At the last level a valid gain
// of 25 is refused too.
INSTANTIATE_TEST_SUITE_P(
    Table, Experience,
    ::testing::Values(ExpRow{"a watched ad", 0, "{}", 25.0f, 35.0f},
                      ExpRow{"both coefficients", 0, R"({"_expTaskCoefficient": 2, "_expPlantCoefficient": 1.5})", 25.0f, 85.0f},
                      ExpRow{"at the last level", game::GlobalConstants::MaxPlayerLevel, "{}", 25.0f, 10.0f},
                      ExpRow{"a negative table entry", 0, "{}", -50.0f, 10.0f},
                      ExpRow{"a negative coefficient", 0, R"({"_expTaskCoefficient": -1})", 25.0f, 10.0f},
                      ExpRow{"an overflowing gain", 0, R"({"_expTaskCoefficient": 1e38, "_expPlantCoefficient": 1e38})",
                             25.0f, 10.0f}),
    heli::test::ByCaseName());

TEST_F(PlayerLevels, ExperienceThatIsNotANumberReadsAsNoneAndTheBarStaysEmpty) {
    Build();
    // Anything added to a NaN stays NaN, so the stored value has to be replaced before the
    // addition: it counts as 0, and 0 + 25 = 25.
    system->Data().Exp = std::numeric_limits<float>::quiet_NaN();
    WatchAds(1);
    EXPECT_FLOAT_EQ(system->Data().Exp, 25.0f);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "read as 0"));
    // The ratio is kept within 0 and 1: NaN gives an empty bar, 250 of 100 is cut to 1, and a
    // requirement of 0 counts as reached instead of being divided by.
    EXPECT_FLOAT_EQ(game::PlayerLevelPanel::FillRatio(std::numeric_limits<float>::quiet_NaN(), 100), 0.0f);
    EXPECT_FLOAT_EQ(game::PlayerLevelPanel::FillRatio(250.0f, 100), 1.0f);
    EXPECT_FLOAT_EQ(game::PlayerLevelPanel::FillRatio(5.0f, 0), 1.0f);
}

// The daily reward gives what the bar still lacks: 70 on top of 30 makes 100. At 130 of 100 the
// lack would be -30, and taking that would cost the player the surplus, so nothing changes.
TEST_F(PlayerLevels, AClaimedDailyRewardFillsTheBarExactlyAndAFullBarGetsNothingMore) {
    Build();
    system->Data().Exp = 30.0f;
    system->OnClaimDailyReward();
    EXPECT_FLOAT_EQ(system->Data().Exp, 100.0f);
    EXPECT_TRUE(At("PlayerLevelPanel", "LevelUpButton")->activeSelf());
    system->Data().Exp = 130.0f;
    system->OnClaimDailyReward();
    EXPECT_FLOAT_EQ(system->Data().Exp, 130.0f);
}

TEST_F(PlayerLevels, OnlyGoodsOfTheUpgradableCategoriesCountAsABoughtTool) {
    // The experience of a purchase is set to a known 40, so a second counted purchase would show
    // as 80.
    Asset<game::PlayerLevelActionListSO>("PlayerLevelActions.json")
        ->ExpPerActionData[static_cast<size_t>(PlayerActionTypes::BuyTool)]
        .Experience = 40.0f;
    Build();
    game::GoodData good;
    good.Category = game::ShopCategories::Weapons;
    system->OnBuyGood(good);
    // The same good in another category. Money is not an upgradable category, so the total stays
    // at 40.
    good.Category = game::ShopCategories::Money;
    system->OnBuyGood(good);
    EXPECT_FLOAT_EQ(system->Data().Exp, 40.0f);
}

// ---------------------------------------------------------------------------------------------
// Level-up through the bar and the window

TEST_F(PlayerLevels, AFullBarOffersTheLevelsRewardAndTheClaimPaysItOnceWithASkillPoint) {
    // The texts are compared literally below, so the language is fixed before the scene fills its
    // labels.
    Localization::SetLanguage("English");
    Build();
    // The stored level starts at 0 and the bar shows it plus one, with the level after that at its
    // other end.
    EXPECT_EQ(TextAt("PlayerLevelPanel", "CurrentLevel"), "1");
    EXPECT_EQ(TextAt("PlayerLevelPanel", "NextLevel"), "2");
    EXPECT_FALSE(At("PlayerLevelPanel", "LevelUpButton")->activeSelf());
    WatchAds(3);
    // The slow filler trails behind the experience; after this time it has arrived at 75 of 100.
    rt().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(At<Image>("PlayerLevelPanel", "LevelFiller/SlowFiller")->fillAmount(), 0.75f);
    WatchAds(2);  // 125 of 100
    EXPECT_TRUE(At("PlayerLevelPanel", "LevelUpButton")->activeSelf());
    // The bar and the level-up button take turns: a full bar gives way to the button, and the
    // claim brings the bar back.
    EXPECT_FALSE(At("PlayerLevelPanel", "LevelFiller")->activeSelf());
    OpenLevelUp();
    EXPECT_TRUE(system->IsLevelUpProccessActive());
    EXPECT_FALSE(At("PlayerLevelPanel", "LevelUpButton")->activeSelf());
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(TextAt("LevelUpWindow", "LevelUpTitle"), "Level 1 reached!");
    EXPECT_EQ(TextAt("LevelUpWindow", "LevelUpReward"), "x500");
    EXPECT_EQ(At<Image>("LevelUpWindow", "LevelUpIcon")->sprite(), "level_reward_soft");
    EXPECT_TRUE(X2Shown());

    // Two presses in the same frame, before the window has faded. The second must find the
    // level-up already paid: 100 + 500 = 600, one claim and one skill point.
    Press("LevelUpWindow", "LevelUpClaimButton");
    Press("LevelUpWindow", "LevelUpClaimButton");
    rt().StepSeconds(0.3);
    EXPECT_EQ(Soft(), 600);
    EXPECT_EQ(claims, std::vector<int>{500});
    EXPECT_EQ(system->Data().Level, 1);
    EXPECT_FLOAT_EQ(system->Data().Exp, 25.0f) << "the surplus waits for the next level";
    EXPECT_EQ(system->Data().SkillPoints, 1);
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(X2Shown());
    EXPECT_EQ(TextAt("PlayerLevelPanel", "CurrentLevel"), "2");
    EXPECT_TRUE(At("PlayerLevelPanel", "LevelFiller")->activeSelf());
    EXPECT_GT(GameObject::Find("SkillsWindow")->GetComponent<CanvasGroup>()->alpha(), 0.99f) << "the new point opens the skills";
    EXPECT_EQ(MissingTexts(), 0);
}

// The system decides by its own state whether a claim is due. At 40 of 100 the first one is
// ignored; 40 + 75 = 115 fills the bar and the next one pays 100 + 900 = 1000; the third finds a
// bar of 15 and is ignored again.
TEST_F(PlayerLevels, AClaimThatNoLevelUpOfferedGrantsNothing) {
    Build();
    system->Data().Exp = 40.0f;
    // The reward is made up here and sent past the window, so the amount paid is the one the event
    // carries and not the table's.
    game::PlayerLevelReward reward;
    reward.Amount = 900;
    game::LevelUpWindow::OnClaimButtonClick.Invoke(reward);
    WatchAds(3);  // 115 of 100: offered
    game::LevelUpWindow::OnClaimButtonClick.Invoke(reward);
    game::LevelUpWindow::OnClaimButtonClick.Invoke(reward);
    EXPECT_EQ(Soft(), 1000);
    EXPECT_EQ(system->Data().Level, 1);
    EXPECT_EQ(system->Data().SkillPoints, 1);
    EXPECT_FLOAT_EQ(system->Data().Exp, 15.0f);
}

struct DoubleRow {
    const char* name;
    bool claimFirst;     // the claim button before the ad's reward
    int rewardsReported;  // how often the ad reports its reward
    // Soft balance at the end, from a start of 100.
    int soft;
    std::vector<int> claims;
};
void PrintTo(const DoubleRow& row, std::ostream* os) { *os << row.name; }

class Doubling : public PlayerLevels, public ::testing::WithParamInterface<DoubleRow> {};

// Three ways to end a level-up compete here: the claim button, the ad's reward and a repeated
// report of it. The first to arrive pays and closes the window, and the later ones find nothing
// left to pay.
TEST_P(Doubling, ALevelUpRewardIsGrantedOnceWhateverTheAdReports) {
    const DoubleRow& row = GetParam();
    Build();
    WatchAds(4);
    OpenLevelUp();
    Press("LevelUpWindow", "LevelUpX2Panel/LevelUpX2Button");
    EXPECT_FALSE(X2Shown()) << "one offer per opening";
    // Asserted, since front() of an empty vector below would be undefined behaviour.
    ASSERT_EQ(ads.earned.size(), 1u);
    if (row.claimFirst) Press("LevelUpWindow", "LevelUpClaimButton");
    // Calling the stored action is the moment the ad pays. It doubles the reward and claims it by
    // itself, so the rows without a press on the claim button still end with the window closed.
    for (int i = 0; i < row.rewardsReported; ++i) ads.earned.front()();
    rt().StepSeconds(0.3);
    EXPECT_EQ(Soft(), row.soft);
    EXPECT_EQ(claims, row.claims);
    // The label keeps the amount that was paid: a late reward must not turn a paid x500 into
    // x1000.
    EXPECT_EQ(TextAt("LevelUpWindow", "LevelUpReward"), "x" + std::to_string(row.claims.front()));
    EXPECT_EQ(system->Data().Level, 1);
    EXPECT_EQ(system->Data().SkillPoints, 1);
    EXPECT_FALSE(WindowShown());
}

// The first level's reward is 500. Doubled it gives 100 + 1000 = 1100, and a second report adds
// nothing. Claimed first it gives 100 + 500 = 600, whether the ad pays afterwards or not.
INSTANTIATE_TEST_SUITE_P(Table, Doubling,
                         ::testing::Values(DoubleRow{"watched", false, 1, 1100, {1000}},
                                           DoubleRow{"reported twice", false, 2, 1100, {1000}},
                                           DoubleRow{"claimed before the reward", true, 1, 600, {500}},
                                           DoubleRow{"closed without a reward", true, 0, 600, {500}}),
                         heli::test::ByCaseName());

// The action of an ad belongs to the opening that asked for it. One from the first level-up, paid
// while the second is open, must neither double the new reward nor claim it.
TEST_F(PlayerLevels, ALateRewardOfAnEarlierLevelUpDoesNotDoubleTheNextOne) {
    Build();
    WatchAds(4);
    OpenLevelUp();
    Press("LevelUpWindow", "LevelUpX2Panel/LevelUpX2Button");
    Press("LevelUpWindow", "LevelUpClaimButton");  // before the ad's reward came
    // The claim alone leaves the level-up running, and a full bar offers nothing until it ends. A
    // changed skill level ends it, so this step is what makes the second offer possible.
    system->Data().UpgradeSkill(PlayerSkillTypes::Luck, 1);
    EXPECT_EQ(finished, 1) << "a skill level change ends the level-up";
    EXPECT_FALSE(system->IsLevelUpProccessActive());
    WatchAds(6);  // 150 of 150
    OpenLevelUp();
    ASSERT_TRUE(X2Shown()) << "a fresh offer for the new level-up";
    EXPECT_EQ(TextAt("LevelUpWindow", "LevelUpReward"), "x5");
    ASSERT_EQ(ads.earned.size(), 1u);
    ads.earned.front()();  // the first level-up's reward, late
    EXPECT_EQ(TextAt("LevelUpWindow", "LevelUpReward"), "x5");
    EXPECT_EQ(claims, std::vector<int>{500});
    Press("LevelUpWindow", "LevelUpX2Panel/LevelUpX2Button");
    ASSERT_EQ(ads.earned.size(), 2u);
    // The second opening's own action. It doubles 5 to 10, paid in hard currency this time, while
    // the first claim of 500 stays the only other one.
    ads.earned.back()();
    EXPECT_EQ(Hard(), 10);
    EXPECT_EQ(claims, (std::vector<int>{500, 10}));
}

// The window is opened again before its first offer was used. The second opening replaces the
// reward and renews the offer, so the ad doubles the 40 to 80 and the balance becomes 180; the 500
// of the first opening is not paid.
TEST_F(PlayerLevels, AnOpeningWithAnOfferStandingMakesItsOwnOffer) {
    Build();
    WatchAds(4);
    OpenLevelUp();
    // A copy, so changing the amount leaves the window's own reward as it is until the event
    // delivers the new one.
    game::PlayerLevelReward reward = window->Reward();
    reward.Amount = 40;
    game::PlayerLevelPanel::OnLevelUpClick.Invoke(reward, 0);
    ASSERT_TRUE(X2Shown());
    Press("LevelUpWindow", "LevelUpX2Panel/LevelUpX2Button");
    ASSERT_EQ(ads.earned.size(), 1u);
    ads.earned.front()();
    EXPECT_EQ(claims, std::vector<int>{80});
    EXPECT_EQ(Soft(), 180);
}

// The claim used up the first 100 experience but no skill level changed, so the level-up is still
// running. Experience keeps coming in, yet neither the button nor a second level may appear.
TEST_F(PlayerLevels, WhileALevelUpRunsAFullBarOnlyFillsAndOffersNothing) {
    Build();
    WatchAds(4);
    OpenLevelUp();
    Press("LevelUpWindow", "LevelUpClaimButton");
    WatchAds(8);  // 200 of 150
    EXPECT_FALSE(At("PlayerLevelPanel", "LevelUpButton")->activeSelf());
    rt().StepSeconds(0.6);
    // 200 of 150 is drawn as a full bar, not as one and a third.
    EXPECT_FLOAT_EQ(At<Image>("PlayerLevelPanel", "LevelFiller/FastFiller")->fillAmount(), 1.0f);
    EXPECT_EQ(system->Data().Level, 1);
}

struct RewardRow {
    const char* name;
    PlayerLevelRewardTypes type;
    int amount;
    const char* text;
    // Whether the icon's object is active; the sprite name below is compared even when it is not.
    bool iconShown;
    const char* icon;
    // Whether the window offers to double the reward with an ad.
    bool doubling;
};
void PrintTo(const RewardRow& row, std::ostream* os) { *os << row.name; }

class RewardLook : public PlayerLevels, public ::testing::WithParamInterface<RewardRow> {};

// The reward table is cut to a single entry of the row's kind, so the first level-up must offer
// it. Claiming advances the level for every kind, even when the amount is 0.
TEST_P(RewardLook, TheWindowShowsEachKindOfRewardAndOffersToDoubleOnlyAnAmount) {
    const RewardRow& row = GetParam();
    // The full restore is shown as words instead of a number, and the row expects them in Russian.
    Localization::SetLanguage("Russian");
    auto* rewards = Asset<game::PlayerLevelRewardConfigSO>("PlayerLevelRewards.json");
    game::PlayerLevelReward reward;
    reward.Type = row.type;
    reward.Amount = row.amount;
    // The lamp row names the good it hands out; the other kinds leave that field at its default.
    if (row.type == PlayerLevelRewardTypes::Lamp)
        reward.Good = AssetDatabase::Load<game::GoodData>(std::string(Configs) + "goods/LevelReward_Lamp.json");
    rewards->Rewards = {reward};
    Build();
    WatchAds(4);
    OpenLevelUp();
    EXPECT_EQ(TextAt("LevelUpWindow", "LevelUpReward"), row.text);
    EXPECT_EQ(At("LevelUpWindow", "LevelUpIcon")->activeSelf(), row.iconShown);
    EXPECT_EQ(At<Image>("LevelUpWindow", "LevelUpIcon")->sprite(), row.icon);
    EXPECT_EQ(X2Shown(), row.doubling);
    Press("LevelUpWindow", "LevelUpClaimButton");
    EXPECT_EQ(system->Data().Level, 1);
    EXPECT_EQ(MissingTexts(), 0);
}

// An amount of 0 and a full restore are not offered for doubling, since twice as much would change
// nothing. The chest key keeps its icon object on although its sprite name is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardLook,
    ::testing::Values(RewardRow{"hard currency", PlayerLevelRewardTypes::HardCurrency, 5, "x5", true, "level_reward_hard", true},
                      RewardRow{"an item", PlayerLevelRewardTypes::Lamp, 3, "x3", true, "level_reward_lamp", true},
                      RewardRow{"a chest key", PlayerLevelRewardTypes::ChestKey, 1, "x1", true, "", true},
                      RewardRow{"a full restore", PlayerLevelRewardTypes::RestoreEnergy, 1, "Полное восстановление", false, "", false},
                      RewardRow{"nothing", PlayerLevelRewardTypes::SoftCurrency, 0, "x0", true, "level_reward_soft", false}),
    heli::test::ByCaseName());

TEST_F(PlayerLevels, AnItemRewardIsAnnouncedForItsListenerAndChangesNoBalance) {
    auto* rewards = Asset<game::PlayerLevelRewardConfigSO>("PlayerLevelRewards.json");
    // The braces copy the third entry into a temporary list before the assignment replaces the
    // vector it came from. With fewer than three entries at() throws instead of reading past the
    // end.
    rewards->Rewards = {rewards->Rewards.at(2)};  // the lamps
    Build();
    WatchAds(4);
    OpenLevelUp();
    Press("LevelUpWindow", "LevelUpClaimButton");
    // The system only announces an item reward; the fixture's listener receives the 3, and both
    // currencies keep their starting balance.
    EXPECT_EQ(lamps, 3);
    EXPECT_EQ(Soft(), 100);
    EXPECT_EQ(Hard(), 0);
}

// The step onto the last level has to work like any other, and from there on experience, bar and
// button stand still. The maximum is shown as 160 itself, without the one that is added to lower
// levels.
TEST_F(PlayerLevels, TheLastLevelShowsAsTheMaximumAndEarnsNoMore) {
    Localization::SetLanguage("English");
    Build();
    // Far past the three rows of the table, so the requirement is the last row's 200. Four ads
    // give 100 and the daily reward adds the missing 100.
    system->Data().Level = game::GlobalConstants::MaxPlayerLevel - 1;
    WatchAds(4);  // the table's last requirement, 200, is not reached...
    system->OnClaimDailyReward();  // ...until the daily reward fills it
    OpenLevelUp();
    Press("LevelUpWindow", "LevelUpClaimButton");
    EXPECT_EQ(system->Data().Level, game::GlobalConstants::MaxPlayerLevel);
    EXPECT_EQ(TextAt("PlayerLevelPanel", "CurrentLevel"), "160");
    EXPECT_EQ(TextAt("PlayerLevelPanel", "NextLevelHeader"), "Max");
    EXPECT_EQ(TextAt("PlayerLevelPanel", "NextLevel"), "");
    EXPECT_FALSE(At("PlayerLevelPanel", "LevelFiller/LevelFillerBackground")->activeSelf());
    // Compared with whatever the level-up left over, so the check holds for any surplus.
    const float exp = system->Data().Exp;
    WatchAds(10);
    system->OnClaimDailyReward();
    EXPECT_FLOAT_EQ(system->Data().Exp, exp);
    EXPECT_FALSE(At("PlayerLevelPanel", "LevelUpButton")->activeSelf());
}

TEST_F(PlayerLevels, TheLevelRecordIsNotWrittenWithTheSaveRecord) {
    Build();
    WatchAds(4);
    OpenLevelUp();
    Press("LevelUpWindow", "LevelUpClaimButton");
    // Read after the claim, so the difference counts just the write made by the apply button.
    const int before = Writes();
    Press("SkillsWindow", "SkillsApplyButton");
    EXPECT_EQ(Writes() - before, 1) << "the apply writes the save record";
    // Reads the file on disk rather than the record in memory, because the point is what was
    // written: the balance is there and the fields of the level record are not.
    std::ifstream in(folder.path() / "saves" / "Helicopter.tarnwick.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("600"), std::string::npos) << "the balance after the level's reward";
    EXPECT_EQ(text.str().find("SkillPoints"), std::string::npos);
    EXPECT_EQ(text.str().find("TotalExp"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// The skills window

TEST_F(PlayerLevels, SkillsGetOnlyThePointsHeldAndGiveBackOnlyThosePlaced) {
    Localization::SetLanguage("English");
    Build();
    WatchAds(4);
    OpenLevelUp();
    Press("LevelUpWindow", "LevelUpClaimButton");
    rt().StepSeconds(0.3);
    EXPECT_EQ(TextAt("SkillsWindow", "SkillsHeader"), "Skills");
    EXPECT_EQ(TextAt("SkillsWindow", "SkillsFreePoints"), "Free points: 1");
    EXPECT_EQ(TextAt("SkillsWindow", "SkillPanel_Luck/SkillName"), "Luck");
    EXPECT_FALSE(At("SkillsWindow", "SkillPanel_Luck/SkillPlus")->activeSelf());
    EXPECT_FALSE(At<Button>("SkillsWindow", "SkillsApplyButton")->interactable());

    // One point is held. Luck takes it, and the press for Strength must find none left.
    Press("SkillsWindow", "SkillPanel_Luck/SkillPlus");
    Press("SkillsWindow", "SkillPanel_Strength/SkillPlus");  // no second point
    EXPECT_EQ(skills->SkillPointsCounter(), 1);
    // One entry per skill, in the order of the skill types; the third is Luck.
    EXPECT_EQ(skills->UsedSkillPoints(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(TextAt("SkillsWindow", "SkillsFreePoints"), "Free points: 0");
    EXPECT_TRUE(At("SkillsWindow", "SkillPanel_Luck/SkillMinus")->activeSelf());
    EXPECT_TRUE(At<Button>("SkillsWindow", "SkillsApplyButton")->interactable());
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(At<Text>("SkillsWindow", "SkillPanel_Luck/SkillDescription")->color().a, 1.0f);
    // A skill's bar has 40 steps, so one placed point fills a fortieth of it.
    EXPECT_FLOAT_EQ(At<Image>("SkillsWindow", "SkillPanel_Luck/SkillFill")->fillAmount(), 1.0f / 40.0f);

    // Three presses for one placed point. The second on Luck and the one on Strength must not push
    // a count below 0 or raise the free points above those held.
    Press("SkillsWindow", "SkillPanel_Luck/SkillMinus");
    Press("SkillsWindow", "SkillPanel_Luck/SkillMinus");
    Press("SkillsWindow", "SkillPanel_Strength/SkillMinus");
    EXPECT_EQ(skills->SkillPointsCounter(), 0);
    EXPECT_EQ(skills->UsedSkillPoints(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(At("SkillsWindow", "SkillPanel_Luck/SkillMinus")->activeSelf());

    // Applying closes the window and clears its count of placed points. The level record is not
    // touched by it: the skill levels stay 0 and the point is still held.
    Press("SkillsWindow", "SkillPanel_Luck/SkillPlus");
    Press("SkillsWindow", "SkillsApplyButton");
    rt().StepSeconds(0.3);
    EXPECT_EQ(skills->SkillPointsCounter(), 0);
    EXPECT_LT(GameObject::Find("SkillsWindow")->GetComponent<CanvasGroup>()->alpha(), 0.01f);
    EXPECT_EQ(system->Data().Skills, (std::vector<int>{0, 0, 0, 0})) << "placing points changes no skill level";
    EXPECT_EQ(system->Data().SkillPoints, 1);
    EXPECT_EQ(MissingTexts(), 0);
}

// ---------------------------------------------------------------------------------------------
// The tables

TEST(PlayerLevelTables, LookupsClampToTheirTablesAndAnEmptyTableAnswersNothingOnce) {
    // These cases have no fixture, so the log is captured here to count the errors.
    engine::LogCapture log;
    game::PlayerLevelConfigSO levels;
    levels.Experience = {{100}, {150}};
    // A level below the table reads the first entry and one beyond it the last, without an error:
    // the exact count further down would otherwise be too high.
    EXPECT_EQ(levels.GetRequiredExp(-3), 100);
    EXPECT_EQ(levels.GetRequiredExp(1), 150);
    EXPECT_EQ(levels.GetRequiredExp(500), 150);
    game::PlayerLevelRewardConfigSO rewards;
    rewards.Rewards.resize(2);
    rewards.Rewards[1].Amount = 7;
    EXPECT_EQ(rewards.GetReward(99).Amount, 7);
    game::PlayerSkillSO skill;
    skill.Values = {0.5f, 1.0f};
    EXPECT_FLOAT_EQ(skill.GetValue(-1), 0.5f);
    EXPECT_FLOAT_EQ(skill.GetValue(40), 1.0f);

    levels.Experience.clear();
    rewards.Rewards.clear();
    skill.Values.clear();
    game::PlayerLevelActionListSO actions;
    game::PlayerSkillListSO list;
    // Two rounds separate the tables that report their emptiness once from the lookups that report
    // every time.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(levels.GetRequiredExp(3), game::PlayerLevelConfigSO::NoRequirement);
        EXPECT_EQ(rewards.GetReward(3).Amount, 0);
        EXPECT_FLOAT_EQ(skill.GetValue(3), 0.0f);
        EXPECT_FLOAT_EQ(actions.GetExpPerAction(PlayerActionTypes::Rewarded), 0.0f);
        EXPECT_FLOAT_EQ(list.GetValue(PlayerSkillTypes::Luck, 3), 0.0f);
        // With no entries the lookup falls back to Strength, whatever index was asked for.
        EXPECT_EQ(list.GetSkillType(2), PlayerSkillTypes::Strength);
    }
    // The requirements, the rewards and the skill's values report once, which makes 3. The action
    // lookup and the two list lookups report in both rounds, which makes 6, and 9 in all.
    EXPECT_EQ(log.Count(LogLevel::Error), 3 + 2 * 3) << "each empty table once; the index lookups each time";
    // Asked after the count, so this lookup has no part in the 9.
    game::PlayerLevelRewardIconsSO icons;
    EXPECT_EQ(icons.GetIcon(PlayerLevelRewardTypes::HardCurrency), "");
}

TEST_F(PlayerLevels, EmptyTablesLeaveTheTrackStillAndGrantNothing) {
    Asset<game::PlayerLevelConfigSO>("PlayerLevelConfig.json")->Experience.clear();
    Asset<game::PlayerLevelRewardConfigSO>("PlayerLevelRewards.json")->Rewards.clear();
    // The second argument keeps Build from filling the requirement table that was just emptied.
    Build("{}", false);
    WatchAds(100);
    system->OnClaimDailyReward();
    EXPECT_FALSE(At("PlayerLevelPanel", "LevelUpButton")->activeSelf());
    // A hundred ads at 25 each. The daily reward adds nothing, as there is no requirement whose
    // missing part it could give.
    EXPECT_FLOAT_EQ(system->Data().Exp, 2500.0f);
    EXPECT_EQ(system->Data().Level, 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// Experience is looked up by the action's number, so an entry in the wrong place would pay for a
// different action. The load refuses such a table and names the entry: here the one at index 1.
TEST(PlayerLevelTables, AnActionTableOutOfActionOrderIsRefused) {
    heli::test::TempAssetRoot root("heli-levels");
    root.Write("Actions.json", R"({"type": "PlayerLevelActionListSO", "fields": {"ExpPerActionData": [
        {"Action": "Dig", "Experience": 5}, {"Action": "OpenPortal", "Experience": 50}]}})");
    std::vector<AssetError> problems;
    EXPECT_FALSE(AssetDatabase::Load<game::PlayerLevelActionListSO>("Actions.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].ToString().find("entry 1 is for OpenPortal"), std::string::npos) << problems[0].ToString();
    // Drops what was loaded from the temporary folder, so the next case does not find it in the
    // database.
    AssetDatabase::Clear();
}

TEST(PlayerLevelTables, TheShippedTablesCoverEveryActionInOrderAndEverySkill) {
    // The shipped tables are read from the source tree, whose place the environment gives. An
    // unset or empty variable fails the case instead of skipping it.
    const char* src = std::getenv("HELI_SOURCE_DIR");
    ASSERT_TRUE(src && *src);
    AssetDatabase::SetRoot(std::filesystem::path(src) / "assets");
    auto actions = AssetDatabase::Load<game::PlayerLevelActionListSO>(std::string(Configs) + "PlayerLevelActions.json");
    ASSERT_TRUE(actions);
    // ConsumePlant has the highest number and numbering starts at 0, so a complete table has one
    // entry more than that number. An action added behind it has to move this check along.
    EXPECT_EQ(actions->ExpPerActionData.size(), static_cast<size_t>(PlayerActionTypes::ConsumePlant) + 1);
    auto list = AssetDatabase::Load<game::PlayerSkillListSO>(std::string(Configs) + "PlayerSkillList.json");
    ASSERT_TRUE(list);
    // The skills window and the level record address a skill by its index, so entry i of the list
    // must describe skill i.
    for (int i = 0; i < game::GlobalConstants::SkillsAmount; ++i) EXPECT_EQ(static_cast<int>(list->GetSkillType(i)), i);
    // The database and its root are shared by the whole process, so both are put back for the
    // cases that follow.
    AssetDatabase::Clear();
    AssetDatabase::SetRoot(AssetDatabase::DefaultRoot());
}
