// The movement input source: dead zone, start delay, rescale and smoothing, frame by frame.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/battle/MissionController.h"
#include "game/combat/input/InputSystem.h"
#include "game/combat/input/InputSystemSetting.h"
#include "game/combat/input/Joystick.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/combat/movement/HelicopterMovementSettings.h"
#include "tests/support/EngineTest.h"

using engine::Vector2;

namespace {

// Hands the input source its settings asset as a scene file would.
class SettingsSetter final : public engine::FieldVisitor {
public:
    explicit SettingsSetter(engine::AssetRef<game::InputSystemSetting> s) : _s(std::move(s)) {}
    void VisitAssetRef(const engine::FieldKey& k, engine::AssetRefAccess& r) override {
        // Nothing here reports a miss: if no field is called "_settings", the component keeps its
        // own value and the trouble shows up only in the tests that change `settings`.
        if (k.name == "_settings") r.Set(_s.Shared());
    }

private:
    engine::AssetRef<game::InputSystemSetting> _s;
};

class InputSource : public heli::test::EngineTest {
protected:
    InputSource() {
        rt().SetFrameDelta(1.0 / 64.0);  // exact in binary, so steps add up exactly
        settings = engine::MakeAsset<game::InputSystemSetting>();
        // The four speeds differ from each other, so the distance covered in one frame tells which
        // of them was applied.
        movement.AccelerationSpeed = 2.0f;
        movement.DecelerationSpeed = 1.0f;
        movement.FollowSpeed = 8.0f;
        movement.TurnSpeed = 4.0f;
        movement.AccelerationThreshold = 0.5f;
        input = engine::GameObject::Create("Input")->AddComponent<game::InputSystem>();
        // The settings go in before the first frame runs, and the tests keep the same asset in
        // `settings`, so a change such as StartMoveDelay = 0 reaches the component without another
        // visit.
        SettingsSetter set(settings);
        input->Fields(set);
        Step();  // a first frame, so the frame delta is 1/64
    }

    // Raised through the static load event. A test that changes `movement` and wants the new rates
    // calls this after the change.
    void Load() { game::HelicopterMovement::OnLoadHelicopter.Invoke(movement); }
    // One frame in which the stick reports `raw` once.
    void Hold(Vector2 raw, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The report comes before the frame, so that frame's smoothing already works with it.
            // Each pass adds one frame delta to the hold timer, while a bare Step adds none.
            game::Joystick::OnUpdateDirection.Invoke(raw);
            Step();
        }
    }

    // Must match the frame delta set in the constructor, because the expected values below are
    // computed from it.
    static constexpr float Dt = 1.0f / 64.0f;
    engine::AssetRef<game::InputSystemSetting> settings;
    game::HelicopterMovementSettings movement;
    game::InputSystem* input = nullptr;
};

struct DeadZoneRow {
    const char* name;
    Vector2 raw;
    Vector2 control;
    bool active;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const DeadZoneRow& c, std::ostream* os) { *os << c.name; }

class InputDeadZone : public InputSource, public ::testing::WithParamInterface<DeadZoneRow> {};

// The dead zone works on the length of the vector, not on each axis. {0, -0.54} becomes -(0.54 -
// 0.08) / 0.92 = -0.5, while {0.6, 0.8} has length 1 and comes back unchanged; taken per axis, its
// x would shrink to about 0.57.
TEST_P(InputDeadZone, RescalesWhatLiesBeyondTheDeadZone) {
    const DeadZoneRow& row = GetParam();
    // With no delay the first call already gets through, so a zero result can come only from the
    // dead zone.
    settings->StartMoveDelay = 0.0f;
    input->ProcessInput(row.raw);
    EXPECT_NEAR(input->ControlMovement().x, row.control.x, 1e-6f);
    EXPECT_NEAR(input->ControlMovement().y, row.control.y, 1e-6f);
    EXPECT_EQ(input->IsJoystickActive(), row.active);
}

