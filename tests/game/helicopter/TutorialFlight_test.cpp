// Tutorial_02 on a fresh save, from the start-up scene, flown by a thumb on the real stick: the
// spawn, a full-right stick after its smoothing ramp, the release, the arena wall and the pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/ui/InputDevice.h"
#include "game/combat/input/InputSystem.h"
#include "game/interface/PauseUI.h"
#include "tests/game/helicopter/HelicopterScene.h"

using namespace engine;
using heli::test::HelicopterTest;

namespace {

constexpr float TutorialStep = 18.0f / 60.0f;  // the tutorial speed, per frame

// A thumb on the movement stick, as the mission's input canvas receives it: the floating stick
// takes the left half of the screen and one stick radius is 130 canvas units. A thumb never
// rests perfectly still, so it moves a pixel every frame (drag events come only with motion).
class Thumb {
public:
    static constexpr engine::Vector2 Rest{400.0f, 400.0f};
    static constexpr float Radius = 130.0f;

    void Down() { InputDevice::TouchBegin(0, Rest); }
    void Hold(engine::Vector2 stick) {
        _jitter = 1.0f - _jitter;
        InputDevice::TouchMove(0, Rest + stick * Radius + engine::Vector2(_jitter, 0.0f));
    }
    void Up() { InputDevice::TouchEnd(0); }

private:
    float _jitter = 0.0f;
};

TEST_F(HelicopterTest, Tutorial02FliesRightAtTheTutorialSpeedUntilTheWallAndFreezesInPause) {
    bool machineGunReady = false;
    game::Helicopter::OnLoadHelicopter.Add(Delegate<game::Helicopter&>::Closure(this, [&](game::Helicopter& h) {
        game::WeaponSlotSaveData& mg = h.Data()->GetWeaponData(game::WeaponTypes::MachineGun);
        machineGunReady = mg.SelectedModelId == 0 && mg.IsOpen(0);
    }));
    game::Helicopter* h = PlayInto("Tutorial_02");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(machineGunReady) << "model 0 owned and selected before the load";
    GameObject* inputObject = GameObject::Find("InputSystem");
    ASSERT_NE(inputObject, nullptr) << "the scene carries the mission input canvas";
    auto* input = inputObject->GetComponent<game::InputSystem>();
    ASSERT_NE(input, nullptr);
    Transform* t = h->transform();
    Transform* model = t->Find("Model");
    EXPECT_TRUE(NearlyEqual(t->position(), Vector3(0.0f, 12.0f, 0.0f))) << "at the spawn point";
    // The screen fade blocks touches until the scene is revealed.
    for (int frame = 0; frame < 120 && game::GameSceneController::Instance()->IsChangingScene(); ++frame) Step();
    ASSERT_FALSE(game::GameSceneController::Instance()->IsChangingScene());

    // The thumb lands and pushes fully right: after the start delay the smoothing ramps up, and
    // every frame the helicopter travels the smoothed share of the tutorial speed.
    Thumb thumb;
    thumb.Down();
    Step();
    std::vector<float> rolls;
    int rampFrames = 0;
    for (int frame = 0; frame < 300; ++frame) {
        thumb.Hold({1.0f, 0.0f});
        const Vector3 before = t->position();
        Step();
        const float smoothed = input->SmoothMovement().x;
        if (smoothed < 1.0f) ++rampFrames;
        const Vector3 step = t->position() - before;
        ASSERT_NEAR(step.x, smoothed * TutorialStep, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(step.z, 0.0f, 1e-5f);
        ASSERT_FLOAT_EQ(t->position().y, 12.0f);
        rolls.push_back(Signed(model->localEulerAngles().z));
    }
    // 0.08 s of start delay, 2.2/s up to half the stick, then 6/s: about a third of a second.
    EXPECT_GE(rampFrames, 15);
    EXPECT_LE(rampFrames, 30);
    EXPECT_NEAR(game::HelicopterMovement::CurrentSpeed, TutorialStep, 1e-5f);
    EXPECT_FLOAT_EQ(game::HelicopterMovement::CurrentSpeed01, 1.0f);
    // Heading: turned to the travel; rolled into the turn while it lasted, level after it.
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_GT(rolls[20], 5.0f) << "rolled into the right turn";
    EXPECT_LE(rolls[20], 25.0f + 1e-3f);
    EXPECT_NEAR(rolls.back(), 0.0f, 0.05f) << "level once facing the travel";
    EXPECT_NEAR(Signed(model->localEulerAngles().x), 40.0f, 0.05f) << "full stick: full tilt";

    // Release: the smoothed direction decays at 1.8/s, to rest in about 0.56 s.
    thumb.Up();
    int decayFrames = 0;
    while (input->SmoothMovement() != Vector2(0.0f, 0.0f) && decayFrames < 120) {
        Step();
        ++decayFrames;
    }
    EXPECT_NEAR(decayFrames / 60.0f, 1.0f / 1.8f, 2.0f / 60.0f);
    const Vector3 rest = t->position();
    Step(30);
    EXPECT_TRUE(NearlyEqual(t->position(), rest)) << "at rest nothing moves";
    EXPECT_NEAR(Signed(model->localEulerAngles().x), 0.0f, 0.05f) << "levels out at rest";

    // The arena's east wall (face at x = 109) stops the capsule's nose at constant height.
    thumb.Down();
    for (int frame = 0; frame < 240; ++frame) {
        thumb.Hold({1.0f, 0.0f});
        Step();
    }
    EXPECT_NEAR(t->position().x, 107.0f, 0.05f);
    EXPECT_FLOAT_EQ(t->position().y, 12.0f);
    EXPECT_NEAR(t->position().z, 0.0f, 1e-3f);

    // The pause freezes it with the stick held; leaving it flies on.
    for (int frame = 0; frame < 60; ++frame) {
        thumb.Hold({-1.0f, 0.0f});
        Step();
    }
    game::PauseUI::OnEnterPauseUI.Invoke();
    const Vector3 paused = t->position();
    for (int frame = 0; frame < 60; ++frame) {
        thumb.Hold({-1.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(t->position(), paused);
    game::PauseUI::OnExitPauseUI.Invoke();
    thumb.Hold({-1.0f, 0.0f});
    Step();
    EXPECT_NEAR(t->position().x, paused.x + input->SmoothMovement().x * TutorialStep, 1e-4f);
    EXPECT_LT(t->position().x, paused.x);
    thumb.Up();

    EXPECT_EQ(loaded.size(), 1u) << "OnLoadHelicopter fired once";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

}  // namespace

namespace {

// The scene's camera rig follows the spawned helicopter from its first frame, and the main camera
// looks at it from above.
TEST_F(HelicopterTest, Tutorial02CameraFollowsTheSpawnedHelicopter) {
    game::Helicopter* h = PlayInto("Tutorial_02");
    ASSERT_NE(h, nullptr);
    GameObject* follow = GameObject::Find("CameraFollowTarget");
    GameObject* mainCamera = GameObject::Find("Main Camera");
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(mainCamera, nullptr);
    Step();
    EXPECT_TRUE(NearlyEqual(follow->transform()->position(), h->transform()->position() + Vector3(0.0f, 0.0f, 1.5f)))
        << "the helicopter plus the follow offset";
    const Vector3 camera = mainCamera->transform()->position();
    EXPECT_GT(camera.y, h->transform()->position().y + 10.0f) << "above the helicopter";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
