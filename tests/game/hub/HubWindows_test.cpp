// The Helicopters and Weapons tabs, their stats panels and the price button, in the Hub scene
// with taps routed through the UI.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/hub/BuyButton.h"
#include "game/interface/hub/HubHelicopterStatsPanel.h"
#include "game/interface/hub/HubHelicopterWindow.h"
#include "game/interface/hub/HubWeaponStatsPanel.h"
#include "game/interface/hub/HubWeaponUICell.h"
#include "game/interface/hub/HubWeaponsWindow.h"
#include "game/interface/hub/StatsProgressBar.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/tutorial/TutorialStageConfig.h"
#include "tests/game/hub/HubMenuScene.h"

using namespace engine;
using game::HelicopterTypes;
using game::HubMenuCategories;
using game::WeaponTypes;
using heli::test::HubMenuTest;

namespace {

// Loads a weapon's settings by file stem, so "MachineGun_1" reads
// configs/weapons/MachineGun_1.json. Tests compare the result directly with the asset in a
// showcase event, so two loads of one path have to compare equal.
AssetRef<game::WeaponSettings> Weapon(const std::string& name) {
    return AssetDatabase::Load<game::WeaponSettings>("configs/weapons/" + name + ".json");
}

}  // namespace

class HelicoptersTab : public HubMenuTest {
protected:
    game::HubHelicopterWindow* Window() { return Find<game::HubHelicopterWindow>("HelicoptersWindow"); }
    // The label must be enabled and also sit under active parents; a label that is not found
    // counts as not shown.
    bool ChosenLabelShown() {
        auto* label = Find<Text>("HelicopterChosenLabel");
        return label && label->enabled() && label->gameObject()->activeInHierarchy();
    }
};

// One stop of the stand and the buttons expected there. The rows start from the Little Bird as the
// active helicopter, so rightTaps is also the offset the window should report.
struct TabButtonsRow {
    const char* name;
    std::vector<HelicopterTypes> owned;
    int rightTaps;
    HelicopterTypes shown;
    bool left, right, buy, choose, chosen;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// in place of its raw bytes.
void PrintTo(const TabButtonsRow& row, std::ostream* os) { *os << row.name; }

class HelicopterButtons : public HelicoptersTab, public ::testing::WithParamInterface<TabButtonsRow> {};

TEST_P(HelicopterButtons, ShowWhatTheHelicopterOnTheStandAllows) {
    const TabButtonsRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, row.owned, 0);
    game::HubHelicopterHolder* holder = EnterHub();
    ASSERT_NE(holder, nullptr);
    for (int i = 0; i < row.rightTaps; ++i) TapOn("HelicopterRightButton");
    EXPECT_EQ(holder->CurrentType(), row.shown);
    // The offset counts steps from the active helicopter, not from the start of the list; the two
    // agree here because the active one is the first.
    EXPECT_EQ(Window()->CurrentOffset(), row.rightTaps);
    EXPECT_EQ(IsActive("HelicopterLeftButton"), row.left);
    EXPECT_EQ(IsActive("HelicopterRightButton"), row.right);
    EXPECT_EQ(IsActive("HelicopterBuyButton"), row.buy);
    EXPECT_EQ(IsActive("HelicopterChooseButton"), row.choose);
    EXPECT_EQ(ChosenLabelShown(), row.chosen);
    // The price label matters only where the buy button is offered. The expected amount comes from
    // the helicopter's own config, so rebalancing prices does not break the test.
    if (row.buy) {
        const auto* price = Find<Text>("HelicopterBuyButtonPrice");
        EXPECT_EQ(price->text(), std::to_string(Window()->CurrentConfig()->UpgradeConfig->PurchasePrice.Amount) + "$");
    }
}

// The rows cover the three outcomes: active shows the label, not owned shows buy, owned but not
// active shows choose. They also cover both ends of the list: no left arrow at the Little Bird,
// and no right arrow two taps on at the Apache. The lambda turns the row names into test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, HelicopterButtons,
    ::testing::Values(
        TabButtonsRow{"Active", {HelicopterTypes::MH6_Little_Bird}, 0, HelicopterTypes::MH6_Little_Bird, false, true, false, false, true},
        TabButtonsRow{"NotOwned", {HelicopterTypes::MH6_Little_Bird}, 1, HelicopterTypes::UH_1B_Huey, true, true, true, false, false},
        TabButtonsRow{"OwnedNotChosenLast",
                      {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::AH_64D_Apache},
                      2,
                      HelicopterTypes::AH_64D_Apache,
                      true,
                      false,
                      false,
                      true,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// Buying also activates, which moves the point the offset is counted from. If the offset stayed at
// 1 after the Huey became active, one tap left would give offset 0, which is the Huey again, and
// the stand would not reach the Little Bird.
TEST_F(HelicoptersTab, AfterABuyMakesTheBrowsedHelicopterActiveTheNextArrowStepsFromIt) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 20000);
    game::HubHelicopterHolder* holder = EnterHub();
    ASSERT_NE(holder, nullptr);
    TapOn("HelicopterRightButton");
    TapOn("HelicopterBuyButton");
    ASSERT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::UH_1B_Huey);
    // Stored gives the saved data while Record gives the live one. Checking both shows that the
    // purchase was written out, including the reduced money, and not just changed in memory.
    game::SaveData stored = Stored();
    EXPECT_EQ(stored.Helicopters.ActiveHelicopter, HelicopterTypes::UH_1B_Huey);
    EXPECT_TRUE(stored.Helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).IsOpen);
    EXPECT_EQ(stored.Resources.SoftCurrency(), Soft());
    EXPECT_EQ(Window()->CurrentOffset(), 0);
    EXPECT_FALSE(IsActive("HelicopterBuyButton"));
    EXPECT_TRUE(ChosenLabelShown());
    TapOn("HelicopterLeftButton");
    EXPECT_EQ(holder->CurrentType(), HelicopterTypes::MH6_Little_Bird) << "one step left of the new active helicopter";
}

