// The mission HUD: bar colours and glow, bar visibility, the warning banner's priority, the
// HUD canvas around pause and mission end, and the sticks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MissionController.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/foundation/Initializer.h"
#include "game/interface/PauseUI.h"
#include "game/interface/hud/ControlUI.h"
#include "game/interface/hud/FuelPanel.h"
#include "game/interface/hud/GameUI.h"
#include "game/interface/hud/HealthPanel.h"
#include "game/interface/hud/UIFiller.h"
#include "game/interface/hud/WarningPanelUI.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/ui/UiScene.h"

using namespace engine;
using namespace game;

namespace {

// Ordered from full to empty: green, yellow, red. The panels in the scene below use the same three
// colours, so the HUD tests can compare against these entries too.
const std::vector<Color> Three{Color(0, 1, 0, 1), Color(1, 1, 0, 1), Color(1, 0, 0, 1)};

struct ColorCase {
    std::string name;
    float fraction;
    int index;  // -1: white
    friend void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }
};

class BarColor : public ::testing::TestWithParam<ColorCase> {};

// A negative index switches both sides of the check: the colour list passed in becomes empty and
// the expected result becomes white.
TEST_P(BarColor, ThreeColoursShareTheRangeFromFullToEmpty) {
    const ColorCase& c = GetParam();
    const Color expected = c.index < 0 ? Color::white() : Three[static_cast<size_t>(c.index)];
    EXPECT_EQ(UIFiller::ColorFor(c.index < 0 ? std::vector<Color>{} : Three, c.fraction), expected);
}

// Fractions outside 0 to 1 take the colour of the nearer end: 1.5 gives the first and -0.3 the
// last. NaN needs its own case because every ordered comparison with it is false, and it must
// still give a valid index, here the last.
INSTANTIATE_TEST_SUITE_P(Fractions, BarColor,
                         ::testing::Values(ColorCase{"Full", 1.0f, 0}, ColorCase{"AboveFull", 1.5f, 0},
                                           ColorCase{"Half", 0.5f, 1}, ColorCase{"AFifth", 0.2f, 2},
                                           ColorCase{"Empty", 0.0f, 2}, ColorCase{"Negative", -0.3f, 2},
                                           ColorCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 2},
                                           ColorCase{"NoColours", 0.5f, -1}),
                         [](const auto& info) { return info.param.name; });

// A plain division would give infinity for 5 / 0 and a negative share for 5 / -2. Both must come
// out as 0, as must an infinite value over 10. The valid 5 / 10 is exactly 0.5 in binary, so an
// exact comparison is fine.
TEST(BarFraction, ATotalOfZeroOrLessOrANonFiniteValueFillsNothing) {
    EXPECT_EQ(UIFiller::Fraction(5, 0), 0.0f);
    EXPECT_EQ(UIFiller::Fraction(5, -2), 0.0f);
    EXPECT_EQ(UIFiller::Fraction(std::numeric_limits<float>::infinity(), 10), 0.0f);
    EXPECT_EQ(UIFiller::Fraction(5, 10), 0.5f);
}

