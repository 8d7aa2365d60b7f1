// The hub's currency panels: the counting table (0.3 s of counting, the commit at 0.4 s),
// quick successive changes, colours by sign, the hard panel showing and hiding, and the
// extra buttons' check chains.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/foundation/payments/IPurchaseSeam.h"
#include "game/interface/hub/HardCurrencyResourcePanel.h"
#include "game/interface/hub/MoneyResourcePanel.h"
#include "tests/game/hub/HubScene.h"

using namespace engine;
using game::CurrencyType;
using heli::test::HubTest;

namespace {

// A store whose readiness the test sets, counting how often it is asked.
class FakeStore final : public game::IPurchaseSeam {
public:
    bool initialized = false;
    int asked = 0;
    // The question is counted before the answer is given, so a store that is not ready is counted
    // like a ready one. OneCheckChainPerPanelHoweverOftenItIsEnabled rests on that count.
    bool IsInitialized() override {
        ++asked;
        return initialized;
    }
    // Does nothing and never runs the action it is handed: these tests look at readiness and at
    // the button's event, not at a purchase.
    void MakePurchase(game::ShopProductNames, float, Action) override {}
};

// Opens the hub on a chosen balance and reads the panels back by object name. Tests change the
// balance through Record() or raise OnChangeResource themselves, then let game time pass with
// Wait.
class PanelTest : public HubTest {
protected:
    // The seam keeps a plain pointer to a FakeStore that is a local of the test body and is gone
    // before the fixture is destroyed. Clearing it here, before the base fixture is torn down,
    // leaves no pointer to the dead store.
    ~PanelTest() override { game::IPurchaseSeam::SetCurrent(nullptr); }

