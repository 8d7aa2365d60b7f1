// The hub's tabs, the Home tab and Play, the tutorial's locks and the remove-ads button, in the
// Hub scene with taps routed through the UI.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/data/Localization.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/HubUI.h"
#include "game/interface/hub/HubCategoryWindow.h"
#include "game/interface/hub/HubHomeWindow.h"
#include "game/interface/hub/HubMainMenuButton.h"
#include "game/interface/hub/MoneyResourcePanel.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/tutorial/TutorialStageConfig.h"
#include "tests/game/hub/HubMenuScene.h"

using namespace engine;
using game::HelicopterTypes;
using game::HubMenuCategories;
using heli::test::HubMenuTest;

namespace {

// Drives the loaded Hub scene from a written save and checks what the player sees, what gets
// announced and what is stored. A test writes its record first and then enters the hub, because
// the scene starts from that record; changes made later go through the live record instead. It
// then taps controls or invokes static game events, steps time so that fades and timed checks can
// run, and reads windows, labels, fakes and saves. The table tests run one body over several rows,
// each row naming its inputs and, where needed, the outcome. Handlers added to static events
// capture locals by reference, so they are removed before the test body ends.
const char* WindowName(HubMenuCategories c) {
    switch (c) {
        case HubMenuCategories::Home: return "HomeWindow";
        case HubMenuCategories::Helicopters: return "HelicoptersWindow";
        case HubMenuCategories::Weapons: return "WeaponsWindow";
        case HubMenuCategories::Shop: return "ShopWindow";
    }
    return "";
}

const char* TabName(HubMenuCategories c) {
    switch (c) {
        case HubMenuCategories::Home: return "HomeTab";
        case HubMenuCategories::Helicopters: return "HelicoptersTab";
        case HubMenuCategories::Weapons: return "WeaponsTab";
        case HubMenuCategories::Shop: return "ShopTab";
    }
    return "";
}

// ExpectOnlyShown walks this array, so a category missing from it would go unchecked. A new
// category also needs a case in WindowName and TabName, which otherwise return an empty name.
constexpr HubMenuCategories AllTabs[] = {HubMenuCategories::Home, HubMenuCategories::Helicopters, HubMenuCategories::Weapons,
                                         HubMenuCategories::Shop};

}  // namespace

class HubTabs : public HubMenuTest {
protected:
    // Checks both sides for each tab: the shown one must have window and glow at full alpha, the
    // others at zero. The alphas are compared with their end values, so callers step time after a
    // switch before calling this. The ASSERT leaves only this helper, not the calling test.
    void ExpectOnlyShown(HubMenuCategories shown) {
        for (HubMenuCategories c : AllTabs) {
            auto* window = Find<game::HubCategoryWindow>(WindowName(c));
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->IsShown(), c == shown) << WindowName(c);
            EXPECT_FLOAT_EQ(window->canvasGroup()->alpha(), c == shown ? 1.0f : 0.0f) << WindowName(c);
            auto* glow = Find<Image>((std::string(TabName(c)) + "Glow").c_str());
            EXPECT_FLOAT_EQ(glow->color().a, c == shown ? 1.0f : 0.0f) << TabName(c);
        }
    }
};

TEST_F(HubTabs, TheHubOpensOnTheHelicoptersTabWithLocalisedLabels) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    StepSeconds(0.5);
    EXPECT_EQ(Menu()->Current(), HubMenuCategories::Helicopters);
    // The fixture subscribes in its constructor, before the hub loads, so the announcement made
    // while opening is recorded too. Exactly one is expected.
    EXPECT_EQ(announced, std::vector<HubMenuCategories>{HubMenuCategories::Helicopters});
    ExpectOnlyShown(HubMenuCategories::Helicopters);
    EXPECT_EQ(Find<Text>("WeaponsTabLabel")->text(), Localization::Get("Hub_MainButton_Weapons"));
    // Guards the check above: if the lookup handed back the key for a missing text, both sides
    // there would be equal and the test would pass without a translation.
    EXPECT_NE(Find<Text>("WeaponsTabLabel")->text(), "Hub_MainButton_Weapons") << "the key has a text";
    EXPECT_TRUE(ads.requests.empty()) << "opening the first tab is no press";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// The announces flag is false for the tab that is already open: a tap on it counts as a press but
// changes no category.
struct TabRow {
    const char* name;
    HubMenuCategories pressed;
    bool announces;
};
// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the row's name in
// failure messages. It has to stay in the same namespace as the row type.
void PrintTo(const TabRow& row, std::ostream* os) { *os << row.name; }

class TabPress : public HubTabs, public ::testing::WithParamInterface<TabRow> {};