// The %EXTRA% mark is not valid JSON and has to be replaced before parsing. Each bar uses one
// Image both as the filler and as the part to paint, so its amount and colour are read from the
// same object. Both panels and the warning share the low value 0.2, which lets one event trip the
// glow and the banner together.
constexpr const char* Hud = R"({"objects": [
  {"name": "HUD", "id": "hud", "components": [
     {"type": "Canvas"},
     {"type": "GameUI", "fields": {"_gameUICanvas": "#hud/Canvas", "_pauseButton": "#pauseButton", "_appVersion": "#version/Text"}},
     {"type": "ControlUI", "fields": {"_moveJoystick": "#move", "_aimJoystick": "#aim",
        "_moveJoystickTutorialFinger": "#moveFinger", "_manualAimTutorialFinger": "#aimFinger"}}],
   "children": [
     {"name": "PauseButton", "id": "pauseButton"},
     {"name": "Version", "id": "version", "components": [{"type": "Text"}]},
     {"name": "Move", "id": "move"}, {"name": "Aim", "id": "aim"},
     {"name": "MoveFinger", "id": "moveFinger"}, {"name": "AimFinger", "id": "aimFinger"},
     {"name": "Health", "id": "health", "components": [
        {"type": "CanvasGroup", "fields": {"alpha": 1}},
        {"type": "HealthPanel", "fields": {"_canvasGroup": "#health/CanvasGroup", "_filler": "#healthFill/Image",
           "_fillerToPaint": "#healthFill/Image", "_colors": ["#00FF00FF", "#FFFF00FF", "#FF0000FF"],
           "_lowGlow": "#healthGlow", "_lowGlowValue": 0.2}}],
      "children": [{"name": "HealthFill", "id": "healthFill", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
                   {"name": "HealthGlow", "id": "healthGlow"}]},
     {"name": "Fuel", "id": "fuel", "components": [
        {"type": "CanvasGroup", "fields": {"alpha": 1}},
        {"type": "FuelPanel", "fields": {"_canvasGroup": "#fuel/CanvasGroup", "_filler": "#fuelFill/Image",
           "_fillerToPaint": "#fuelFill/Image", "_colors": ["#00FF00FF", "#FFFF00FF", "#FF0000FF"],
           "_lowGlow": "#fuelGlow", "_lowGlowValue": 0.2}}],
      "children": [{"name": "FuelFill", "id": "fuelFill", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
                   {"name": "FuelGlow", "id": "fuelGlow"}]},
     {"name": "Warning", "id": "warning", "components": [
        {"type": "CanvasGroup"}, {"type": "Animator", "enabled": false},
        {"type": "WarningPanelUI", "fields": {"_canvasGroup": "#warning/CanvasGroup", "_animator": "#warning/Animator", "_icon": "#warningIcon/Image",
           "_warningText": "#warningText/Text", "_lowHealthIcon": "icon_health", "_lowFuelIcon": "icon_fuel", "_lowGlowValue": 0.2}}],
      "children": [{"name": "WarningIcon", "id": "warningIcon", "components": [{"type": "Image"}]},
                   {"name": "WarningText", "id": "warningText", "components": [{"type": "Text"}]}]}]}
  %EXTRA%
]})";

// Loads the whole HUD and drives it through the static events of health, fuel, pause, tutorial and
// mission. No helicopter is needed, and a test can send any values it likes.
class HudTest : public heli::test::UiScene {
protected:
    // The Initializer instance and the localization tables are static and outlive a test, so they
    // are reset before each one. English is chosen because tests compare the banner with English
    // text.
    HudTest() {
        Initializer::ClearInstance();
        Localization::Clear();
        // EXPECT is used because a constructor cannot contain the ASSERT macros, which return a
        // value-less result from the function.
        EXPECT_TRUE(Localization::Load().empty());
        Localization::SetLanguage("English");
    }
    // Clears the same static state again, so that a creative build or loaded texts from here do
    // not reach tests of other fixtures.
    ~HudTest() override {
        Initializer::ClearInstance();
        Localization::Clear();
    }
    // Call this first in each test, as the panel pointers are null before it. Extra objects go
    // into the array after the HUD and so need a leading comma. With nothing extra, the HUD is the
    // sole object and the JSON stays valid.
    void Load(const std::string& extra = "") {
        std::string scene = Hud;
        // The 7 is the length of the %EXTRA% mark, so the two must change together.
        scene.replace(scene.find("%EXTRA%"), 7, extra);
        LoadScene(scene);
        // Runs one frame so that the panels are set up before a test raises its first event.
        Step();
        fuel = Find<FuelPanel>("Fuel");
        health = Find<HealthPanel>("Health");
        warning = Find<WarningPanelUI>("Warning");
    }
    FuelPanel* fuel = nullptr;
    HealthPanel* health = nullptr;
    WarningPanelUI* warning = nullptr;
};