// The same rule as after a purchase, reached through an upgrade: upgrading an owned helicopter
// that is merely browsed makes it the active one. The save owns the Apache but not the Huey
// between them, so two taps right are needed to reach it.
TEST_F(HelicoptersTab, AfterAnUpgradeMakesTheBrowsedHelicopterActiveTheNextArrowStepsFromIt) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::AH_64D_Apache}, 100000);
    game::HubHelicopterHolder* holder = EnterHub();
    ASSERT_NE(holder, nullptr);
    TapOn("HelicopterRightButton");
    TapOn("HelicopterRightButton");
    // Without this check a wrong stop on the stand would show up later as a confusing upgrade
    // failure.
    ASSERT_EQ(holder->CurrentType(), HelicopterTypes::AH_64D_Apache);
    TapOn("HelicopterUpgradeButton");
    ASSERT_EQ(upgraded.size(), 1u);
    ASSERT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::AH_64D_Apache);
    game::SaveData stored = Stored();
    EXPECT_EQ(stored.Helicopters.ActiveHelicopter, HelicopterTypes::AH_64D_Apache);
    // Levels are stored from zero, so the first upgrade is stored as level 1.
    EXPECT_EQ(stored.Helicopters.GetHelicopterData(HelicopterTypes::AH_64D_Apache).Upgrades.GetLevel(game::HelicopterUpgradeTypes::General), 1);
    EXPECT_EQ(stored.Resources.SoftCurrency(), Soft());
    EXPECT_EQ(Window()->CurrentOffset(), 0);
    // With the Apache active and the offset back at 0, one step left is the Huey, although it is
    // not owned: browsing does not depend on ownership.
    TapOn("HelicopterLeftButton");
    EXPECT_EQ(holder->CurrentType(), HelicopterTypes::UH_1B_Huey);
}

// A refused purchase has to leave no trace: the 100 stays, no purchase is reported, and the
// browsed Huey is dropped from the stand as the menu moves to the shop.
TEST_F(HelicoptersTab, BuyingWithTooLittleOpensTheShopAndTheStandReturnsToTheActiveHelicopter) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100);
    game::HubHelicopterHolder* holder = EnterHub();
    ASSERT_NE(holder, nullptr);
    TapOn("HelicopterRightButton");
    TapOn("HelicopterBuyButton");
    StepSeconds(0.3);
    EXPECT_EQ(Soft(), 100);
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(notEnough, 1);
    EXPECT_EQ(Menu()->Current(), HubMenuCategories::Shop);
    EXPECT_EQ(holder->CurrentType(), HelicopterTypes::MH6_Little_Bird);
    EXPECT_EQ(Window()->CurrentOffset(), 0);
}

// Choosing costs nothing, so a save with zero money is enough. The choose button disappears
// because the helicopter on the stand is now the active one.
TEST_F(HelicoptersTab, ChoosingAnOwnedHelicopterMakesItActiveAndResetsTheOffset) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::UH_1B_Huey}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    TapOn("HelicopterRightButton");
    TapOn("HelicopterChooseButton");
    EXPECT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::UH_1B_Huey);
    EXPECT_EQ(Stored().Helicopters.ActiveHelicopter, HelicopterTypes::UH_1B_Huey);
    EXPECT_EQ(Window()->CurrentOffset(), 0);
    EXPECT_FALSE(IsActive("HelicopterChooseButton"));
    EXPECT_EQ(Soft(), 0);
}

TEST_F(HelicoptersTab, AStageHidesTheButtonsAndTheChosenLabelStaysHidden) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, false);
    ASSERT_NE(EnterHub(), nullptr);
    // The stage event is static, so the test can raise it without running a tutorial. A default
    // config is enough, as any launched stage is expected to hide these buttons here.
    game::TutorialStage::OnLaunchTutorialStage.Invoke(game::TutorialStageConfig{});
    for (const char* name : {"HelicopterLeftButton", "HelicopterRightButton", "HelicopterBuyButton", "HelicopterChooseButton"})
        EXPECT_FALSE(IsActive(name)) << name;
    EXPECT_FALSE(ChosenLabelShown());
    // Raises the same change a tap on the right arrow would ask for, which a tap cannot do now
    // that the arrow is hidden. It lands on the Huey, which is not owned and has neighbours on
    // both sides, hence both arrows and the buy button.
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);
    Step();
    EXPECT_TRUE(IsActive("HelicopterLeftButton")) << "the next showcase brings the buttons back";
    EXPECT_TRUE(IsActive("HelicopterRightButton"));
    EXPECT_TRUE(IsActive("HelicopterBuyButton"));
    EXPECT_FALSE(ChosenLabelShown()) << "the label is switched by its text only";
}

class StatsPanels : public HubMenuTest {};

// Covers the panel for an owned helicopter first, then browses to one that is not owned and
// expects both the upgrade button and the speed preview to be gone.
TEST_F(StatsPanels, TheHelicopterPanelShowsLevelBarsAndAnUpgradeOnlyWhenOwned) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    StepSeconds(0.3);
    auto* panel = Find<game::HubHelicopterStatsPanel>("HelicopterStatsPanel");
    ASSERT_TRUE(panel->View().has_value());
    const int max = panel->View()->MaxLevel;
    // The label counts levels from one while the data counts from zero. With a MaxLevel of 4, a
    // new helicopter would read "1/5".
    EXPECT_EQ(Find<Text>("HelicopterStatsLevel")->text(), Localization::Get("Hub_Helicopter_Level") + " 1/" + std::to_string(max + 1));
    EXPECT_EQ(Find<Text>("HelicopterSpeedBarName")->text(), Localization::Get("Hub_Helicopter_Parameter_Speed"));
    EXPECT_NEAR(Find<Image>("HelicopterSpeedBarCurrent")->fillAmount(), panel->View()->Speed01, 1e-5f);
    EXPECT_TRUE(IsActive("HelicopterUpgradeButton"));
    EXPECT_EQ(Find<Text>("HelicopterUpgradeButtonAction")->text(), Localization::Get("BuyButton_Upgrade"));
    TapOn("HelicopterRightButton");
    StepSeconds(0.3);
    EXPECT_FALSE(IsActive("HelicopterUpgradeButton")) << "a helicopter not owned cannot be upgraded";
    EXPECT_FALSE(panel->View()->SpeedPreview01.has_value());
}

// Input and expected look of one progress bar. The number in the text comes from current, while
// the fill comes from current01, so the two can disagree on purpose. An empty preview means that
// no preview was given, and previewFill is then not checked.
struct BarRow {
    const char* name;
    float current, current01;
    std::optional<float> preview;
    const char* text;
    float fill, previewFill, previewAlpha;
};
void PrintTo(const BarRow& row, std::ostream* os) { *os << row.name; }

class Bar : public HubMenuTest, public ::testing::WithParamInterface<BarRow> {};

TEST_P(Bar, ShowsTheValueAndFillsHeldToZeroToOne) {
    const BarRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    StepSeconds(0.3);
    // Writes to the bar directly, over whatever the stats panel had put there, so that values the
    // game configs would not produce can be tried.
    Find<game::StatsProgressBar>("HelicopterFuelBar")->SetValue(row.current, row.current01, row.preview);
    StepSeconds(0.3);
    EXPECT_EQ(Find<Text>("HelicopterFuelBarValue")->text(), row.text);
    EXPECT_FLOAT_EQ(Find<Image>("HelicopterFuelBarCurrent")->fillAmount(), row.fill);
    auto* preview = Find<Image>("HelicopterFuelBarPreview");
    // The preview image is hidden through its alpha: 0.3 when a preview was given, 0 when it was
    // not. A preview that is NaN still counts as given.
    EXPECT_FLOAT_EQ(preview->color().a, row.previewAlpha);
    if (row.preview) {
        EXPECT_FLOAT_EQ(preview->fillAmount(), row.previewFill);
    }
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Fills are held to the range 0 to 1 but the text is not: 30 with a fill of 1.7 shows "30" and a
// full bar, and -1 shows "-1" and an empty one. Whole numbers lose their decimals, others keep
// two, as in "12.50". NaN compares false with both limits, so a plain clamp would let it through;
// it must end as "0" and an empty fill.
INSTANTIATE_TEST_SUITE_P(Table, Bar,
                         ::testing::Values(BarRow{"Fraction", 12.5f, 0.5f, 0.75f, "12.50", 0.5f, 0.75f, 0.3f},
                                           BarRow{"Whole", 12.0f, 0.25f, std::nullopt, "12", 0.25f, 0.0f, 0.0f},
                                           BarRow{"AboveOne", 30.0f, 1.7f, 2.0f, "30", 1.0f, 1.0f, 0.3f},
                                           BarRow{"NotANumber", NaN, NaN, NaN, "0", 0.0f, 0.0f, 0.3f},
                                           BarRow{"Negative", -1.0f, -0.5f, std::nullopt, "-1", 0.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class WeaponsTab : public HubMenuTest {
protected:
    game::HubWeaponsWindow* Window() { return Find<game::HubWeaponsWindow>("WeaponsWindow"); }
    // Finds a cell by the name of its game object among those the window holds now. Call it again
    // after a change of category, which brings other cells. A missing name records a failure and
    // returns null without stopping the test, so check the result where absence is possible.
    game::HubWeaponUICell* Cell(const char* weapon) {
        for (const auto& ref : Window()->Cells())
            if (ref && ref->gameObject()->name() == weapon) return ref.TryGet();
        ADD_FAILURE() << "no cell " << weapon;
        return nullptr;
    }
    // This returns void because ASSERT macros need it. A failed ASSERT leaves just this helper,
    // not the test that called it.
    void OpenWeapons() {
        TapOn("WeaponsTab");
        StepSeconds(0.3);
        ASSERT_EQ(Menu()->Current(), HubMenuCategories::Weapons);
    }
    // Accepts null and reports it as not shown.
    static bool Shown(Component* c) { return c && c->gameObject()->activeInHierarchy(); }
};

// Two states of a cell are easy to mix up: IsSelected marks the equipped model, IsChoosen the one
// being previewed. On opening the tab both belong to MachineGun_0, and MachineGun_1, not owned,
// offers just its buy button.
TEST_F(WeaponsTab, ShowsACellPerModelOfTheActiveHelicopterWithTheEquippedOnePreviewed) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    OpenWeapons();
    ASSERT_EQ(Window()->Cells().size(), 2u);
    game::HubWeaponUICell* owned = Cell("MachineGun_0");
    game::HubWeaponUICell* other = Cell("MachineGun_1");
    ASSERT_TRUE(owned && other);
    EXPECT_TRUE(owned->IsSelected());
    EXPECT_TRUE(owned->IsChoosen());
    EXPECT_FALSE(Shown(owned->buyButton()));
    EXPECT_FALSE(Shown(owned->chooseButton()));
    EXPECT_FALSE(other->IsSelected());
    EXPECT_TRUE(Shown(other->buyButton()));
    EXPECT_FALSE(Shown(other->chooseButton()));
    // Stops the test before back() is called on an empty list, which would be undefined behaviour.
    ASSERT_FALSE(weaponShowcased.empty());
    EXPECT_EQ(weaponShowcased.back().Weapon, Weapon("MachineGun_0"));
    auto* panel = Find<game::HubWeaponStatsPanel>("WeaponStatsPanel");
    ASSERT_TRUE(panel->View().has_value());
    EXPECT_EQ(Find<Text>("WeaponStatsName")->text(), Weapon("MachineGun_0")->GetName());
}

TEST_F(WeaponsTab, ACellPressPreviewsItAndACategoryPressShowsThatType) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    OpenWeapons();
    // Raises the click event directly instead of going through a tap, so this test does not depend
    // on where the cells are laid out.
    Cell("MachineGun_1")->cellButton()->onClick().Invoke();
    Step();
    EXPECT_TRUE(Cell("MachineGun_1")->IsChoosen());
    EXPECT_FALSE(Cell("MachineGun_0")->IsChoosen());
    EXPECT_TRUE(Cell("MachineGun_0")->IsSelected()) << "a preview equips nothing";
    EXPECT_EQ(weaponShowcased.back().Weapon, Weapon("MachineGun_1"));
    // The preview carries the ownership data of the model too, and pressing a cell does not open
    // the model.
    EXPECT_FALSE(weaponShowcased.back().Data.IsOpen);

    std::vector<WeaponTypes> told;
    // The event is static and the closure holds a reference to the local vector, so the target has
    // to be removed before the test ends. Comparing the whole vector proves one report per press,
    // not just a report.
    game::TutorialEvents::WeaponCategoryClicked.Add(Delegate<WeaponTypes>::Closure(this, [&](WeaponTypes t) { told.push_back(t); }));
    TapOn("RocketCategoryButton");
    game::TutorialEvents::WeaponCategoryClicked.RemoveTarget(this);
    EXPECT_EQ(told, std::vector<WeaponTypes>{WeaponTypes::Rocket});
    EXPECT_EQ(Window()->LastChoosenCategory(), WeaponTypes::Rocket);
    ASSERT_EQ(Window()->Cells().size(), 2u);
    EXPECT_TRUE(Cell("Rocket_0") && Cell("Rocket_1"));
    // Changing the category previews a model of the new type without a further press.
    EXPECT_EQ(weaponShowcased.back().Weapon, Weapon("Rocket_0"));
}

// The bought flag picks the branch of the test: a completed purchase with all that follows, or a
// refusal that leads to the shop.
struct WeaponBuyRow {
    const char* name;
    int soft;
    bool bought;
};
void PrintTo(const WeaponBuyRow& row, std::ostream* os) { *os << row.name; }

class WeaponBuy : public WeaponsTab, public ::testing::WithParamInterface<WeaponBuyRow> {};

TEST_P(WeaponBuy, BuyingAModelOwnsAndEquipsItAndChoosingSwitchesBack) {
    const WeaponBuyRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, row.soft);
    ASSERT_NE(EnterHub(), nullptr);
    OpenWeapons();
    const auto gun = Weapon("MachineGun_1");
    Cell("MachineGun_1")->buyButton()->button()->onClick().Invoke();
    StepSeconds(0.3);
    // A reference into the live record, not a copy, so the checks further down see the effect of
    // choosing the other model through the same variable.
    auto& slot = Record().Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun);
    // With too little money nothing may change: same amount, model still closed, and the shop is
    // opened.
    if (!row.bought) {
        EXPECT_EQ(Soft(), row.soft);
        EXPECT_FALSE(slot.IsOpen(gun->Model));
        EXPECT_EQ(Menu()->Current(), HubMenuCategories::Shop);
        return;
    }
    EXPECT_EQ(Soft(), row.soft - gun->OpenPrice.Amount);
    EXPECT_TRUE(slot.IsOpen(gun->Model));
    EXPECT_EQ(slot.SelectedModelId, gun->Model) << "a bought model is equipped";
    {
        // The saved data is kept in a named variable because storedSlot refers into it; taking
        // that reference from a temporary would leave it dangling.
        game::SaveData stored = Stored();
        auto& storedSlot = stored.Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun);
        EXPECT_TRUE(storedSlot.IsOpen(gun->Model));
        EXPECT_EQ(storedSlot.SelectedModelId, gun->Model);
        EXPECT_EQ(stored.Resources.SoftCurrency(), row.soft - gun->OpenPrice.Amount);
    }
    game::HubWeaponUICell* cell = Cell("MachineGun_1");
    // An equipped model offers neither button: it is owned, so there is nothing to buy, and in
    // use, so there is nothing to choose.
    EXPECT_FALSE(Shown(cell->buyButton()));
    EXPECT_FALSE(Shown(cell->chooseButton()));
    EXPECT_TRUE(cell->IsSelected());
    EXPECT_TRUE(cell->IsChoosen());
    game::HubWeaponUICell* first = Cell("MachineGun_0");
    ASSERT_TRUE(Shown(first->chooseButton())) << "the model it replaced can be chosen again";
    first->chooseButton()->onClick().Invoke();
    Step();
    // Model ids match the number in the asset name here, so 0 is MachineGun_0. The saved data is
    // read again because choosing must be stored as well.
    EXPECT_EQ(slot.SelectedModelId, 0);
    EXPECT_EQ(Stored().Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun).SelectedModelId, 0);
    EXPECT_TRUE(Cell("MachineGun_0")->IsSelected());
    EXPECT_FALSE(Cell("MachineGun_1")->IsSelected());
    EXPECT_TRUE(Shown(Cell("MachineGun_1")->chooseButton()));
    EXPECT_EQ(Soft(), row.soft - gun->OpenPrice.Amount) << "choosing is free";
}

// 5000 covers the price of MachineGun_1 and 100 does not; the exact price is read from the
// settings in the test.
INSTANTIATE_TEST_SUITE_P(Table, WeaponBuy,
                         ::testing::Values(WeaponBuyRow{"Enough", 5000, true}, WeaponBuyRow{"TooLittle", 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Money is plentiful here, so the missing buy buttons are due to the tutorial and not to the
// price.
TEST_F(WeaponsTab, DuringATutorialCellsCannotBePressedAndShowNoBuyOrChoose) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000, false);
    ASSERT_NE(EnterHub(), nullptr);
    SetSceneTutorialAside();
    OpenWeapons();
    for (const auto& ref : Window()->Cells()) {
        EXPECT_FALSE(ref->cellButton()->interactable());
        EXPECT_FALSE(Shown(ref->buyButton()));
        EXPECT_FALSE(Shown(ref->chooseButton()));
    }
    // Opening the tab may already have reported previews, so the count before the press is the
    // reference. The event is then raised directly, without a tap, which checks that a press has
    // no effect beyond the button merely looking disabled.
    const size_t previews = weaponShowcased.size();
    Cell("MachineGun_1")->cellButton()->onClick().Invoke();
    Step();
    EXPECT_EQ(weaponShowcased.size(), previews);
}

// Two stages in a row: one that expects the Rocket category leaves just that tab pressable, and
// one that expects a hub category closes the window and empties its cells.
TEST_F(WeaponsTab, AStageLetsOnlyItsWeaponTabBePressedAndAHubStageHidesTheTab) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, false);
    ASSERT_NE(EnterHub(), nullptr);
    SetSceneTutorialAside();
    OpenWeapons();
    game::TutorialStageConfig stage;
    stage.ExpectedAction = game::TutorialActionTypes::ChooseWeaponCategory;
    stage.WeaponCategory = WeaponTypes::Rocket;
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_FALSE(Find<Button>("MachineGunCategoryButton")->interactable());
    EXPECT_TRUE(Find<Button>("RocketCategoryButton")->interactable());
    EXPECT_FALSE(Find<Button>("AutoAimRocketCategoryButton")->interactable());
    game::TutorialStageConfig hubStage;
    hubStage.ExpectedAction = game::TutorialActionTypes::ChooseHubCategory;
    game::TutorialStage::OnLaunchTutorialStage.Invoke(hubStage);
    EXPECT_FALSE(Window()->IsShown());
    EXPECT_TRUE(Window()->Cells().empty());
}

TEST_F(WeaponsTab, TheUpgradeButtonOfTheEquippedModelPaysForALevel) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 5000);
    ASSERT_NE(EnterHub(), nullptr);
    OpenWeapons();
    ASSERT_TRUE(IsActive("WeaponUpgradeButton"));
    // The price of going from level 0 to level 1, taken before the tap. Dereferencing it relies on
    // the config having at least one upgrade.
    const game::Price price = *Weapon("MachineGun_0")->GetUpgradePrice(0);
    TapOn("WeaponUpgradeButton");
    EXPECT_EQ(Soft(), 5000 - price.Amount);
    ASSERT_EQ(upgradedWeapons.size(), 1u);
    // The second part of the report is the level reached, not the level paid from.
    EXPECT_EQ(upgradedWeapons[0].second, 1);
    game::SaveData stored = Stored();
    EXPECT_EQ(stored.Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun).GetLevel(0), 1);
    EXPECT_EQ(stored.Resources.SoftCurrency(), 5000 - price.Amount);
    StepSeconds(0.3);
    // Skips the localised word and compares the next three characters. Stored level 1 reads as "
    // 2/" because the label counts from one; the maximum after the slash is left out of the check.
    EXPECT_EQ(Find<Text>("WeaponStatsLevel")->text().substr(Localization::Get("Hub_Helicopter_Level").size(), 3), " 2/");
}

struct ForcedUpgradeRow {
    const char* name;
    bool helicopter;  // else the weapon panel
};
void PrintTo(const ForcedUpgradeRow& row, std::ostream* os) { *os << row.name; }

// Runs one scenario against either stats panel. Both panels' requests go into a single counter, so
// a request from the wrong panel would be counted too.
class ForcedUpgrade : public WeaponsTab, public ::testing::WithParamInterface<ForcedUpgradeRow> {
protected:
    // Upgrade requests of either stats panel.
    ForcedUpgrade() {
        game::HubHelicopterStatsPanel::OnUpgradeButtonClick.Add(Delegate<const game::Price&>::Closure(this, [this](const game::Price&) { ++asked; }));
        game::HubWeaponStatsPanel::OnUpgradeButtonClick.Add(Delegate<const AssetRef<game::WeaponSettings>&, const game::Price&>::Closure(
            this, [this](const AssetRef<game::WeaponSettings>&, const game::Price&) { ++asked; }));
    }
    // The events are static and outlive the fixture, so closures that capture it have to be
    // removed here, or a later test would call into a destroyed object.
    ~ForcedUpgrade() override {
        game::HubHelicopterStatsPanel::OnUpgradeButtonClick.RemoveTarget(this);
        game::HubWeaponStatsPanel::OnUpgradeButtonClick.RemoveTarget(this);
    }
    int asked = 0;
};