TEST_P(TabPress, ATapShowsItsWindowTellsTheTutorialAndAsksForAnInterstitial) {
    const TabRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    std::vector<HubMenuCategories> told;
    // The tutorial event is separate from the category event the fixture listens to. This one
    // reports presses, the other changes, so a tap on the current tab fills told but not
    // announced.
    game::TutorialEvents::HubCategoryClicked.Add(
        Delegate<HubMenuCategories>::Closure(this, [&](HubMenuCategories c) { told.push_back(c); }));
    // Drops the announcement made by opening the hub, so that the count below covers the tap
    // alone: 1 for Weapons, 0 for Helicopters.
    announced.clear();
    TapOn(TabName(row.pressed));
    StepSeconds(0.5);
    game::TutorialEvents::HubCategoryClicked.RemoveTarget(this);
    EXPECT_EQ(Menu()->Current(), row.pressed);
    EXPECT_EQ(announced.size(), row.announces ? 1u : 0u);
    ExpectOnlyShown(row.pressed);
    EXPECT_EQ(told, std::vector<HubMenuCategories>{row.pressed});
    ASSERT_EQ(ads.requests.size(), 1u) << "also for the current tab";
    EXPECT_EQ(ads.requests[0].first, game::InterstitialPlacementTypes::OnSwitchHubCategory);
    EXPECT_EQ(ads.requests[0].second, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, TabPress,
                         ::testing::Values(TabRow{"Home", HubMenuCategories::Home, true},
                                           TabRow{"CurrentHelicopters", HubMenuCategories::Helicopters, false},
                                           TabRow{"Weapons", HubMenuCategories::Weapons, true},
                                           TabRow{"Shop", HubMenuCategories::Shop, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each trigger appears with tutorialsDone true and false, which gives the six rows of the table.
struct ShortcutRow {
    const char* name;
    int trigger;  // 0 extra-money button, 1 helicopter short, 2 weapon short
    bool tutorialsDone;
};
void PrintTo(const ShortcutRow& row, std::ostream* os) { *os << row.name; }

class ShopShortcut : public HubTabs, public ::testing::WithParamInterface<ShortcutRow> {};

TEST_P(ShopShortcut, OpensTheShopOnlyOutsideTutorialsWithoutAPressOrAnAd) {
    const ShortcutRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, row.tutorialsDone);
    ASSERT_NE(EnterHub(), nullptr);
    int told = 0;
    game::TutorialEvents::HubCategoryClicked.Add(Delegate<HubMenuCategories>::Closure(this, [&](HubMenuCategories) { ++told; }));
    // The events are invoked directly instead of tapping a control. The shop has to open through
    // the menu's own listeners, and no tab press takes place that could tell the tutorial or ask
    // for an ad.
    if (row.trigger == 0) game::MoneyResourcePanel::OnExtraMoneyButtonClicked.Invoke();
    if (row.trigger == 1) game::HubHelicopterHolder::OnNotEnoughSoftCurrency.Invoke();
    if (row.trigger == 2) game::HubHelicopterWeaponHolder::OnNotEnoughSoftCurrency.Invoke();
    StepSeconds(0.5);
    game::TutorialEvents::HubCategoryClicked.RemoveTarget(this);
    // Until the tutorials are done the shortcut is ignored, and the hub stays on Helicopters, the
    // tab it opened on.
    const HubMenuCategories expected = row.tutorialsDone ? HubMenuCategories::Shop : HubMenuCategories::Helicopters;
    EXPECT_EQ(Menu()->Current(), expected);
    ExpectOnlyShown(expected);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(ads.requests.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ShopShortcut,
                         ::testing::Values(ShortcutRow{"ExtraMoney", 0, true}, ShortcutRow{"ExtraMoneyInTutorial", 0, false},
                                           ShortcutRow{"HelicopterShort", 1, true},
                                           ShortcutRow{"HelicopterShortInTutorial", 1, false},
                                           ShortcutRow{"WeaponShort", 2, true}, ShortcutRow{"WeaponShortInTutorial", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Launches two stages in a row: the first locks Weapons and Shop, the second has an empty lock
// list. The locks belong to the current stage, so launching the next one is enough to release
// them.
TEST_F(HubTabs, AStageLocksItsTabsAndTheNextStageUnlocksThem) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, false);
    ASSERT_NE(EnterHub(), nullptr);
    game::TutorialStageConfig stage;
    stage.LockedHubCategories = {HubMenuCategories::Weapons, HubMenuCategories::Shop};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    for (HubMenuCategories c : AllTabs) {
        auto* tab = Find<game::HubMainMenuButton>(TabName(c));
        const bool locked = c == HubMenuCategories::Weapons || c == HubMenuCategories::Shop;
        EXPECT_EQ(tab->IsLocked(), locked) << TabName(c);
        EXPECT_EQ(tab->button()->interactable(), !locked) << TabName(c);
        auto* group = tab->GetComponent<CanvasGroup>();
        EXPECT_FLOAT_EQ(group->alpha(), locked ? 0.4f : 1.0f) << TabName(c);
        EXPECT_EQ(group->blocksRaycasts(), !locked) << TabName(c);
    }
    // A locked tab does not block raycasts, so the hit at its centre belongs to something else.
    // The topmost check is switched off for this tap, as it would fail here.
    TapOn("WeaponsTab", false);
    StepSeconds(0.3);
    EXPECT_EQ(Menu()->Current(), HubMenuCategories::Helicopters) << "a locked tab cannot be pressed";
    EXPECT_TRUE(ads.requests.empty());

    game::TutorialStage::OnLaunchTutorialStage.Invoke(game::TutorialStageConfig{});
    // This tap uses the default topmost check, so it also proves that the tab receives raycasts
    // again.
    TapOn("WeaponsTab");
    StepSeconds(0.3);
    EXPECT_EQ(Menu()->Current(), HubMenuCategories::Weapons);
}

class HomeTab : public HubMenuTest {
protected:
    // A record with both tutorials done and `completed` missions won.
    void WriteProgress(int completed, int loseCounter) {
        // Fills a whole record and saves it straight to the test's folder, since the tests here
        // need mission counters. Call it before EnterHub, or the hub starts without these values.
        game::SaveData data;
        data.Tutorial.IsBattleTutorialCompleted = true;
        data.Tutorial.IsHubTutorialCompleted = true;
        data.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).IsOpen = true;
        data.Missions.TotalMissionsCompleted = completed;
        data.Missions.LoseCounter = loseCounter;
        ASSERT_TRUE(engine::SaveStore(folder).Save(game::SaveSystem::FileName, data));
    }
};

TEST_F(HomeTab, ShowsPlayAndTheMissionNumberCountedPastTheTutorials) {
    WriteProgress(3, 0);
    ASSERT_NE(EnterHub(), nullptr);
    EXPECT_EQ(Find<Text>("PlayButtonText")->text(), Localization::Get("Hub_PlayButton"));
    // Three missions won give "#1", not "#3" or "#4", because the tutorial missions are left out
    // of the number.
    EXPECT_EQ(Find<Text>("MissionNumberText")->text(), Localization::Get("FinishUI_MissionComplete_Prefix") + " #1");
}

TEST_F(HomeTab, TappingHomeThenPlayAsksInOrderSavesAndLoadsTheNextMission) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, true);
    ASSERT_NE(EnterHub(), nullptr);
    // Both values are set to the opposite of what Play should store, 4 against 0 and false against
    // true, so that the checks on the file cannot pass by accident. They are changed after
    // entering, so the hub itself still opens with the tutorials done.
    Record().Missions.LoseCounter = 4;
    Record().Tutorial.IsHubTutorialCompleted = false;
    std::vector<std::string> order;
    game::HubHomeWindow::OnPlayButtonClicked.Add(Delegate<>::Closure(this, [&] { order.push_back("play"); }));
    game::TutorialEvents::TapToPlayClicked.Add(Delegate<>::Closure(this, [&] { order.push_back("tutorial"); }));
    TapOn("HomeTab");
    StepSeconds(0.3);
    // The tap on Home asked for an interstitial of its own. Clearing it here, and setting
    // onRequest only afterwards, leaves just what Play causes.
    ads.requests.clear();
    // Runs inside the request, so it sees the state at that moment: no save yet. With the count of
    // 1 checked after the tap, this pins the save between the request and the end of the tap.
    ads.onRequest = [&] {
        order.push_back("interstitial");
        EXPECT_EQ(Saves(), 0) << "the record is written after the interstitial request";
    };
    TapOn("PlayButton");
    game::HubHomeWindow::OnPlayButtonClicked.RemoveTarget(this);
    game::TutorialEvents::TapToPlayClicked.RemoveTarget(this);
    EXPECT_EQ(order, (std::vector<std::string>{"play", "tutorial", "interstitial"}));
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].first, game::InterstitialPlacementTypes::OnSwitchHubCategory);
    EXPECT_EQ(Saves(), 1);
    // Reads the file back rather than the live record, so the test shows that the reset counter
    // and the finished tutorial reached storage.
    const auto stored = engine::SaveStore(folder).Load<game::SaveData>(game::SaveSystem::FileName);
    ASSERT_TRUE(stored.Loaded());
    EXPECT_EQ(stored.value->Missions.LoseCounter, 0);
    EXPECT_TRUE(stored.value->Tutorial.IsHubTutorialCompleted);

    // Loading takes an unknown number of frames, so this steps until a load is recorded and gives
    // up after 600.
    for (int frame = 0; frame < 600 && loaded.empty(); ++frame) Step();
    EXPECT_NE(SceneManager::ActiveSceneName(), "Hub");
    ASSERT_FALSE(loaded.empty()) << "the next mission's helicopter loaded";
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

struct PlayStageRow {
    const char* name;
    bool restricted;
};
void PrintTo(const PlayStageRow& row, std::ostream* os) { *os << row.name; }

class PlayStage : public HubMenuTest, public ::testing::WithParamInterface<PlayStageRow> {};

TEST_P(PlayStage, PlayHidesExactlyWhileAStageRestrictsIt) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, false);
    ASSERT_NE(EnterHub(), nullptr);
    game::TutorialStageConfig stage;
    if (GetParam().restricted) stage.Restrictions = {game::TutorialRestrictionTypes::HubPlayButton};
    else stage.Restrictions = {game::TutorialRestrictionTypes::RadarUI};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_EQ(IsActive("PlayButton"), !GetParam().restricted);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayStage,
                         ::testing::Values(PlayStageRow{"Restricted", true}, PlayStageRow{"OtherStage", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first row meets the three conditions, and each further row turns off exactly one. A failing
// row therefore points at the condition that is not respected.
struct RemoveAdsRow {
    const char* name;
    bool adsOn;
    bool hubTutorialDone;
    bool storeReady;
    bool shown;
};
void PrintTo(const RemoveAdsRow& row, std::ostream* os) { *os << row.name; }

class RemoveAds : public HubMenuTest, public ::testing::WithParamInterface<RemoveAdsRow> {
protected:
    RemoveAds() { store.prices[game::ShopProductNames::RemoveAds] = "149 RUB"; }
    heli::test::FakeStorePrices store;
};

TEST_P(RemoveAds, ShowsFromHalfASecondWhileAdsAreOnTheHubTutorialIsDoneAndTheStoreIsReady) {
    const RemoveAdsRow& row = GetParam();
    store.initialized = row.storeReady;
    game::IStorePriceSeam::SetCurrent(&store);
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, row.hubTutorialDone);
    // EnterHub is not used here because it also steps through the scene fade, which could use up
    // the half second under test. The loop below stops at the first frame where the menu exists.
    game::GameSceneController::OverrideFirstScene("Hub");
    ASSERT_TRUE(SceneManager::LoadScene("Startup"));
    for (int frame = 0; frame < 600 && !GameObject::Find("HubMenu"); ++frame) Step();
    ASSERT_TRUE(GameObject::Find("HubMenu"));
    Record().Ads.IsAdsEnabled = row.adsOn;
    EXPECT_FALSE(IsActive("RemoveAdsButton")) << "hidden when the hub starts";
    StepSeconds(0.4);
    EXPECT_FALSE(IsActive("RemoveAdsButton")) << "not before half a second";
    // 0.4 s and 0.2 s make 0.6 s, just past the half second at which the button is first decided.
    StepSeconds(0.2);
    EXPECT_EQ(IsActive("RemoveAdsButton"), row.shown);
    // Holds for the hidden rows too, as Find falls back to searching inactive objects under the
    // menu.
    EXPECT_EQ(Find<Text>("RemoveAdsButtonText")->text(), Localization::Get("RemoveAds_ButtonText"));
    if (row.shown) {
        EXPECT_EQ(Find<Text>("RemoveAdsButtonPrice")->text(), "149 RUB");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RemoveAds,
                         ::testing::Values(RemoveAdsRow{"AllSet", true, true, true, true},
                                           RemoveAdsRow{"AdsOff", false, true, true, false},
                                           RemoveAdsRow{"HubTutorial", true, false, true, false},
                                           RemoveAdsRow{"StoreNotReady", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubMenuTest, TheRemoveAdsButtonFollowsAStoreReadyLaterAndGoesAfterThePurchase) {
    heli::test::FakeStorePrices store;
    store.initialized = false;
    game::IStorePriceSeam::SetCurrent(&store);
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    // The deferred service keeps each purchase pending until the test calls its callback, which
    // lets the test choose the outcome and the moment.
    heli::test::DeferredPriceService& payments = UseDeferredPayments();
    StepSeconds(2.0);
    EXPECT_FALSE(IsActive("RemoveAdsButton"));
    store.initialized = true;
    // Slightly more than one second, so a check repeated each second has run at least once since
    // the store became ready.
    StepSeconds(1.05);
    ASSERT_TRUE(IsActive("RemoveAdsButton")) << "within a second of the store becoming ready";

    TapOn("RemoveAdsButton");
    ASSERT_EQ(payments.pending.size(), 1u);
    EXPECT_EQ(payments.pending[0].price.ProductName, game::ShopProductNames::RemoveAds);
    payments.pending[0].callback(game::PriceResult::Fail(game::PriceResultType::Failed, payments.pending[0].price));
    Step();
    EXPECT_TRUE(IsActive("RemoveAdsButton")) << "a failed purchase changes nothing";
    EXPECT_TRUE(Record().Ads.IsAdsEnabled);

    // Answers the same pending request a second time, now with success, so no second tap is
    // needed. The single save counted below also shows that the failure wrote nothing.
    payments.pending[0].callback(game::PriceResult::Success(payments.pending[0].price));
    Step();
    EXPECT_FALSE(IsActive("RemoveAdsButton"));
    EXPECT_FALSE(Record().Ads.IsAdsEnabled);
    EXPECT_EQ(Saves(), 1);
    // Longer than the second in which the button appeared earlier, so a repeated check would have
    // had time to bring it back.
    StepSeconds(1.5);
    EXPECT_FALSE(IsActive("RemoveAdsButton")) << "ads are off: it stays away";
}

TEST_F(HubMenuTest, WithNoSeamRegisteredTheHubStillWorks) {
    // The fixture registers its ads fake in the constructor, so it has to be taken out here. The
    // price and remote config seams are not set by the fixture at all.
    game::IInterstitialAdsSeam::SetCurrent(nullptr);
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    StepSeconds(2.0);
    EXPECT_FALSE(IsActive("RemoveAdsButton"));
    TapOn("ShopTab");
    StepSeconds(0.3);
    EXPECT_EQ(Menu()->Current(), HubMenuCategories::Shop);
    // Without a price seam the buy button shows the localised "not initialised" text in place of a
    // price.
    EXPECT_EQ(Find<Text>("ShopPack1BuyButtonIapPrice")->text(), Localization::Get("IAP_NotInitialized"));
    TapOn("HomeTab");
    TapOn("PlayButton");
    for (int frame = 0; frame < 600 && loaded.empty(); ++frame) Step();
    EXPECT_FALSE(loaded.empty());
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

struct ScreenRow {
    const char* name;
    int width, height;
};
void PrintTo(const ScreenRow& row, std::ostream* os) { *os << row.name; }

class ScreenShapes : public HubMenuTest, public ::testing::WithParamInterface<ScreenRow> {};

// Most of the checking happens inside TapOn, which expects each control's centre to lie on the
// screen and to be topmost there. A layout that pushes a button off the edge or under another one
// fails at that tap.
TEST_P(ScreenShapes, EveryTabItsMainButtonsAndPlayCanBeTapped) {
    // Set before the hub loads, so the scene is laid out for this size from the start.
    Screen::SetResolution(GetParam().width, GetParam().height);
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000);
    game::HubHelicopterHolder* holder = EnterHub();
    ASSERT_NE(holder, nullptr);
    TapOn("HelicopterRightButton");
    EXPECT_EQ(holder->CurrentType(), HelicopterTypes::UH_1B_Huey);
    // Returns to the Little Bird, the helicopter the record was written with, before tapping
    // upgrade.
    TapOn("HelicopterLeftButton");
    TapOn("HelicopterUpgradeButton");
    EXPECT_EQ(upgraded.size(), 1u);
    TapOn("WeaponsTab");
    StepSeconds(0.3);
    TapOn("RocketCategoryButton");
    TapOn("WeaponUpgradeButton");
    EXPECT_EQ(upgradedWeapons.size(), 1u);
    TapOn("ShopTab");
    StepSeconds(0.3);
    for (const char* pack : {"ShopPack1BuyButton", "ShopPack5BuyButton"}) TapOn(pack);
    TapOn("HomeTab");
    StepSeconds(0.3);
    TapOn("PlayButton");
    for (int frame = 0; frame < 600 && loaded.empty(); ++frame) Step();
    EXPECT_FALSE(loaded.empty()) << "the next mission loaded";
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenShapes,
                         ::testing::Values(ScreenRow{"FullHd", 1920, 1080}, ScreenRow{"WidePhone", 2400, 1080},
                                           ScreenRow{"Tablet", 1024, 768}, ScreenRow{"Portrait", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });
