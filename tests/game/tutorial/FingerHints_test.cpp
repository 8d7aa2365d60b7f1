// The sticks' finger hints: shown for their own stage's action only when the stage wants a
// finger and binds that very finger.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "game/interface/hud/ControlUI.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/tutorial/TutorialScene.h"

using namespace engine;
using namespace game;

namespace {

// Both fingers start inactive, so a finger that is active at the end was switched on by the
// launched stage. The joysticks are empty objects, there just to fill the references of ControlUI.
constexpr const char* Scene = R"({"objects": [
  {"name": "Controls", "components": [{"type": "ControlUI", "fields": {"_moveJoystick": "#move", "_aimJoystick": "#aim",
     "_moveJoystickTutorialFinger": "#moveFinger", "_manualAimTutorialFinger": "#aimFinger"}}],
   "children": [{"name": "Move", "id": "move"}, {"name": "Aim", "id": "aim"},
                {"name": "MoveStickFinger", "id": "moveFinger", "active": false},
                {"name": "AimStickFinger", "id": "aimFinger", "active": false}]},
  {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [
     {"Id": "MoveStickFinger", "Target": "#moveFinger/Transform"},
     {"Id": "AimStickFinger", "Target": "#aimFinger/Transform"}]}}]}
]})";

struct FingerCase {
    // Used as the test name too, so it must be unique within the list and free of spaces.
    std::string name;
    TutorialActionTypes action;
    bool useFinger;
    std::string fingerId;
    bool moveShown;
    bool aimShown;
    // GoogleTest finds this friend by argument lookup and prints the name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const FingerCase& c, std::ostream* os) { *os << c.name; }
};

class FingerHints : public heli::test::TutorialScene, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(FingerHints, FollowTheStage) {
    const FingerCase& c = GetParam();
    LoadScene(Scene);
    // One frame lets the scene's components finish starting before the stage is launched.
    Step();
    // The fingers are inactive at this point, so they are reached from their active parent.
    GameObject* moveFinger = GameObject::Find("Controls")->transform()->Find("MoveStickFinger")->gameObject();
    GameObject* aimFinger = GameObject::Find("Controls")->transform()->Find("AimStickFinger")->gameObject();
    auto stage = Stage(c.action);
    stage->UseFingerUI = c.useFinger;
    stage->FingerUIButtonId = c.fingerId;
    // Raised directly, without a controller or a running stage. The checks follow with no Step
    // between, so the hint has to react inside the event call itself.
    TutorialStage::OnLaunchTutorialStage.Invoke(*stage);
    EXPECT_EQ(moveFinger->activeSelf(), c.moveShown);
    EXPECT_EQ(aimFinger->activeSelf(), c.aimShown);
}

// The rows change one condition at a time from the first: the finger switched off, the other
// stick's finger bound, an id with no binding, and an action that belongs to neither stick. A Move
// stage bound to the aim finger must show neither, so action and finger have to match.
INSTANTIATE_TEST_SUITE_P(
    Stages, FingerHints,
    ::testing::Values(FingerCase{"MoveWithItsFinger", TutorialActionTypes::Move, true, "MoveStickFinger", true, false},
                      FingerCase{"MoveWithoutFingerHint", TutorialActionTypes::Move, false, "MoveStickFinger", false, false},
                      FingerCase{"MoveBindingTheAimFinger", TutorialActionTypes::Move, true, "AimStickFinger", false, false},
                      FingerCase{"AimWithItsFinger", TutorialActionTypes::ManualAim, true, "AimStickFinger", false, true},
                      FingerCase{"UnboundFinger", TutorialActionTypes::Move, true, "Nowhere", false, false},
                      FingerCase{"OtherAction", TutorialActionTypes::Landing, true, "MoveStickFinger", false, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