// The stage is launched twice: first over something owned, where the button shows and a press asks
// once, then over something not owned, where there is no upgrade price and the stage must not
// bring the button up.
TEST_P(ForcedUpgrade, AStageShowsTheUpgradeButtonAndItAsksOnlyWhileTheViewHasAPrice) {
    const bool helicopter = GetParam().helicopter;
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000);
    ASSERT_NE(EnterHub(), nullptr);
    if (!helicopter) OpenWeapons();
    const char* button = helicopter ? "HelicopterUpgradeButton" : "WeaponUpgradeButton";
    game::TutorialStageConfig stage;
    stage.ExpectedAction = helicopter ? game::TutorialActionTypes::UpgradeHelicopter : game::TutorialActionTypes::UpgradeWeapon;

    // The owned helicopter, or its equipped model: a price to pay.
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_TRUE(IsActive(button));
    // Raises the price button's own event, past any check on whether it is visible or pressable.
    // The second time this is done, the request can therefore be held back only by the panel
    // itself.
    Find<game::BuyButton>(button)->OnClick.Invoke();
    EXPECT_EQ(asked, 1);

    // A helicopter or a model not owned: nothing to pay for an upgrade.
    if (helicopter) game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);
    else Cell("MachineGun_1")->cellButton()->onClick().Invoke();
    Step();
    // The button has to be hidden before the second launch, otherwise the next check could not
    // tell that the stage left it hidden.
    ASSERT_FALSE(IsActive(button));
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_FALSE(IsActive(button)) << "a stage shows no button without a price";
    Find<game::BuyButton>(button)->OnClick.Invoke();
    EXPECT_EQ(asked, 1) << "a press without a price asks for nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, ForcedUpgrade,
                         ::testing::Values(ForcedUpgradeRow{"Helicopter", true}, ForcedUpgradeRow{"Weapon", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PriceButton : public HubMenuTest {
protected:
    // Inside this fixture the name hides the engine's Button type. It returns the price button,
    // whose own button() gives the plain UI button beneath it.
    game::BuyButton* Button() { return Find<game::BuyButton>("HelicopterBuyButton"); }
    // The state objects are named after the button, so "IapState" is looked up as
    // HelicopterBuyButtonIapState.
    bool StateShown(const char* suffix) { return IsActive((std::string("HelicopterBuyButton") + suffix).c_str()); }
    // Into the hub, with the Helicopters tab's buy button shown and priced; none if the hub is missing.
    game::BuyButton* ShowButton(const game::Price& price, bool upgrade, int watched = 0) {
        WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
        engine::GameObject* object = EnterHub() ? FindUnderMenu("HelicopterBuyButton") : nullptr;
        if (!object) return nullptr;
        // The active helicopter is owned, so the tab keeps its buy button hidden; it is switched
        // on by hand to be tested with any price, independent of what the stand shows.
        object->SetActive(true);
        Button()->Initialize(price, upgrade, watched);
        return Button();
    }
};

// One price and the state object expected to show it. The upgrade flag is part of the input
// because it can change the state as well as the action text.
struct PriceRow {
    const char* name;
    game::Price price;
    bool upgrade;
    const char* state;
    const char* priceText;  // empty: not checked
};
void PrintTo(const PriceRow& row, std::ostream* os) { *os << row.name; }

class PriceStates : public PriceButton, public ::testing::WithParamInterface<PriceRow> {};

TEST_P(PriceStates, ShowOneStateByThePriceKind) {
    const PriceRow& row = GetParam();
    heli::test::FakeStorePrices store;
    store.prices[game::ShopProductNames::Money_2] = "299 RUB";
    // Set before the button is priced, so that the store row has a price to show. Without a store
    // price the label reads as not initialised, which a separate test covers.
    game::IStorePriceSeam::SetCurrent(&store);
    ASSERT_NE(ShowButton(row.price, row.upgrade), nullptr);
    // Goes through the three states and expects just the named one to be active, so a state left
    // on beside the right one fails too.
    for (const char* state : {"CurrencyState", "RewardedState", "IapState"})
        EXPECT_EQ(StateShown(state), std::string(state) == row.state) << state;
    if (std::string(row.state) == "CurrencyState") {
        EXPECT_EQ(Find<Text>("HelicopterBuyButtonPrice")->text(), row.priceText);
        EXPECT_EQ(Find<Text>("HelicopterBuyButtonAction")->text(), Localization::Get(row.upgrade ? "BuyButton_Upgrade" : "BuyButton_Buy"));
    }
    if (std::string(row.state) == "IapState") {
        EXPECT_EQ(Find<Text>("HelicopterBuyButtonIapPrice")->text(), row.priceText);
    }
}

// The amount stays 0 because a store price is found by its product, not by a number in the game's
// data.
game::Price Iap(game::ShopProductNames product) {
    game::Price p(game::PriceType::InAppPurchase, 0);
    p.ProductName = product;
    return p;
}

// The "$" belongs to soft currency; hard currency shows a bare number. An ads price gives the
// rewarded state for a purchase, but with the upgrade flag it falls back to the currency state and
// reads "2".
INSTANTIATE_TEST_SUITE_P(Table, PriceStates,
                         ::testing::Values(PriceRow{"Soft", game::Price(150), false, "CurrencyState", "150$"},
                                           PriceRow{"Hard", game::Price(game::PriceType::HardCurrency, 30), false, "CurrencyState", "30"},
                                           PriceRow{"Upgrade", game::Price(290), true, "CurrencyState", "290$"},
                                           PriceRow{"UpgradeOfAnAdsPrice", game::Price(game::PriceType::Ads, 2), true, "CurrencyState", "2"},
                                           PriceRow{"Ads", game::Price(game::PriceType::Ads, 3), false, "RewardedState", ""},
                                           PriceRow{"Store", Iap(game::ShopProductNames::Money_2), false, "IapState", "299 RUB"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PriceButton, AStorePriceBeforeTheStoreIsReadyReadsNotInitialised) {
    ASSERT_NE(ShowButton(Iap(game::ShopProductNames::Money_1), false), nullptr);
    EXPECT_EQ(Find<Text>("HelicopterBuyButtonIapPrice")->text(), Localization::Get("IAP_NotInitialized"));
}

// Marks fill from the front: with 3 ads and 1 watched, index 0 is the watched one and indices 1
// and 2 are still to come.
TEST_F(PriceButton, ThreeAdsWithOneWatchedShowOneWatchedMarkAndTwoAdMarks) {
    ASSERT_NE(ShowButton(game::Price(game::PriceType::Ads, 3), false, 1), nullptr);
    Step();
    const auto& marks = Button()->RewardedMarks();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0]->GetComponent<Image>()->sprite(), "rewarded_watched");
    EXPECT_EQ(marks[1]->GetComponent<Image>()->sprite(), "ui_icon_ad");
    EXPECT_EQ(marks[2]->GetComponent<Image>()->sprite(), "ui_icon_ad");
    EXPECT_EQ(Find<Text>("HelicopterBuyButtonAdsAction")->text(), Localization::Get("Rewarded_FreeMoney"));
    // Pricing the button again must replace the marks, not add to them. Both the list and the
    // children in the scene are counted, since marks left behind in the scene would give 5
    // children instead of 2.
    Button()->Initialize(game::Price(game::PriceType::Ads, 2), false, 0);
    Step();
    EXPECT_EQ(Button()->RewardedMarks().size(), 2u);
    EXPECT_EQ(FindUnderMenu("HelicopterBuyButtonMarks")->transform()->childCount(), 2) << "the old marks are gone";
}

// Disabling clears every code listener of the UI button, including those added from outside, and
// enabling restores just the button's own. Outside code should therefore listen to the price
// button's OnClick, which survives the round trip.
TEST_F(PriceButton, DisablingLeavesNoPressBindingOfCodeAndEnablingBindsItsOwnOnce) {
    game::BuyButton* button = ShowButton(game::Price(150), false);
    ASSERT_NE(button, nullptr);
    int clicks = 0, others = 0;
    button->OnClick.Add(Delegate<>::Closure(this, [&] { ++clicks; }));
    button->button()->onClick().AddListener(Delegate<>::Closure(this, [&] { ++others; }));
    button->SetEnabled(false);
    button->button()->onClick().Invoke();
    EXPECT_EQ(others, 0) << "the other binding went with the button's own";
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    // Exactly one click is expected: zero would mean that enabling did not bind again, two that it
    // bound twice.
    button->button()->onClick().Invoke();
    button->OnClick.RemoveTarget(this);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(others, 0);
}

// The vector records order as well as content: the static event with price and upgrade flag comes
// first, then the button's own OnClick. A press while locked is dropped, not kept for the unlock.
TEST_F(PriceButton, ALockedButtonIgnoresPressesAndAnUnlockedOneRaisesBothEvents) {
    game::BuyButton* button = ShowButton(game::Price(150), true);
    ASSERT_NE(button, nullptr);
    std::vector<std::string> heard;
    game::BuyButton::OnBuyButtonClick.Add(Delegate<const game::Price&, bool>::Closure(
        this, [&](const game::Price& p, bool upgrade) { heard.push_back(std::to_string(p.Amount) + (upgrade ? " upgrade" : "")); }));
    button->OnClick.Add(Delegate<>::Closure(this, [&] { heard.push_back("click"); }));
    button->Lock();
    button->button()->onClick().Invoke();
    EXPECT_TRUE(heard.empty());
    button->Unlock();
    button->button()->onClick().Invoke();
    game::BuyButton::OnBuyButtonClick.RemoveTarget(this);
    button->OnClick.RemoveTarget(this);
    EXPECT_EQ(heard, (std::vector<std::string>{"150 upgrade", "click"}));
    // The press also plays a short pulse: the scale is above 1 after 0.05 seconds and has to be
    // back at exactly 1 within the next 0.3.
    StepSeconds(0.05);
    EXPECT_GT(button->transform()->localScale().x, 1.0f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

TEST_F(WeaponsTab, ASelectedModelOutsideTheHelicoptersListRaisesNoPreview) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(EnterHub(), nullptr);
    // A restored record selecting a model this helicopter cannot carry.
    Record().Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun).Select(2);
    // Drops previews reported while entering the hub, so that anything in the list afterwards
    // comes from opening the tab.
    weaponShowcased.clear();
    OpenWeapons();
    EXPECT_EQ(Window()->Cells().size(), 2u);
    // The list holds models 0 and 1, so a selected id of 2 matches no cell; the window must cope
    // with having no equipped cell to preview.
    for (const auto& ref : Window()->Cells()) EXPECT_FALSE(ref->IsSelected());
    EXPECT_TRUE(weaponShowcased.empty());
    // Leaving the category is part of the test, since it too runs without an equipped cell. The
    // log then shows whether any step raised an exception.
    TapOn("RocketCategoryButton");
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// Uses real taps where the other cell tests raise click events directly. Cells lying on top of
// each other would let a tap land on the wrong one, which those tests could not notice.
TEST_F(WeaponsTab, TheCellsAreLaidOutSoThatEachOnesButtonsCanBeTapped) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 5000);
    ASSERT_NE(EnterHub(), nullptr);
    OpenWeapons();
    game::HubWeaponUICell* other = Cell("MachineGun_1");
    ASSERT_NE(other, nullptr);
    TapOn(other->buyButton()->gameObject());
    EXPECT_TRUE(Record().Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun).IsOpen(1));
    // MachineGun_0 has a choose button only now, because the purchase before it equipped the other
    // model.
    TapOn(Cell("MachineGun_0")->chooseButton()->gameObject());
    EXPECT_EQ(Record().Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun).SelectedModelId, 0);
    TapOn(Cell("MachineGun_1")->gameObject());
    EXPECT_TRUE(Cell("MachineGun_1")->IsChoosen()) << "a tap on the cell previews it";
}
