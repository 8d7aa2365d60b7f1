// Fuel: the drain by distance and by time, the difficulty coefficient, pickups, tutorial
// limits and the single empty event; the readiness score behind the coefficient.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/battle/MissionConfig.h"
#include "game/battle/MissionData.h"
#include "game/combat/fuel/FuelConsumingConfig.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/pickups/FuelPickup.h"
#include "game/combat/readiness/ReadinessConfig.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/mission/MissionScene.h"

using namespace engine;
using heli::test::MissionTest;

namespace {

// Checks fuel through its public calls and static events: a test gets a loaded tank from the
// fixture, moves the helicopter by hand, steps frames and compares the level left. The expected
// numbers rest on one rate, 0.02 units of fuel per unit flown, with a tiny fixed drain for a frame
// without movement. The normalised level is a static, so listeners and later loads share it, and a
// lambda added to a static event has to be removed before its captured locals go. The later tests
// need no scene: they check the coefficient and score formulas on configs filled in by hand.
game::MissionData Mission(float expectedScore = 0.0f, int cycle = 0) {
    auto config = MakeAsset<game::MissionConfig>();
    config->ID = "test";
    config->ExpectedScore = expectedScore;
    return game::MissionData(config, cycle);
}

// Spawns lazily: a test has to call Fuel() before Move() or before it touches _heli, and has to
// check the result for null.
class FuelTest : public MissionTest {
protected:
    // MH6 at level 0: a tank of 60; the shipped readiness of its starting kit is far above 0.
    game::HelicopterFuel* Fuel(const game::MissionData& mission = Mission()) {
        _heli = Spawn("MH6_Little_Bird", record);
        if (!_heli) return nullptr;
        _heli->DisableActivity();  // the tests move the helicopter by hand
        // Loads again with the test's own mission, so the coefficient comes from that mission's
        // expected score and cycle. It also sets the position from which the first drain is
        // measured.
        _heli->Fuel()->Load(mission, *_heli->Setting(), record);
        return _heli->Fuel();
    }
    // Changes the position only. Fuel is charged by the next Step(), so several moves before one
    // step count as one distance.
    void Move(float dx) {
        Transform* t = _heli->transform();
        t->SetPosition(t->position() + Vector3(dx, 0.0f, 0.0f));
    }