    // The hub with `soft` and `hard`, stepped past the panels' first frame.
    void Open(int soft, int hard = 0, bool tutorialsDone = true) {
        // The save comes before the hub is played, because the panels take their starting values
        // from it: Open(100) must give a LastValue of 100 without any change event.
        WriteSave(game::HelicopterTypes::MH6_Little_Bird, {game::HelicopterTypes::MH6_Little_Bird}, soft, tutorialsDone);
        if (hard) {
            // The record written above gets its hard currency through the store.
            game::SaveData data = *SaveStore(folder).Load<game::SaveData>(game::SaveSystem::FileName).value;
            data.Resources.Resources[CurrencyType::Hard] = hard;
            // ASSERT macros return from the function they stand in, so a helper that uses them has
            // to return void.
            ASSERT_TRUE(SaveStore(folder).Save(game::SaveSystem::FileName, data));
        }
        ASSERT_NE(PlayIntoHub(), nullptr);
        Step(2);
    }
    // Gives nullptr when no object has that name, so a test can assert on the panel before using
    // it.
    template <class P>
    P* Panel(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<P>() : nullptr;
    }
    // Reads the label as the player would see it, counting included. The object and its Text must
    // exist, as neither is checked here.
    static std::string Amount(const char* name) { return GameObject::Find(name)->GetComponent<Text>()->text(); }
    // Steps until `seconds` of game time have passed since now.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// One balance change and one moment to look at it. The label and the committed value are separate
// columns because the label arrives at the new amount before LastValue does.
struct CountRow {
    const char* name;
    int from, to;
    float at;             // seconds after the change
    bool counting;        // the text shows a value strictly between from and to
    const char* shown;    // exact text, when not counting
    int committed;
};
// GoogleTest finds this by argument type and prints the row's name in its messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

class Counting : public PanelTest, public ::testing::WithParamInterface<CountRow> {};

// Makes one change, steps to the row's moment and compares both the label and LastValue with the
// table.
TEST_P(Counting, CountsForAThirdOfASecondAndCommitsAtFourTenths) {
    const CountRow& row = GetParam();
    Open(row.from);
    auto* panel = Panel<game::MoneyResourcePanel>("HubMoneyPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LastValue(), row.from);
    EXPECT_EQ(Amount("HubMoneyPanelAmount"), std::to_string(row.from));
    // The direction picks the call, and both take a positive amount: 100 to 300 adds 200, 1000 to
    // 10 spends 990.
    if (row.to > row.from) Record().Resources.Add(CurrencyType::Soft, row.to - row.from);
    else ASSERT_TRUE(Record().Resources.TrySpend(CurrencyType::Soft, row.from - row.to));
    // Wait rounds to whole frames at 60 per second: 0.35 s is 21 frames, before the commit at
    // frame 24, and 0.42 s is 25 frames, just after it.
    Wait(row.at);
    const std::string text = Amount("HubMoneyPanelAmount");
    // Halfway through, the row asks just for a value strictly inside the range, not for an exact
    // number. Taking min and max lets the same check serve counting up and counting down.
    if (row.counting) {
        const int value = std::stoi(text);
        EXPECT_GT(value, std::min(row.from, row.to)) << text;
        EXPECT_LT(value, std::max(row.from, row.to)) << text;
    } else {
        EXPECT_EQ(text, row.shown);
    }
    EXPECT_EQ(panel->LastValue(), row.committed);
}

// The rows sit on both sides of the two deadlines. At 0.35 s the label already reads 300 while
// LastValue is still 100; at 0.42 s both are 300. Counting rows leave the exact text empty, as it
// is not read for them.
INSTANTIATE_TEST_SUITE_P(Table, Counting,
                         ::testing::Values(CountRow{"UpHalfway", 100, 300, 0.15f, true, "", 100},
                                           CountRow{"UpCountedNotCommitted", 100, 300, 0.35f, false, "300", 100},
                                           CountRow{"UpCommitted", 100, 300, 0.42f, false, "300", 300},
                                           CountRow{"DownHalfway", 1000, 0, 0.15f, true, "", 1000},
                                           CountRow{"DownCommitted", 1000, 10, 0.5f, false, "10", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Timeline in frames: the change to 200 at 0 commits at 24, the change to 500 at 12 commits at 36.
// The checks fall at frame 13 (still 100), 28 (200) and 46 (500), so the later change does not
// cancel the earlier commit.
TEST_F(PanelTest, TwoQuickChangesCountFromTheLastCommitAndTheLastCommitWins) {
    Open(100);
    auto* panel = Panel<game::MoneyResourcePanel>("HubMoneyPanel");
    Record().Resources.Add(CurrencyType::Soft, 100);  // 200
    Wait(0.2f);
    Record().Resources.Add(CurrencyType::Soft, 300);  // 500
    Step();
    EXPECT_EQ(panel->LastValue(), 100) << "nothing committed yet";
    const int shown = std::stoi(Amount("HubMoneyPanelAmount"));
    EXPECT_LT(shown, 200) << "the second count starts again from 100";
    Wait(0.25f);  // the first commit (200) has run
    EXPECT_EQ(panel->LastValue(), 200);
    Wait(0.3f);
    EXPECT_EQ(panel->LastValue(), 500);
    EXPECT_EQ(Amount("HubMoneyPanelAmount"), "500");
}

// The marker text would be overwritten by any count the panel started. The first event repeats the
// committed 100, the second is for the other currency; half a second is longer than a full count
// and commit.
TEST_F(PanelTest, AChangeToTheShownValueDoesNothingOnTheSoftPanel) {
    Open(100);
    auto* text = GameObject::Find("HubMoneyPanelAmount")->GetComponent<Text>();
    text->SetText("untouched");
    game::PlayerResourcesData::OnChangeResource.Invoke(CurrencyType::Soft, 100);
    game::PlayerResourcesData::OnChangeResource.Invoke(CurrencyType::Hard, 100);
    Wait(0.5f);
    EXPECT_EQ(text->text(), "untouched");
}

// The events are raised directly, so the panel is tested with a balance that the record itself
// does not hold.
TEST_F(PanelTest, ANegativeBalanceShowsInTheNegativeColour) {
    Open(5);
    game::PlayerResourcesData::OnChangeResource.Invoke(CurrencyType::Soft, -20);
    Wait(0.5f);
    auto* text = GameObject::Find("HubMoneyPanelAmount")->GetComponent<Text>();
    EXPECT_EQ(text->text(), "-20");
    EXPECT_EQ(text->color(), Color(1.0f, 0.25f, 0.25f, 1.0f));
    // Going back to zero also proves that the colour is set again on a later change and does not
    // stick at red.
    game::PlayerResourcesData::OnChangeResource.Invoke(CurrencyType::Soft, 0);
    Wait(0.5f);
    EXPECT_EQ(text->color(), Color(1.0f, 1.0f, 1.0f, 1.0f)) << "zero counts as positive";
}

// The checks fall 0.3 s, 2.8 s and 3.3 s after the event: faded in, still up, gone again. Unlike
// the soft panel, this one reacts to an event that repeats its value.
TEST_F(PanelTest, TheHardPanelShowsOnAChangeAndHidesAfterItsShowTime) {
    Open(0, 7);
    auto* group = GameObject::Find("HubHardCurrencyPanel")->GetComponent<CanvasGroup>();
    auto* panel = Panel<game::HardCurrencyResourcePanel>("HubHardCurrencyPanel");
    EXPECT_EQ(panel->LastValue(), 7);
    EXPECT_EQ(group->alpha(), 0.0f);
    game::PlayerResourcesData::OnChangeResource.Invoke(CurrencyType::Hard, 7);  // the same value still shows
    Wait(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());
    Wait(2.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_EQ(Amount("HubHardCurrencyPanelAmount"), "7");
}

// Entering Buy holds the panel open: after 5 s it is still up, though the previous test saw it
// hidden by 3.3 s. The exits are then tried one by one, and the panel goes with the exit from Buy.
TEST_F(PanelTest, InTheCurrencyShopTheHardPanelStays) {
    Open(0, 7);
    auto* group = GameObject::Find("HubHardCurrencyPanel")->GetComponent<CanvasGroup>();
    auto* panel = Panel<game::HardCurrencyResourcePanel>("HubHardCurrencyPanel");
    panel->OnStartMiniGame(game::MiniGames::Buy);
    game::PlayerResourcesData::OnChangeResource.Invoke(CurrencyType::Hard, 9);
    Wait(5.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    panel->OnExitCurrencyShop();
    Wait(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the mini game keeps it";
    panel->OnExitMiniGame(game::MiniGames::None);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "only Buy and EnergyGenerator act";
    panel->OnExitMiniGame(game::MiniGames::Buy);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// The store's readiness and the tutorial state go in, the presence of the two extra buttons comes
// out.
struct ButtonRow {
    const char* name;
    bool storeReady;
    bool tutorialsDone;
    bool softButton;
    bool hardButton;
};
void PrintTo(const ButtonRow& row, std::ostream* os) { *os << row.name; }

class ExtraButtons : public PanelTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(ExtraButtons, ShowOnlyWhileTheStoreIsReadyAndTheSoftOneOutsideTutorials) {
    const ButtonRow& row = GetParam();
    FakeStore store;
    store.initialized = row.storeReady;
    // Set before the hub opens, so that the panels' checks meet this store from the first one on.
    game::IPurchaseSeam::SetCurrent(&store);
    Open(0, 0, row.tutorialsDone);
    // Longer than the slower panel's 5 s interval, so both panels have asked at least once.
    Wait(6.0f);
    EXPECT_EQ(GameObject::Find("HubMoneyPanelExtraButton") != nullptr, row.softButton);
    EXPECT_EQ(GameObject::Find("HubHardCurrencyPanelExtraButton") != nullptr, row.hardButton);
}

// ReadyInTutorial tells the two panels apart: the store is ready, yet the soft button stays away
// while the hard one shows.
INSTANTIATE_TEST_SUITE_P(Table, ExtraButtons,
                         ::testing::Values(ButtonRow{"Ready", true, true, true, true},
                                           ButtonRow{"ReadyInTutorial", true, false, false, true},
                                           ButtonRow{"NotReady", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, OneCheckChainPerPanelHoweverOftenItIsEnabled) {
    FakeStore store;
    game::IPurchaseSeam::SetCurrent(&store);
    Open(0);
    auto* panel = Panel<game::MoneyResourcePanel>("HubMoneyPanel");
    // If enabling started a further chain without ending the old one, these rounds would multiply
    // the number of questions counted below.
    for (int i = 0; i < 3; ++i) {
        panel->SetEnabled(false);
        panel->SetEnabled(true);
    }
    // Drops the questions asked while the hub opened, so the count covers exactly the 20 s that
    // follow: 20 / 2 is 10 and 20 / 5 is 4.
    store.asked = 0;
    Wait(20.0f);
    // The soft panel asks every 2 s and the hard one every 5 s.
    EXPECT_EQ(store.asked, 10 + 4);
}

TEST_F(PanelTest, TheExtraMoneyButtonAsksForTheShopOncePerTap) {
    FakeStore store;
    store.initialized = true;
    game::IPurchaseSeam::SetCurrent(&store);
    Open(0);
    auto* panel = Panel<game::MoneyResourcePanel>("HubMoneyPanel");
    // Switching the panel off and on again would leave two click handlers if enabling added one
    // without the other being removed, and a single tap would then count as 2.
    panel->SetEnabled(false);
    panel->SetEnabled(true);
    // Past the soft panel's 2 s check, after which the button is there to be found.
    Wait(2.5f);
    int asked = 0;
    game::MoneyResourcePanel::OnExtraMoneyButtonClicked.Add(Delegate<>::Closure(this, [&] { ++asked; }));
    GameObject* button = GameObject::Find("HubMoneyPanelExtraButton");
    ASSERT_NE(button, nullptr);
    PointerEventData tap;
    button->GetComponent<Button>()->OnPointerClick(tap);
    // The event is static and the closure refers to the local counter, so it has to be removed
    // before the test body ends.
    game::MoneyResourcePanel::OnExtraMoneyButtonClicked.RemoveTarget(this);
    EXPECT_EQ(asked, 1);
}

}  // namespace
