// Tutorial_02 on a fresh save, from the start-up scene: the spawn, a full-right stick after its
// smoothing ramp, the release, the arena wall and the pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "game/interface/PauseUI.h"
#include "tests/game/helicopter/HelicopterScene.h"

using namespace engine;
using heli::test::HelicopterTest;

namespace {

constexpr float TutorialStep = 18.0f / 60.0f;  // the tutorial speed, per frame

TEST_F(HelicopterTest, Tutorial02FliesRightAtTheTutorialSpeedUntilTheWallAndFreezesInPause) {
    bool machineGunReady = false;
    game::Helicopter::OnLoadHelicopter.Add(Delegate<game::Helicopter&>::Closure(this, [&](game::Helicopter& h) {
        game::WeaponSlotSaveData& mg = h.Data()->GetWeaponData(game::WeaponTypes::MachineGun);
        machineGunReady = mg.SelectedModelId == 0 && mg.IsOpen(0);
    }));
    game::Helicopter* h = PlayInto("Tutorial_02");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(machineGunReady) << "model 0 owned and selected before the load";
    Transform* t = h->transform();
    Transform* model = t->Find("Model");
    EXPECT_TRUE(NearlyEqual(t->position(), Vector3(0.0f, 12.0f, 0.0f))) << "at the spawn point";

    // The smoothing ramp (half a second), then the stick held fully right.
    std::vector<float> rolls;
    for (int frame = 0; frame < 300; ++frame) {
        const float x = Mathf::Min(1.0f, static_cast<float>(frame + 1) / 30.0f);
        const Vector3 before = t->position();
        Fly({x, 0.0f});
        const Vector3 step = t->position() - before;
        ASSERT_NEAR(step.x, x * TutorialStep, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(step.z, 0.0f, 1e-5f);
        ASSERT_FLOAT_EQ(t->position().y, 12.0f);
        rolls.push_back(Signed(model->localEulerAngles().z));
    }
    EXPECT_NEAR(game::HelicopterMovement::CurrentSpeed, TutorialStep, 1e-5f);
    EXPECT_FLOAT_EQ(game::HelicopterMovement::CurrentSpeed01, 1.0f);
    // Heading: a 90-degree turn at 90 degrees per second; rolled into the turn while it lasts.
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_GT(rolls[20], 5.0f) << "rolled into the right turn";
    EXPECT_LE(rolls[20], 25.0f + 1e-3f);
    EXPECT_NEAR(rolls.back(), 0.0f, 0.05f) << "level once facing the travel";
    EXPECT_NEAR(Signed(model->localEulerAngles().x), 40.0f, 0.05f) << "full stick: full tilt";

    // Release: the first frame without input keeps the last travel, and nothing moves.
    const Vector3 released = t->position();
    Fly({0.0f, 0.0f});
    EXPECT_NEAR(game::HelicopterMovement::CurrentSpeed, TutorialStep, 1e-5f);
    EXPECT_TRUE(NearlyEqual(t->position(), released));
    Fly({0.0f, 0.0f}, 30);
    EXPECT_NEAR(Signed(model->localEulerAngles().x), 0.0f, 0.05f) << "levels out at rest";

    // The arena's east wall (face at x = 109) stops the capsule's nose at constant height.
    Fly({1.0f, 0.0f}, 120);
    EXPECT_NEAR(t->position().x, 107.0f, 0.05f);
    EXPECT_FLOAT_EQ(t->position().y, 12.0f);
    EXPECT_NEAR(t->position().z, 0.0f, 1e-3f);

    // The pause freezes it with the stick held; leaving it flies on.
    Fly({-1.0f, 0.0f}, 10);
    game::PauseUI::OnEnterPauseUI.Invoke();
    const Vector3 paused = t->position();
    Fly({-1.0f, 0.0f}, 60);
    EXPECT_EQ(t->position(), paused);
    game::PauseUI::OnExitPauseUI.Invoke();
    Fly({-1.0f, 0.0f});
    EXPECT_NEAR(t->position().x, paused.x - TutorialStep, 1e-4f);

    EXPECT_EQ(loaded.size(), 1u) << "OnLoadHelicopter fired once";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

}  // namespace