    game::HelicopterSaveData record;
    // Not owned here, and null until Fuel() has spawned the helicopter.
    game::Helicopter* _heli = nullptr;
};

// 2 units a frame at 0.1 s is 20 units per second. A tank of 60 at 0.02 per unit lasts 3000 units,
// which is 150 s or 1500 frames.
TEST_F(FuelTest, ATankOf60LastsFor150SecondsAt20UnitsPerSecond) {
    rt().SetFrameDelta(0.1);
    game::HelicopterFuel* fuel = Fuel();
    ASSERT_NE(fuel, nullptr);
    ASSERT_FLOAT_EQ(fuel->Max(), 60.0f);
    ASSERT_FLOAT_EQ(fuel->DifficultyCoefficient(), 1.0f);
    float seconds = 0.0f;
    // The cap of 2000 frames (200 s) ends the loop if the tank never runs dry; the test then fails
    // on the count instead of hanging.
    for (int frame = 0; frame < 2000 && emptyTanks == 0; ++frame) {
        Move(2.0f);
        Step();
        seconds += 0.1f;
    }
    EXPECT_EQ(emptyTanks, 1);
    // The tolerance is one and a half frames, because the empty event can fall only on a frame
    // boundary and the drain adds up rounding.
    EXPECT_NEAR(seconds, 150.0f, 0.15f);
    EXPECT_FLOAT_EQ(game::HelicopterFuel::CurrentFuel, 0.0f);
    for (int frame = 0; frame < 10; ++frame) {
        Move(2.0f);
        Step();
    }
    EXPECT_EQ(emptyTanks, 1) << "empty is announced once";
}

TEST_F(FuelTest, StandingStillDrainsTheIdleAmountAndExactlyOneThousandthCountsAsStill) {
    game::HelicopterFuel* fuel = Fuel();
    ASSERT_NE(fuel, nullptr);
    Step();  // the first frame measures from the load position
    fuel->SetFuel(1.0f);  // small numbers keep the float steps fine
    const float before = fuel->Current();
    // A move of exactly 0.001 still costs the idle amount, 0.001 / 60 or about 0.0000167. Charged
    // by distance it would cost 0.00002, and the tolerance is tight enough to tell the two apart.
    Move(0.001f);
    Step();
    EXPECT_NEAR(before - fuel->Current(), 0.001f / 60.0f, 1e-7f);
    Move(0.5f);
    // Read after the move and before the step, so the difference is the cost of one frame: 0.5 *
    // 0.02 = 0.01.
    const float moved = fuel->Current();
    Step();
    EXPECT_NEAR(moved - fuel->Current(), 0.5f * 0.02f, 1e-5f);
}

TEST_F(FuelTest, ListenersOfAChangeReadThePreviousFraction) {
    game::HelicopterFuel* fuel = Fuel();
    ASSERT_NE(fuel, nullptr);
    std::vector<float> seen;
    game::HelicopterFuel::OnFuelChanged.Add(
        Delegate<float, float>::Closure(this, [&](float, float) { seen.push_back(game::HelicopterFuel::CurrentFuel); }));
    fuel->SetFuel(30.0f);
    fuel->SetFuel(15.0f);
    game::HelicopterFuel::OnFuelChanged.RemoveTarget(this);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(game::HelicopterFuel::CurrentFuel, 0.25f);
}

TEST_F(FuelTest, PickupsRefillUpToTheTankButNotAnEmptyTank) {
    game::HelicopterFuel* fuel = Fuel();
    ASSERT_NE(fuel, nullptr);
    fuel->SetFuel(10.0f);
    // 10 + 100 is more than the tank holds, so the level stops at 60.
    game::FuelPickup::OnFuelPickup.Invoke(100.0f);
    EXPECT_FLOAT_EQ(fuel->Current(), 60.0f);
    // A negative level is clamped to 0 and counts as running empty, so the event is raised here as
    // well.
    fuel->SetFuel(-5.0f);
    EXPECT_FLOAT_EQ(fuel->Current(), 0.0f);
    EXPECT_EQ(emptyTanks, 1);
    // Once empty, the tank stays empty: a later pickup adds nothing.
    game::FuelPickup::OnFuelPickup.Invoke(10.0f);
    EXPECT_FLOAT_EQ(fuel->Current(), 0.0f);
}

// While the level of 20 is below the stage's floor of 30, nothing is drained and the measuring
// point stays where it was. Lifting the floor lets the next frame charge all 10 units at once: 20
// - 0.2 = 19.8.
TEST_F(FuelTest, ATutorialFloorPausesTheDrainAndTheNextDrainChargesTheWholeWay) {
    game::HelicopterFuel* fuel = Fuel();
    ASSERT_NE(fuel, nullptr);
    Step();
    fuel->SetFuel(20.0f);
    game::TutorialStageConfig stage;
    stage.IsConsumingFuel = true;
    stage.MinFuelStorage = 30.0f;
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    Move(10.0f);
    Step();
    EXPECT_FLOAT_EQ(fuel->Current(), 20.0f);
    stage.MinFuelStorage = 0.0f;
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    Step();
    EXPECT_NEAR(fuel->Current(), 20.0f - 10.0f * 0.02f, 1e-4f);
}

// Unlike the floor, a stage that forbids consumption lets the measuring point follow the
// helicopter. The 10 units flown meanwhile are lost to the drain, and the next frame costs only
// the idle amount. Charging them would take 0.2, far outside the tolerance.
TEST_F(FuelTest, AStageThatForbidsConsumptionNeverChargesTheDistanceFlownMeanwhile) {
    game::HelicopterFuel* fuel = Fuel();
    ASSERT_NE(fuel, nullptr);
    Step();
    game::TutorialStageConfig stage;
    stage.IsConsumingFuel = false;
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    Move(10.0f);
    Step();
    stage.IsConsumingFuel = true;
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    Step();
    EXPECT_NEAR(fuel->Current(), 60.0f - 0.001f / 60.0f, 1e-4f);
}

TEST_F(FuelTest, ATankOfSizeZeroReadsZero) {
    game::HelicopterFuel* fuel = Fuel();
    ASSERT_NE(fuel, nullptr);
    // A default setting gives a tank of 0, so the fraction would be 0 / 0 without a guard.
    game::HelicopterSetting noUpgrades;
    fuel->Load(Mission(), noUpgrades, record);
    EXPECT_FLOAT_EQ(fuel->Fuel01(), 0.0f);
    fuel->SetFuel(5.0f);
    EXPECT_FLOAT_EQ(game::HelicopterFuel::CurrentFuel, 0.0f);
    EXPECT_FALSE(std::isnan(game::HelicopterFuel::CurrentFuel));
}

TEST_F(FuelTest, RepeatCyclesAndAShortfallRaiseTheCoefficient) {
    // With an expected score of 0 there is no shortfall, so the 1.2 comes from the repeat cycle
    // alone.
    game::HelicopterFuel* fuel = Fuel(Mission(0.0f, 2));
    ASSERT_NE(fuel, nullptr);
    EXPECT_FLOAT_EQ(fuel->DifficultyCoefficient(), 1.2f);
    int percent = -1;
    game::HelicopterFuel::OnFuelDifficultyInitialized.Add(Delegate<int>::Closure(this, [&](int p) { percent = p; }));
    // No starting kit comes near a score of 1000, so the shortfall part reaches its maximum and
    // cycle 0 adds nothing: 1.3. The listener was added after the first load, so percent holds the
    // value of this one.
    fuel->Load(Mission(1000.0f, 0), *_heli->Setting(), record);
    game::HelicopterFuel::OnFuelDifficultyInitialized.RemoveTarget(this);
    EXPECT_FLOAT_EQ(fuel->DifficultyCoefficient(), 1.3f);
    EXPECT_EQ(percent, 55) << "the shipped readiness curve at 1.3";
    EXPECT_TRUE(log().Contains("Коэффициент скорости траты 1.3"));
}

// One row: the player's readiness, the mission's expected score and the coefficient that should
// result.
struct CoefficientCase {
    const char* name;
    float readiness;
    float expected;
    float coefficient;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const CoefficientCase& c, std::ostream* os) { *os << c.name; }

class Consumption : public ::testing::TestWithParam<CoefficientCase> {};

// With a straight curve the coefficient is 1 + 0.3 * the part of the critical shortfall reached.
// At an expected 5, a readiness of 4.9 is 0.1 short of a critical 0.2: 1 + 0.3 * 0.5 = 1.15. The
// tolerance allows for the rounding of 5 - 4.9, which the division enlarges.
TEST_P(Consumption, TheShortfallFollowsTheCurveUpToTheMaximum) {
    game::FuelConsumingConfig config;
    config.ConsumptionSpeedCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(config.GetConsumptionCoefficient(GetParam().readiness, GetParam().expected), GetParam().coefficient, 1e-5f);
}

// The row names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shortfalls, Consumption,
                         ::testing::Values(CoefficientCase{"Equal", 5.0f, 5.0f, 1.0f},
                                           CoefficientCase{"Above", 6.0f, 5.0f, 1.0f},
                                           CoefficientCase{"HalfwayToCritical", 4.9f, 5.0f, 1.15f},
                                           CoefficientCase{"AtCritical", 4.8f, 5.0f, 1.3f},
                                           CoefficientCase{"BeyondCritical", 1.0f, 5.0f, 1.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Readiness, TheScoreSumsModelAndLevelPointsOfTheFourItems) {
    game::ReadinessConfig config;
    config.HelicopterModelScore = 10.0f;
    config.HelicopterLevelScore = 1.0f;
    config.MachineGunModelScore = 4.0f;
    config.MachineGunLevelScore = 0.5f;
    config.RocketModelScore = 3.0f;
    config.AutoAimRocketModelScore = 2.0f;
    // Model points are 10 * 2 for this type, plus 3 levels at 1 point each: 23.
    EXPECT_FLOAT_EQ(config.GetHelicopterScore(game::HelicopterTypes::UH_1B_Huey, 3), 23.0f);
    EXPECT_FLOAT_EQ(config.GetMachineGunScore(-1, 0), 0.0f) << "no selected model earns no model points";
    // The gun at index 1 counts as the second model: 4 * 2, plus 2 levels * 0.5. The rocket at
    // index 0 earns 3 * 1, and the auto-aim rocket at -1 earns nothing, so the total is 35.
    EXPECT_FLOAT_EQ(config.GetReadinessScore(game::HelicopterTypes::UH_1B_Huey, 3, 1, 2, 0, 0, -1, 0),
                    23.0f + 4.0f * 2.0f + 1.0f + 3.0f);
}

TEST(Readiness, ThePercentIsTheCurveTruncatedAndZeroWhenTheCurveGivesNoNumber) {
    game::ReadinessConfig config;
    // A flat curve at 57.9 tells truncation (57) from rounding (58).
    config.ReadinessCurve = AnimationCurve::Linear(1.0f, 57.9f, 2.0f, 57.9f);
    EXPECT_EQ(config.GetReadinessScore(1.15f), 57);
    config.ReadinessCurve = AnimationCurve::Constant(0.0f, 2.0f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(config.GetReadinessScore(1.0f), 0);
    config.ReadinessCurve = AnimationCurve::Constant(0.0f, 2.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(config.GetReadinessScore(1.0f), 0);
    // Converting a float outside the int range is undefined in C++, so the value has to be limited
    // before the cast.
    config.ReadinessCurve = AnimationCurve::Constant(0.0f, 2.0f, 1e12f);
    // The bound is loose because a float cannot hold the largest int exactly.
    EXPECT_GT(config.GetReadinessScore(1.0f), 2000000000) << "held at the end of the int range";
}

}  // namespace
