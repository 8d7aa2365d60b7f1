// The autoplayer plays each kind of battle tutorial stage as a player would, on the small scene:
// every stage of the list completes in order through its own action, and none times out.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/combat/input/ManualAimInputJoystick.h"
#include "game/interface/tutorial/TutorialPopup.h"
#include "tests/stageplay/StagePlayScene.h"
#include "tests/support/ParamNames.h"

using namespace engine;
using game::TutorialActionTypes;
using game::TutorialRestrictionTypes;
using Stages = std::vector<AssetRef<game::TutorialStageConfig>>;

namespace {

// One row of the parameterized test: the stages to play, the time they get and the input they must
// have caused.
struct StageCase {
    std::string name;
    // A factory and not a finished list, so the assets are made inside the running test and not
    // when the table is built.
    std::function<Stages()> stages;
    // Only an upper limit: the run ends as soon as the last stage completes.
    double seconds;            // game time the list may take
    // False means the touches are not checked, not that there must be none; the same goes for
    // tapsPopup.
    bool touchesAimStick;      // it has to drag the manual-aim stick
    bool tapsPopup;            // it has to press the popup's OK
};

// gtest prints the case by its name.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

using heli::test::Stage;
using heli::test::StagePlayScene;

// Changes the asset behind the reference in place and returns it, so a stage can be made and
// adjusted in a single expression.
AssetRef<game::TutorialStageConfig> With(AssetRef<game::TutorialStageConfig> stage,
                                         const std::function<void(game::TutorialStageConfig&)>& set) {
    set(*stage);
    return stage;
}

// The point lies 45 ahead of the spawn point, well outside the distance of 8, so the stage cannot
// complete where the helicopter starts.
AssetRef<game::TutorialStageConfig> MoveTo() {
    return With(Stage(TutorialActionTypes::MoveToPoint, "Test_MoveToPoint"), [](auto& s) {
        s.TargetPointId = "TutorialPoint";
        s.TargerDistanceToPoint = 8.0f;
    });
}

// Both variants aim at the same soldiers; byHand adds the AutoAim restriction and its own code, so
// a failure shows which one was played.
AssetRef<game::TutorialStageConfig> Kill(bool byHand) {
    return With(Stage(TutorialActionTypes::KillEnemy, byHand ? "Test_KillByHand" : "Test_Kill"), [byHand](auto& s) {
        s.EnemiesContainerId = "TutorialEnemies";
        if (byHand) s.Restrictions = {TutorialRestrictionTypes::AutoAim};
    });
}

// The id names the parent object, and the building is its child.
AssetRef<game::TutorialStageConfig> Destroy() {
    return With(Stage(TutorialActionTypes::DestroyObjects, "Test_Destroy"),
                [](auto& s) { s.DestroyObjectsContainerId = "TutorialBuildings"; });
}

// Built on first use and kept for the whole process. The ids used in the stages must be among the
// scene's bindings, and each name becomes part of a test's name, so it has to be unique.
const std::vector<StageCase>& Cases() {
    static const std::vector<StageCase> cases = {
        {"Move", [] { return Stages{Stage(TutorialActionTypes::Move, "Test_Move")}; }, 10, false, false},
        {"MoveToPoint", [] { return Stages{MoveTo()}; }, 40, false, false},
        {"KillEnemy", [] { return Stages{Kill(false)}; }, 120, false, false},
        {"KillEnemyAimingByHand", [] { return Stages{Kill(true)}; }, 150, true, false},
        {"DestroyObjects", [] { return Stages{Destroy()}; }, 120, false, false},
        {"Pickup",
         [] {
             return Stages{With(Stage(TutorialActionTypes::Pickup, "Test_Pickup"),
                                [](auto& s) { s.TargetPointId = "TutorialWeaponPickup"; })};
         },
         60, false, false},
        {"PickupFuelWhileItDrains",
         [] {
             return Stages{With(Stage(TutorialActionTypes::Pickup, "Test_Fuel"), [](auto& s) {
                 s.TargetPointId = "TutorialFuelPickup";
                 // Overrides the default of Stage, which leaves fuel consumption off.
                 s.IsConsumingFuel = true;
                 s.MinFuelStorage = 15.0f;
             })};
         },
         60, false, false},
        {"PickupMedkitWithHealthSet",
         [] {
             return Stages{With(Stage(TutorialActionTypes::Pickup, "Test_Medkit"), [](auto& s) {
                 s.TargetPointId = "TutorialMedkit";
                 // The flag goes together with the Health value below it.
                 s.IsSetHealth = true;
                 s.Health = 40.0f;
             })};
         },
         60, false, false},
        {"PressButton",
         [] {
             return Stages{With(Stage(TutorialActionTypes::PressButton, "Test_Press"), [](auto& s) {
                 // The popup and its button are both switched on, as the case expects a press on
                 // OK.
                 s.UsePopupUI = true;
                 s.ShowPopupButton = true;
                 s.Restrictions = {TutorialRestrictionTypes::Movement};
             })};
         },
         10, false, true},
        {"ManualAim",
         [] {
             // The same restriction as in the kill by hand, here with aiming itself as the
             // expected action.
             return Stages{With(Stage(TutorialActionTypes::ManualAim, "Test_ManualAim"),
                                [](auto& s) { s.Restrictions = {TutorialRestrictionTypes::AutoAim}; })};
         },
         10, true, false},
        {"LandingAfterTheLastKill",
         [] { return Stages{Kill(false), Destroy(), Stage(TutorialActionTypes::Landing, "Test_Land")}; }, 300,
         false, false},
        {"OneStageAfterAnother",
         [] { return Stages{Stage(TutorialActionTypes::Move, "Test_Move"), MoveTo()}; }, 40, false, false},
    };
    return cases;
}

// Adds two input counters to the scene fixture, which show that a stage was passed through the
// real controls.
class StagePlay : public StagePlayScene, public ::testing::WithParamInterface<StageCase> {
protected:
    StagePlay() {
        // Subscribed before the test body calls Boot, so touches from the very first frame count.
        game::ManualAimInputJoystick::OnTouchManualAimJoystick.Add(
            Delegate<Vector2>::Closure(this, [this](Vector2) { ++aimTouches; }));
        game::TutorialPopup::OnTutorialPopupClick.Add(Delegate<>::Closure(this, [this] { ++popupClicks; }));
    }
    ~StagePlay() override {
        // These events outlive the fixture, and their closures write to its counters.
        game::ManualAimInputJoystick::OnTouchManualAimJoystick.RemoveTarget(this);
        game::TutorialPopup::OnTutorialPopupClick.RemoveTarget(this);
    }
    int aimTouches = 0;
    int popupClicks = 0;
};

TEST_P(StagePlay, EveryStageCompletesInOrderThroughItsOwnAction) {
    const StageCase& c = GetParam();
    // Kept for the comparison below; Boot receives a copy of the vector.
    const Stages stages = c.stages();
    // Stops the test here on failure, since the lines below use the player.
    ASSERT_TRUE(Boot(stages));
    PlayStages(c.seconds);
    std::vector<std::string> expected;
    // For the landing case this gives "0 Test_Kill", "1 Test_Destroy", "2 Test_Land".
    for (size_t i = 0; i < stages.size(); ++i) expected.push_back(std::to_string(i) + " " + stages[i]->TutorialStageCode);
    // Comparing whole lists catches a missing, repeated or misplaced stage alike.
    EXPECT_EQ(completed, expected);
    EXPECT_FALSE(player->TimedOut()) << player->TimeoutLine();
    if (c.touchesAimStick) {
        // A drag reports many touches, so any number above zero will do, while the popup must be
        // clicked exactly once.
        EXPECT_GT(aimTouches, 0) << "real touches on the manual-aim stick";
    }
    if (c.tapsPopup) {
        EXPECT_EQ(popupClicks, 1) << "one tap on the popup's OK";
    }
    EXPECT_FALSE(player->Stages().Open()) << "nothing left open";
}

// ByCaseName supplies the test names, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Autoplayer, StagePlay, ::testing::ValuesIn(Cases()), heli::test::ByCaseName());

}  // namespace