TEST_F(HudTest, BarsStartHiddenAndShowWithTheirFirstValues) {
    Load();
    EXPECT_FALSE(fuel->IsShown());
    EXPECT_FALSE(health->IsShown());
    // The bars must appear at once: the checks that follow come before another frame is stepped.
    HelicopterHealth::OnHealthInitialized.Invoke(100.0f, 100.0f);
    HelicopterFuel::OnFuelInitialized.Invoke(50.0f, 100.0f);
    EXPECT_TRUE(health->IsShown());
    EXPECT_TRUE(fuel->IsShown());
    // Gives the bar time to reach its new amount, 50 / 100 = 0.5, before it is read. That share
    // takes the middle colour and is well above the 0.2 glow limit.
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Find<Image>("FuelFill")->fillAmount(), 0.5f);
    EXPECT_EQ(Find<Image>("FuelFill")->color(), Three[1]);
    EXPECT_EQ(GameObject::Find("FuelGlow"), nullptr) << "no glow at half";
}

TEST_F(HudTest, FuelAtExactlyAFifthGlowsAndWarns) {
    Load();
    HelicopterFuel::OnFuelInitialized.Invoke(100.0f, 100.0f);
    // 20 / 100 is exactly the configured 0.2, so this pins the limit as inclusive: a share equal
    // to it already counts as low. Colour, glow, text and icon are all checked without stepping a
    // frame, so they must change within the event itself.
    HelicopterFuel::OnFuelChanged.Invoke(20.0f, 100.0f);
    EXPECT_NE(GameObject::Find("FuelGlow"), nullptr);
    EXPECT_EQ(Find<Image>("FuelFill")->color(), Three[2]);
    EXPECT_EQ(warning->CurrentWarning(), WarningPanelUI::WarningType::LowFuel);
    EXPECT_EQ(Find<Text>("WarningText")->text(), "Low fuel!");
    EXPECT_EQ(Find<Image>("WarningIcon")->sprite(), "icon_fuel");
}

