// The router, the bootstrap and the mission input prefab, from a finger on the screen to the
// flight model's and camera's events.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/Vector.h"
#include "engine/ui/InputDevice.h"
#include "game/combat/input/IPlayerInput.h"
#include "game/combat/input/InputSystem.h"
#include "game/combat/input/InputSystemSetting.h"
#include "game/combat/input/ManualAimInputJoystick.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/combat/movement/HelicopterMovementSettings.h"
#include "game/interface/weapons/WeaponSlotUI.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiTap.h"

using engine::Vector2;

namespace {

// An input source whose values a test sets.
class ScriptedInput : public engine::Behaviour, public game::IPlayerInput {
public:
    // Both movements rest at zero until a test sets them, so a frame before that announces a
    // standstill.
    Vector2 smooth{0.0f};
    Vector2 control{0.0f};
    std::optional<game::WeaponTypes> request;

    Vector2 SmoothMovement() const override { return smooth; }
    Vector2 ControlMovement() const override { return control; }
    // The request is not used up by reading it: it is returned again every frame until the test
    // clears it.
    std::optional<game::WeaponTypes> RequestWeaponSwitch() override { return request; }
};

// Everything the router and the weapon buttons' callback announce.
struct Heard {
    // Subscribes on construction, so a fixture that holds a Heard as a member records from the
    // first frame of its case.
    Heard() {
        game::PlayerInputRouter::OnUpdateSmoothMovement.Add(
            engine::Delegate<Vector2>::Closure(this, [this](Vector2 v) { smooth.push_back(v); }));
        game::PlayerInputRouter::OnUpdateControlMovement.Add(
            engine::Delegate<Vector2>::Closure(this, [this](Vector2 v) { control.push_back(v); }));
    }
    // The events are static and outlive this object. The weapon callback is removed as well,
    // whether or not the case ever listened to it.
    ~Heard() {
        game::PlayerInputRouter::OnUpdateSmoothMovement.RemoveTarget(this);
        game::PlayerInputRouter::OnUpdateControlMovement.RemoveTarget(this);
        game::WeaponSlotUI::OnWeaponButtonClick.RemoveTarget(this);
    }
    // The closures hold this object's address. A copy would not be subscribed itself, yet its
    // destructor suggests that it is, so copying is ruled out.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    // Kept apart from the constructor, so a case listens to the weapon buttons only when it asks
    // to.
    void ListenToWeaponButtons() {
        game::WeaponSlotUI::OnWeaponButtonClick.Add(
            engine::Delegate<game::WeaponTypes>::Closure(this, [this](game::WeaponTypes w) { weapons.push_back(w); }));
    }

    // One entry per announcement, oldest first; the sizes tell how many frames the router spoke
    // in.
    std::vector<Vector2> smooth, control;
    std::vector<game::WeaponTypes> weapons;
};

class Routing : public heli::test::EngineTest {
protected:
    Heard heard;
};

// One frame gives exactly one smooth and one control value, passed on unchanged. Without a request
// the weapon callback stays quiet; with one it hears the same event that a press on a weapon
// button raises.
TEST_F(Routing, TheRouterForwardsASwitchRequestToTheWeaponButtonsCallback) {
    auto* go = engine::GameObject::Create("Input");
    auto* source = go->AddComponent<ScriptedInput>();
    auto* router = go->AddComponent<game::PlayerInputRouter>();
    router->SetInput(source);
    heard.ListenToWeaponButtons();
    source->smooth = {0.25f, 0.5f};
    source->control = {1.0f, 0.0f};
    Step();
    EXPECT_EQ(heard.smooth, (std::vector<Vector2>{{0.25f, 0.5f}}));
    EXPECT_EQ(heard.control, (std::vector<Vector2>{{1.0f, 0.0f}}));
    EXPECT_TRUE(heard.weapons.empty());
    source->request = game::WeaponTypes::AutoAimRocket;
    Step();
    EXPECT_EQ(heard.weapons, (std::vector<game::WeaponTypes>{game::WeaponTypes::AutoAimRocket}));
}

TEST_F(Routing, WithoutASourceTheRouterIsSilentAndADestroyedSourceCountsAsNone) {
    auto* router = engine::GameObject::Create("Router")->AddComponent<game::PlayerInputRouter>();
    // No source is set yet, so this frame must pass without an announcement and without reading a
    // null source.
    Step();
    EXPECT_TRUE(heard.smooth.empty());
    auto* sourceGo = engine::GameObject::Create("Source");
    router->SetInput(sourceGo->AddComponent<ScriptedInput>());
    Step();
    EXPECT_EQ(heard.smooth.size(), 1u);
    engine::Object::Destroy(sourceGo);  // gone at the end of the frame
    // The destroyed source still exists during the first of these frames and is read once more,
    // which makes two announcements. In the other two frames the router has to notice that it is
    // gone rather than use the old pointer.
    Step(3);
    EXPECT_EQ(heard.smooth.size(), 2u);
}

// The mission input prefab as a scene instances it, flown by a finger.
class MissionInputPrefab : public heli::test::EngineTest {
protected:
    // Brings the prefab to the state it has in a running mission. The settings arrive by an event,
    // so the frame in between is needed: the sticks must have started before it is raised.
    MissionInputPrefab() {
        auto loaded = engine::AssetDatabase::LoadPrefab("prefabs/MissionInput.json");
        EXPECT_TRUE(loaded.problems.empty()) << engine::JoinErrors(loaded.problems);
        root = engine::Instantiate(loaded.prefab.prefab());
        // Fixed flight values, so the expectations on the smoothed movement do not hang on a
        // shipped helicopter.
        movement.AccelerationSpeed = 2.2f;
        movement.DecelerationSpeed = 1.8f;
        movement.FollowSpeed = 6.0f;
        movement.TurnSpeed = 3.0f;
        Step();  // the sticks start
        game::HelicopterMovement::OnLoadHelicopter.Invoke(movement);
    }

