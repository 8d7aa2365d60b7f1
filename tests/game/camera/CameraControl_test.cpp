// The camera's height and lens while the stick is held, and impact shakes on the rig's noise.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "game/combat/camera/CameraShakeEvents.h"
#include "game/interface/PauseUI.h"
#include "tests/game/camera/CameraScene.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using game::CameraShakeEvents;
using heli::test::ExpectNear;

namespace {

constexpr float kTol = 1e-4f;

class ControlTest : public heli::test::CameraScene {
protected:
    // These values are written to the shared settings asset before a test calls Build. At full
    // stick the height factor rises from 1 to 1 + 0.5 = 1.5 and the lens opens from 50 to 60
    // degrees. The Up speeds apply while the stick is held, the Down speeds after release.
    ControlTest() {
        follow->FOVRange = Vector2(50.0f, 60.0f);
        follow->MaxHeightOffset = 0.5f;
        follow->ChangeHeightOffsetSpeedUp = 6.0f;
        follow->ChangeHeightOffsetSpeedDown = 3.0f;
        follow->ChangeFOVOffsetSpeedUp = 4.0f;
        follow->ChangeFOVOffsetSpeedDown = 2.0f;
    }
};

TEST_F(ControlTest, RaisesAndWidensWhileTheStickIsHeldThenEasesBack) {
    Build();
    LoadHelicopter();
    HoldStick(Vector2(0.0f, 1.0f));
    float height = 1.0f, fov = 50.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // The expected value repeats the easing by hand: each frame closes 6 / 60 = 0.1 of the
        // remaining gap, so height runs 1, 1.05, 1.095 and so on. After 60 frames the gap is 0.5 *
        // 0.9^60, about 0.001, which is why the later bound of 1.49 holds.
        height = Mathf::Lerp(height, 1.5f, 6.0f * kDt);
        fov = Mathf::Lerp(fov, 60.0f, 4.0f * kDt);
        ASSERT_NEAR(control->HeightOffset(), height, kTol) << "frame " << frame;
        ASSERT_NEAR(vcam->fieldOfView(), fov, 1e-3f) << "frame " << frame;
        // The height factor scales the whole rig offset, not just its y: at 1.5 the offset (0, 20,
        // -10) becomes (0, 30, -15), so the viewing angle is kept.
        ExpectNear(vcam->followOffset(), rigOffset * height, 1e-3f);
        ASSERT_NEAR(mainCamera->fieldOfView(), fov, 1e-3f);
    }
    EXPECT_GT(height, 1.49f);

    ReleaseStick();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // Release uses the slower speeds: 3 / 60 = 0.05 of the gap per frame leaves 0.5 * 0.95^60,
        // about 0.023, after 60 frames, so height ends near 1.023.
        height = Mathf::Lerp(height, 1.0f, 3.0f * kDt);
        fov = Mathf::Lerp(fov, 50.0f, 2.0f * kDt);
        ASSERT_NEAR(control->HeightOffset(), height, kTol) << "frame " << frame;
        ASSERT_NEAR(vcam->fieldOfView(), fov, 1e-3f) << "frame " << frame;
    }
    EXPECT_LT(height, 1.1f);
}

TEST_F(ControlTest, HalfStickSettlesHalfway) {
    Build();
    LoadHelicopter();
    // The stick's length counts, not its direction: (-0.3, 0.4) has length 0.5, so the goals are 1
    // + 0.5 * 0.5 = 1.25 for height and 50 + 0.5 * 10 = 55 for the lens.
    HoldStick(Vector2(-0.3f, 0.4f));
    Step(600);
    EXPECT_NEAR(control->HeightOffset(), 1.25f, 1e-3f);
    EXPECT_NEAR(vcam->fieldOfView(), 55.0f, 1e-2f);
}