TEST_F(HudTest, EachWarningRestartsTheBannersAnimationFromItsFirstFrame) {
    Load();
    auto* animator = Find<Animator>("Warning");
    ASSERT_NE(animator, nullptr);
    HelicopterFuel::OnFuelChanged.Invoke(10.0f, 100.0f);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(Find<CanvasGroup>("Warning")->alpha(), 0.0f) << "the animation fades the banner in";
    // A restart means one rebind followed by a manual update of zero seconds, which applies the
    // first frame at once without moving the animation on.
    EXPECT_EQ(animator->rebindCount(), 1);
    EXPECT_EQ(animator->manualUpdateCount(), 1);
    EXPECT_EQ(animator->lastManualUpdateDelta(), 0.0f);
    // Health turns low while the fuel warning is up, which must not restart the animation. The
    // second rebind is due to fuel recovering to 0.8 on the next line and health taking over the
    // banner.
    HelicopterHealth::OnHealthChanged.Invoke(10.0f, 100.0f);
    HelicopterFuel::OnFuelChanged.Invoke(80.0f, 100.0f);  // the health warning takes over
    EXPECT_EQ(animator->rebindCount(), 2);
    HelicopterHealth::OnHealthChanged.Invoke(90.0f, 100.0f);
    // With both values above the limit the banner has nothing to show, so the animator is switched
    // off.
    EXPECT_FALSE(animator->enabled());
    // The restart must work through the rebind alone: no state is played by name and nothing is
    // logged as a warning.
    EXPECT_TRUE(animator->playedStates().empty());
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

// A second warning is held back rather than lost. Health drops to 0.1 while fuel is also at 0.1,
// fuel keeps the banner, and once fuel is back at 0.8 the health warning appears with no new
// health event.
TEST_F(HudTest, AHealthWarningWaitsForTheFuelWarningToEnd) {
    Load();
    HelicopterFuel::OnFuelChanged.Invoke(10.0f, 100.0f);
    HelicopterHealth::OnHealthChanged.Invoke(10.0f, 100.0f);
    EXPECT_EQ(warning->CurrentWarning(), WarningPanelUI::WarningType::LowFuel);
    HelicopterFuel::OnFuelChanged.Invoke(80.0f, 100.0f);
    EXPECT_EQ(warning->CurrentWarning(), WarningPanelUI::WarningType::LowHealth);
    EXPECT_EQ(Find<Text>("WarningText")->text(), "Low armour!");
    HelicopterHealth::OnHealthChanged.Invoke(90.0f, 100.0f);
    EXPECT_EQ(warning->CurrentWarning(), WarningPanelUI::WarningType::None);
}

TEST_F(HudTest, ATotalOfZeroIsNeverLowAndDeathClearsEverything) {
    Load();
    // 0 of 0 yields a fraction of 0, which is under the 0.2 limit, so the banner has to look at
    // the total as well to stay silent here.
    HelicopterHealth::OnHealthChanged.Invoke(0.0f, 0.0f);
    EXPECT_EQ(warning->CurrentWarning(), WarningPanelUI::WarningType::None);
    HelicopterHealth::OnHealthInitialized.Invoke(100.0f, 100.0f);
    HelicopterHealth::OnHealthChanged.Invoke(5.0f, 100.0f);
    EXPECT_EQ(warning->CurrentWarning(), WarningPanelUI::WarningType::LowHealth);
    // Health is still 5 of 100 at this point, so it is the death event that must end the warning
    // and hide the bar, not a recovery.
    HelicopterHealth::OnPlayerDied.Invoke();
    EXPECT_EQ(warning->CurrentWarning(), WarningPanelUI::WarningType::None);
    EXPECT_FALSE(health->IsShown());
}

TEST_F(HudTest, ATutorialStageRestrictingFuelHidesTheBarEvenWhenFuelComesLater) {
    Load();
    auto stage = MakeAsset<TutorialStageConfig>();
    stage->Restrictions = {TutorialRestrictionTypes::FuelUI};
    // The stage is launched before fuel has any values, so the panel has to remember the
    // restriction and apply it when the first values arrive. Health gets its values in the same
    // way and still shows, as it is not restricted.
    TutorialStage::OnLaunchTutorialStage.Invoke(*stage);
    HelicopterFuel::OnFuelInitialized.Invoke(100.0f, 100.0f);
    HelicopterHealth::OnHealthInitialized.Invoke(100.0f, 100.0f);
    EXPECT_FALSE(fuel->IsShown());
    EXPECT_TRUE(health->IsShown());
    EXPECT_EQ(GameObject::Find("PauseButton"), nullptr) << "any stage hides the pause button";
}

TEST_F(HudTest, InTheCreativeBuildTheFuelBarNeverShows) {
    Load(R"(, {"name": "Initializer", "components": [{"type": "Initializer", "fields": {"_buildType": "Creative"}}]})");
    // Makes sure the extra object really registered itself. Without it the build type would not be
    // Creative and the check below would test something else.
    ASSERT_NE(Initializer::Instance(), nullptr);
    HelicopterFuel::OnFuelInitialized.Invoke(100.0f, 100.0f);
    EXPECT_FALSE(fuel->IsShown());
}

TEST_F(HudTest, TheCanvasIsOffDuringThePauseAndAfterTheMissionAndTheSticksGo) {
    Load();
    auto* canvas = Find<Canvas>("HUD");
    // The version label is filled during loading from the device's version, with the prefix "v. ".
    EXPECT_EQ(Find<Text>("Version")->text(), "v. " + device.appVersion);
    // Calls the button's handler directly. The canvas goes off here and comes back with the exit
    // event.
    Find<GameUI>("HUD")->OnPauseButtonPressed();
    EXPECT_FALSE(canvas->enabled());
    PauseUI::OnExitPauseUI.Invoke();
    EXPECT_TRUE(canvas->enabled());
    auto stage = MakeAsset<TutorialStageConfig>();
    stage->Restrictions = {TutorialRestrictionTypes::ManualAim};
    TutorialStage::OnLaunchTutorialStage.Invoke(*stage);
    // The scene declares Aim, so a null result means the stage has switched it off. Move is not
    // restricted and must still be found.
    EXPECT_EQ(GameObject::Find("Aim"), nullptr);
    EXPECT_NE(GameObject::Find("Move"), nullptr);
    // The end of the mission turns the canvas off again and also takes away the remaining stick.
    // Aim was already gone, so Move is the one to check.
    MissionController::OnMissionFailed.Invoke(LoseReasonTypes{});
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(GameObject::Find("Move"), nullptr);
}

}  // namespace