    game::InputSystem* Input() const {
        return engine::GameObject::Find("InputSystem")->GetComponent<game::InputSystem>();
    }

    engine::GameObject* root = nullptr;
    game::HelicopterMovementSettings movement;
    Heard heard;
};

TEST_F(MissionInputPrefab, IsWiredTheBootstrapInstallsTheTouchInput) {
    ASSERT_NE(root, nullptr);
    auto* router = engine::GameObject::Find("PlayerInputRouter")->GetComponent<game::PlayerInputRouter>();
    // The cast gives the interface part of the component, which is the pointer type the router
    // holds.
    EXPECT_EQ(router->CurrentInput(), static_cast<game::IPlayerInput*>(Input()));
}

TEST_F(MissionInputPrefab, AFingerOnTheMovementStickFliesAndLiftingItStops) {
    ASSERT_NE(root, nullptr);
    // The floating stick takes the left half of the screen; the finger lands, then pushes right
    // (one stick radius is 130 canvas units), moving a little every frame as a thumb does.
    engine::InputDevice::TouchBegin(0, {400, 400});
    Step();
    // The finger goes from 400 to 530, one full radius, so the control value reaches 1. The extra
    // unit on odd frames keeps it moving without changing the result.
    for (int i = 0; i < 60; ++i) {
        engine::InputDevice::TouchMove(0, {530.0f + static_cast<float>(i % 2), 400});
        Step();
    }
    ASSERT_FALSE(heard.control.empty());
    EXPECT_NEAR(heard.control.back().x, 1.0f, 0.01f);
    EXPECT_NEAR(heard.control.back().y, 0.0f, 1e-6f);
    // The smoothed movement only approaches the control value by acceleration, so after 60 frames
    // it is checked against a lower bound and not against 1.
    const Vector2 flying = heard.smooth.back();
    EXPECT_GT(flying.x, 0.5f);
    EXPECT_NEAR(flying.y, 0.0f, 1e-6f);

    engine::InputDevice::TouchEnd(0);
    // The control value drops to zero in the very frame after the finger lifts, while the smoothed
    // one needs the following frames to run down.
    Step();
    EXPECT_EQ(heard.control.back(), Vector2(0, 0));
    Step(60);
    EXPECT_EQ(heard.smooth.back(), Vector2(0, 0));  // decelerated to rest
}

TEST_F(MissionInputPrefab, TheManualAimStickLeavesTheFlightAlone) {
    ASSERT_NE(root, nullptr);
    // A thumb on the aim stick's base where the prefab places it, pushed up within the base.
    engine::Transform* base = engine::GameObject::Find("ManualAimJoystick")->transform()->Find("Background");
    ASSERT_NE(base, nullptr);
    // The place is taken from the prefab's layout, so moving the stick in the prefab does not
    // break the case.
    const Vector2 centre = heli::test::ScreenCentre(*base->GetComponent<engine::RectTransform>());
    int touches = 0, releases = 0;
    std::vector<Vector2> aimed;
    // These closures refer to local variables, so they have to be removed before the function
    // returns. That happens below, ahead of the next assertion that could leave it early.
    game::ManualAimInputJoystick::OnTouchManualAimJoystick.Add(
        engine::Delegate<Vector2>::Closure(this, [&touches](Vector2) { ++touches; }));
    game::ManualAimInputJoystick::OnUpdateManualDirection.Add(
        engine::Delegate<Vector2>::Closure(this, [&aimed](Vector2 v) { aimed.push_back(v); }));
    game::ManualAimInputJoystick::OnUntouchManualAimJoystick.Add(
        engine::Delegate<>::Closure(this, [&releases] { ++releases; }));
    engine::InputDevice::TouchBegin(1, centre);
    Step();
    for (int i = 0; i < 20; ++i) {
        // Up by 60 or 61 from the centre, using a finger number other than the one in the flight
        // case.
        engine::InputDevice::TouchMove(1, centre + Vector2(0.0f, 60.0f + static_cast<float>(i % 2)));
        Step();
    }
    engine::InputDevice::TouchEnd(1);
    Step();
    game::ManualAimInputJoystick::OnTouchManualAimJoystick.RemoveTarget(this);
    game::ManualAimInputJoystick::OnUpdateManualDirection.RemoveTarget(this);
    game::ManualAimInputJoystick::OnUntouchManualAimJoystick.RemoveTarget(this);
    // The aim stick took the thumb...
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(releases, 1);
    ASSERT_FALSE(aimed.empty());
    EXPECT_GT(aimed.back().y, 0.1f);
    // ...and the flight heard nothing of it.
    for (const Vector2& v : heard.control) EXPECT_EQ(v, Vector2(0, 0));
    for (const Vector2& v : heard.smooth) EXPECT_EQ(v, Vector2(0, 0));
}

}  // namespace