// DeadZone 0.08: m -> (m - 0.08) / 0.92.
INSTANTIATE_TEST_SUITE_P(Table, InputDeadZone,
                         ::testing::Values(DeadZoneRow{"Inside", {0.05f, 0}, {0, 0}, false},
                                           DeadZoneRow{"JustAtTheDeadZoneRescalesToZero", {0.08f, 0}, {0, 0}, false},
                                           DeadZoneRow{"Halfway", {0, -0.54f}, {0, -0.5f}, true},
                                           DeadZoneRow{"Full", {0.6f, 0.8f}, {0.6f, 0.8f}, true},
                                           DeadZoneRow{"BeyondFullIsNormalised", {0, 3}, {0, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A length of exactly 0.08 rescales to zero movement, yet the hold timer treats it as outside the
// dead zone and gains one Dt. At 0.05 the stick is inside, and the timer goes back to 0 rather
// than just standing still.
TEST_F(InputSource, TheDeadZoneEdgeStillCountsTowardTheStartDelay) {
    input->ProcessInput({0.08f, 0.0f});
    EXPECT_FLOAT_EQ(input->MoveHoldTimer(), Dt);
    input->ProcessInput({0.05f, 0.0f});
    EXPECT_EQ(input->MoveHoldTimer(), 0.0f);
}

TEST_F(InputSource, TheHelicopterWaitsUntilDragEventsHaveAddedUpTheStartDelay) {
    Load();
    settings->StartMoveDelay = 0.08f;  // 5.12 frames of 1/64 s
    Hold({1, 0});                      // the finger lands and rests: one event
    // Thirty frames last about 0.47 s, far beyond the delay. The direction stays zero because the
    // timer grows with stick reports and not with passing frames.
    Step(30);
    EXPECT_EQ(input->ControlMovement(), Vector2(0, 0));
    EXPECT_EQ(input->SmoothMovement(), Vector2(0, 0));
    Hold({1, 0}, 4);  // 5 events: 0.078 s
    EXPECT_EQ(input->ControlMovement(), Vector2(0, 0));
    Hold({1, 0});  // 6 events: 0.094 s
    EXPECT_EQ(input->ControlMovement(), Vector2(1, 0));
    // A dip into the dead zone starts the wait again.
    Hold({0.01f, 0});
    // One report after the dip is worth 1/64 s. Had the timer kept its earlier 6/64 s, this report
    // would have moved the helicopter at once.
    Hold({1, 0});
    EXPECT_EQ(input->ControlMovement(), Vector2(0, 0));
}

// The control direction follows the stick even before a helicopter is loaded; the smoothed one
// needs the speeds that arrive with the load event. The ten frames before Load leave nothing
// behind, so the first frame after it starts from rest and covers 2 / 64 = 0.03125.
TEST_F(InputSource, NothingIsSmoothedBeforeTheHelicopterLoads) {
    settings->StartMoveDelay = 0.0f;
    Hold({1, 0}, 10);
    EXPECT_EQ(input->ControlMovement(), Vector2(1, 0));
    EXPECT_EQ(input->SmoothMovement(), Vector2(0, 0));
    EXPECT_FALSE(input->IsInitialized());
    Load();
    Hold({1, 0});
    EXPECT_EQ(input->SmoothMovement(), Vector2(2 * Dt, 0));  // acceleration from rest
}

struct RateRow {
    const char* name;
    Vector2 smoothedBefore;  // reached first by following the stick
    Vector2 stick;
    float rate;  // expected per second
    bool turning;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const RateRow& c, std::ostream* os) { *os << c.name; }

class InputSmoothing : public InputSource, public ::testing::WithParamInterface<RateRow> {};

// The case is chosen by comparing the smoothed direction with the stick. {-0.31, 0.95} against +x
// gives a dot of about -0.31, below the enter dot of -0.3, so it turns at 4; {-0.29, 0.957} gives
// -0.29 and follows at 8. A raw 0.3 smooths to about 0.24, under the threshold of 0.5, so it still
// accelerates at 2.
TEST_P(InputSmoothing, PicksTheRateFromTheDirections) {
    const RateRow& row = GetParam();
    settings->StartMoveDelay = 0.0f;
    // At 1000 per second one frame can cover 15.6, more than any distance between two stick
    // positions, so the three frames below are enough to arrive.
    movement.FollowSpeed = 1000.0f;  // reach the starting direction quickly
    movement.AccelerationSpeed = 1000.0f;
    Load();
    Hold(row.smoothedBefore, 3);
    // The measurement is worthless unless the smoothed direction has really arrived, hence an
    // assertion that ends the test.
    ASSERT_EQ(input->SmoothMovement(), input->ControlMovement());
    movement.FollowSpeed = 8.0f;
    movement.AccelerationSpeed = 2.0f;
    Load();
    const Vector2 before = input->SmoothMovement();
    Hold(row.stick);
    // In each row the target lies farther away than one frame's step (at most 8 / 64 = 0.125), so
    // the step is not cut short and its length is the rate times Dt.
    const float moved = engine::Distance(before, input->SmoothMovement());
    EXPECT_NEAR(moved, row.rate * Dt, 1e-5f);
    EXPECT_EQ(input->IsTurning(), row.turning);
}

// Acceleration 2, deceleration 1, follow 8, turn 4, threshold 0.5; enter dot -0.3, exit 0.2.
// Raw stick values rescale through the 0.08 dead zone: 1 -> 1.
INSTANTIATE_TEST_SUITE_P(
    Table, InputSmoothing,
    ::testing::Values(RateRow{"FromRestAccelerates", {0, 0}, {1, 0}, 2.0f, false},
                      RateRow{"ReleasedDecelerates", {1, 0}, {0, 0}, 1.0f, false},
                      RateRow{"SmallSmoothedAgainstAFullStickAccelerates", {0.3f, 0}, {1, 0}, 2.0f, false},
                      RateRow{"ASideStepFollows", {1, 0}, {0, 1}, 8.0f, false},
                      RateRow{"AReversalTurns", {1, 0}, {-1, 0}, 4.0f, true},
                      RateRow{"BarelyPastTheEnterDotTurns", {1, 0}, {-0.31f, 0.95f}, 4.0f, true},
                      RateRow{"JustShortOfTheEnterDotFollows", {1, 0}, {-0.29f, 0.957f}, 8.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputSource, ATurnLastsUntilTheDirectionsAgreeAgain) {
    settings->StartMoveDelay = 0.0f;
    // The high acceleration serves twice: it reaches +x at the start, and it carries the direction
    // from zero to the other side in a single frame at the end of the turn.
    movement.AccelerationSpeed = 1000.0f;
    Load();
    Hold({1, 0}, 2);
    ASSERT_EQ(input->SmoothMovement(), Vector2(1, 0));
    // Reversed: the smoothed direction walks straight back through zero at TurnSpeed.
    Hold({-1, 0});
    EXPECT_TRUE(input->IsTurning());
    // Starts at 1 because the reversing frame above already belongs to the turn.
    int frames = 1;
    // The upper bound makes a turn that never ends fail the test instead of hanging it.
    while (input->IsTurning() && frames < 1000) {
        Hold({-1, 0});
        ++frames;
    }
    EXPECT_FALSE(input->IsTurning());
    // 16 frames at 4/s reach zero; from zero the next frame accelerates onto the stick's side,
    // and the frame after that finds the directions agreeing.
    EXPECT_EQ(frames, 18);
}

// Entering and leaving a turn use different limits, -0.3 and 0.2, so a stick wavering near one of
// them does not switch the turn on and off. After one turning frame the smoothed direction is
// still on +x, at 1 - 4/64, and {0.5, 0.8} has length 0.94, which gives the dot of 0.53, above
// 0.2.
TEST_F(InputSource, TheTurnEndsOnceTheDotPassesTheExitDot) {
    settings->StartMoveDelay = 0.0f;
    movement.AccelerationSpeed = 1000.0f;
    Load();
    Hold({1, 0}, 2);
    Hold({-1, 0});
    ASSERT_TRUE(input->IsTurning());
    Hold({0.5f, 0.8f});  // dot ~0.53 with the smoothed (+x) direction
    EXPECT_FALSE(input->IsTurning());
}

TEST_F(InputSource, WithTurnSpeedZeroAReversalFreezesTheDirectionUntilRelease) {
    settings->StartMoveDelay = 0.0f;
    movement.AccelerationSpeed = 1000.0f;
    movement.TurnSpeed = 0.0f;
    Load();
    Hold({1, 0}, 2);
    ASSERT_EQ(input->SmoothMovement(), Vector2(1, 0));
    // With a turn step of 0 the smoothed direction stays at +x, so its dot with the stick stays at
    // -1 and never reaches the exit dot. Holding longer changes nothing.
    Hold({-1, 0}, 120);
    EXPECT_EQ(input->SmoothMovement(), Vector2(1, 0));
    EXPECT_TRUE(input->IsTurning());
    Hold({0, 0});  // released: deceleration
    // Letting go uses the deceleration speed of 1 even though the turn had not ended, so the first
    // frame takes off 1/64.
    EXPECT_FLOAT_EQ(input->SmoothMovement().x, 1.0f - Dt);
}

TEST_F(InputSource, TheMissionsEndStopsTheInputForGood) {
    for (const bool won : {true, false}) {
        settings->StartMoveDelay = 0.0f;
        Load();
        Hold({1, 0}, 10);
        // The direction has to be moving first, or the zeros checked below would prove nothing.
        ASSERT_NE(input->SmoothMovement(), Vector2(0, 0));
        if (won) game::MissionController::OnMissionCompleted.Invoke();
        else game::MissionController::OnMissionFailed.Invoke(game::LoseReasonTypes::EmptyFuel);
        EXPECT_TRUE(input->IsPaused());
        // The end of a mission also clears the three directions, whereas a plain Pause keeps the
        // smoothed one, as PauseHoldsTheSmoothedDirection shows.
        EXPECT_EQ(input->SmoothMovement(), Vector2(0, 0));
        EXPECT_EQ(input->ControlMovement(), Vector2(0, 0));
        EXPECT_EQ(input->JoystickDirection(), Vector2(0, 0));
        Hold({0, 0}, 5);
        EXPECT_EQ(input->SmoothMovement(), Vector2(0, 0));
        // Both rounds use the same component, so the pause is lifted before the second ending is
        // tried.
        input->Continue();
    }
}

TEST_F(InputSource, PauseHoldsTheSmoothedDirection) {
    settings->StartMoveDelay = 0.0f;
    Load();
    // Four frames at 2 / 64 reach 0.125, well short of the full stick, which leaves room for the
    // growth checked after Continue.
    Hold({1, 0}, 4);
    const Vector2 held = input->SmoothMovement();
    input->Pause();
    Hold({1, 0}, 10);
    EXPECT_EQ(input->SmoothMovement(), held);
    input->Continue();
    Hold({1, 0});
    EXPECT_GT(input->SmoothMovement().x, held.x);
}

TEST_F(InputSource, AStoppedListenerHearsNothing) {
    // Without a delay, the zero below can come only from the component being disabled.
    settings->StartMoveDelay = 0.0f;
    input->SetEnabled(false);
    Hold({1, 0});
    EXPECT_EQ(input->ControlMovement(), Vector2(0, 0));
}

}  // namespace