TEST_F(ControlTest, NothingMovesBeforeTheHelicopterLoads) {
    Build();
    // A held stick alone must not move the camera. The load events have not been raised, so lens
    // and offset must still be the values Build gave the virtual camera.
    HoldStick(Vector2(1.0f, 0.0f));
    Step(30);
    EXPECT_FALSE(control->IsInitialized());
    EXPECT_FLOAT_EQ(vcam->fieldOfView(), 50.0f);
    ExpectNear(vcam->followOffset(), rigOffset, kTol);
}

TEST_F(ControlTest, TheHelicopterSizeScalesTheRigOffset) {
    // Set before LoadHelicopter, which hands the movement settings to the camera. With no stick
    // held the height factor stays 1, so the size alone doubles (0, 20, -10) to (0, 40, -20).
    movement.SizeCoefficient = 2.0f;
    Build();
    LoadHelicopter();
    Step();
    ExpectNear(vcam->followOffset(), rigOffset * 2.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Impact shakes

struct ImpactCase {
    const char* name;
    float force;
    float factor;
    float duration, amplitude, frequency, fadeOut;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ImpactCase& c, std::ostream* os) { *os << c.name; }

class ImpactShake : public ControlTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactShake, FollowsTheTable) {
    Build();
    const ImpactCase& c = GetParam();
    // No helicopter is loaded here, so impacts have to work without one. The shake is also queued
    // during the call, which lets the checks below read it before a frame has advanced its time.
    CameraShakeEvents::ShakeFromImpact(c.force, c.factor);
    ASSERT_EQ(control->ActiveShakes().size(), 1u);
    const game::CameraShakeInstance& s = control->ActiveShakes()[0];
    // Force is clamped to the table's range and then interpolates each value. Force 25 gives t =
    // 0.25: duration 0.12 + 0.25 * 0.48 = 0.24, amplitude 0.1 + 0.25 * 3.9 = 1.075. The factor,
    // capped at 1, scales the amplitude alone, so 4 at factor 0.5 becomes 2.
    EXPECT_NEAR(s.duration, c.duration, kTol);
    EXPECT_NEAR(s.amplitude, c.amplitude, kTol);
    EXPECT_NEAR(s.Frequency, c.frequency, kTol);
    EXPECT_NEAR(s.fadeOut, c.fadeOut, kTol);
    EXPECT_FLOAT_EQ(s.time, 0.0f);
}

// Default table: force 0..100, amplitude 0.1..4, frequency 1.5..5.5, duration 0.12..0.6,
// fade-out 0.2..0.45.
INSTANTIATE_TEST_SUITE_P(
    Camera, ImpactShake,
    ::testing::Values(ImpactCase{"Force150IsTheMaximum", 150.0f, 1.0f, 0.6f, 4.0f, 5.5f, 0.45f},
                      ImpactCase{"Force100IsTheMaximum", 100.0f, 1.0f, 0.6f, 4.0f, 5.5f, 0.45f},
                      ImpactCase{"Force50IsHalfway", 50.0f, 1.0f, 0.36f, 2.05f, 3.5f, 0.325f},
                      ImpactCase{"HalfDistanceHalvesTheAmplitudeOnly", 150.0f, 0.5f, 0.6f, 2.0f, 5.5f, 0.45f},
                      ImpactCase{"FactorAboveOneCountsAsOne", 25.0f, 2.0f, 0.24f, 1.075f, 2.5f, 0.2625f},
                      ImpactCase{"NegativeForceIsTheMinimum", -10.0f, 1.0f, 0.12f, 0.1f, 1.5f, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, ZeroForceZeroFactorOrNoTableShakeNothing) {
    Build();
    // Exactly zero force means no shake at all, unlike a negative force, which the table cases
    // above expect to give the minimum shake.
    CameraShakeEvents::ShakeFromImpact(0.0f, 1.0f);
    CameraShakeEvents::ShakeFromImpact(100.0f, 0.0f);
    EXPECT_TRUE(control->ActiveShakes().empty());
    control->SetSettings(nullptr);
    CameraShakeEvents::ShakeFromImpact(100.0f, 1.0f);
    EXPECT_TRUE(control->ActiveShakes().empty());
}

TEST_F(ControlTest, ATableWithoutMaximumForceGivesFullFiniteShakes) {
    // A maximum of 0 leaves no range to interpolate over. Positive force must then count as the
    // maximum and negative force as the minimum, without an infinity or NaN reaching the noise.
    shakeSettings->ImpactShakeConfig.maxImpactForce = 0.0f;
    Build();
    CameraShakeEvents::ShakeFromImpact(5.0f, 1.0f);
    CameraShakeEvents::ShakeFromImpact(-5.0f, 1.0f);
    ASSERT_EQ(control->ActiveShakes().size(), 2u);
    EXPECT_FLOAT_EQ(control->ActiveShakes()[0].amplitude, 4.0f);
    EXPECT_FLOAT_EQ(control->ActiveShakes()[1].amplitude, 0.1f);
    Step();
    EXPECT_TRUE(std::isfinite(vcam->amplitudeGain()));
    // One frame in, both shakes are still in their hold phase, so their amplitudes add unfaded:
    // 4.0 + 0.1 = 4.1 on top of the base.
    EXPECT_NEAR(vcam->amplitudeGain(), baseAmplitude + 4.1f, kTol);
}

// The expected strength of a shake over its life: 1 during the hold part, then a straight line to
// 0. fadeOut is a fraction of the duration, not seconds. With duration 1 and fadeOut 0.5, time
// 0.75 gives 1 - 0.25 / 0.5 = 0.5. fadeOut is a divisor, so it must be above 0 once time passes
// the hold part.
float Envelope(float time, float duration, float fadeOut) {
    const float p = time / duration;
    if (p <= 1.0f - fadeOut) return 1.0f;
    return 1.0f - Mathf::Clamp01((p - (1.0f - fadeOut)) / fadeOut);
}

TEST_F(ControlTest, AShakeHoldsThenFadesOnTheNoiseFrameByFrame) {
    Build();
    control->Shake(1.0f, 2.0f, 3.0f, 0.5f);
    float time = 0.0f;
    int frames = 0;
    // Stops one frame short of the end. The small margin keeps rounding in the summed frame times
    // from deciding whether the last frame still belongs to the shake.
    while (time + kDt < 1.0f - 1e-4f) {
        Step();
        ++frames;
        time += kDt;
        ASSERT_NEAR(vcam->amplitudeGain(), baseAmplitude + 2.0f * Envelope(time, 1.0f, 0.5f), 1e-3f) << "frame " << frames;
        // Frequency does not fade with the amplitude; it stays at 3 until the shake is removed.
        ASSERT_FLOAT_EQ(vcam->frequencyGain(), 3.0f);
    }
    EXPECT_GT(frames, 55);
    Step(2);
    EXPECT_TRUE(control->ActiveShakes().empty());
    EXPECT_FLOAT_EQ(vcam->amplitudeGain(), baseAmplitude);
    EXPECT_FLOAT_EQ(vcam->frequencyGain(), baseFrequency);
}

TEST_F(ControlTest, SeveralShakesAddAmplitudesAndTakeTheLargestFrequency) {
    Build();
    control->Shake(1.0f, 2.0f, 3.0f, 0.0f);
    control->Shake(0.5f, 1.0f, 6.0f, 0.0f);
    control->Shake(1.0f, 0.5f, 0.5f, 0.0f);
    Step();
    EXPECT_NEAR(vcam->amplitudeGain(), baseAmplitude + 3.5f, kTol);
    EXPECT_FLOAT_EQ(vcam->frequencyGain(), 6.0f);
    // In total 32 frames, about 0.53 s, have passed, beyond the 0.5 s shake. What remains is 2 +
    // 0.5 = 2.5 in amplitude, and the largest frequency falls from 6 to 3.
    Step(31);  // the short one is over
    EXPECT_EQ(control->ActiveShakes().size(), 2u);
    EXPECT_NEAR(vcam->amplitudeGain(), baseAmplitude + 2.5f, kTol);
    EXPECT_FLOAT_EQ(vcam->frequencyGain(), 3.0f);
}

TEST_F(ControlTest, AShakeBelowTheBaseFrequencyKeepsTheBase) {
    // Changed before Build, which copies it to the virtual camera. The base takes part in the
    // maximum, so a shake of 0.5 cannot slow noise that already runs at 2.
    baseFrequency = 2.0f;
    Build();
    control->Shake(1.0f, 1.0f, 0.5f, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(vcam->frequencyGain(), 2.0f);
}

TEST_F(ControlTest, ZeroLengthAndZeroFadeShakesStayFinite) {
    Build();
    // A zero duration would make the progress a division by zero. The shake is still queued, as
    // index 1 for the next one shows, but the first frame drops it without adding its amplitude of
    // 3.
    control->Shake(0.0f, 3.0f, 4.0f, 0.0f);
    control->Shake(0.1f, 1.0f, 4.0f, -2.0f);  // fade-out clamped to 0
    EXPECT_FLOAT_EQ(control->ActiveShakes()[1].fadeOut, 0.0f);
    Step();
    EXPECT_EQ(control->ActiveShakes().size(), 1u);
    EXPECT_NEAR(vcam->amplitudeGain(), baseAmplitude + 1.0f, kTol);
    Step(10);
    EXPECT_TRUE(control->ActiveShakes().empty());
    EXPECT_FLOAT_EQ(vcam->amplitudeGain(), baseAmplitude);
}

TEST_F(ControlTest, PauseRestoresTheNoiseAndFreezesShakesUntilItEnds) {
    Build();
    control->Shake(1.0f, 2.0f, 3.0f, 0.5f);
    Step(6);
    const float timeAtPause = control->ActiveShakes()[0].time;
    game::PauseUI::OnEnterPauseUI.Invoke();
    EXPECT_TRUE(control->IsPauseActive());
    EXPECT_FLOAT_EQ(vcam->amplitudeGain(), baseAmplitude);
    EXPECT_FLOAT_EQ(vcam->frequencyGain(), baseFrequency);
    // Two seconds of frames, twice the shake's length, so a shake that kept counting during the
    // pause would be gone by now.
    Step(120);
    ASSERT_EQ(control->ActiveShakes().size(), 1u);
    EXPECT_FLOAT_EQ(control->ActiveShakes()[0].time, timeAtPause);
    EXPECT_FLOAT_EQ(vcam->amplitudeGain(), baseAmplitude);

    game::PauseUI::OnExitPauseUI.Invoke();
    Step();
    // The shake resumes from its stored time: 7 unpaused frames are about 0.12 s, well inside the
    // 0.5 s hold, so the full amplitude of 2 is back.
    EXPECT_NEAR(vcam->amplitudeGain(), baseAmplitude + 2.0f, kTol);
    Step(60);
    EXPECT_TRUE(control->ActiveShakes().empty());
}

TEST_F(ControlTest, StopAllShakesRestoresNoiseAndOffset) {
    Build();
    LoadHelicopter();
    HoldStick(Vector2(1.0f, 0.0f));
    control->Shake(1.0f, 2.0f, 3.0f, 0.5f);
    Step(10);
    // Makes sure the stick has really raised the camera, so that the reset checked below has
    // something to undo.
    ASSERT_GT(vcam->followOffset().y, rigOffset.y);
    control->StopAllShakes();
    EXPECT_TRUE(control->ActiveShakes().empty());
    EXPECT_FLOAT_EQ(vcam->amplitudeGain(), baseAmplitude);
    EXPECT_FLOAT_EQ(vcam->frequencyGain(), baseFrequency);
    // The offset is back without a frame in between: StopAllShakes writes the rig's original
    // offset itself instead of leaving it to the easing.
    ExpectNear(vcam->followOffset(), rigOffset, kTol);
}

TEST_F(ControlTest, ADisabledCameraControlHearsNoImpacts) {
    Build();
    // Disabled after Build, so this covers a control that was already running when it stopped
    // listening.
    control->SetEnabled(false);
    CameraShakeEvents::ShakeFromImpact(100.0f, 1.0f);
    EXPECT_TRUE(control->ActiveShakes().empty());
}

}  // namespace
