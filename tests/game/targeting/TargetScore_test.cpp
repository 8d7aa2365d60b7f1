// The score of one candidate and the weight normalisation, on plain targets.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/combat/damage/IAimTarget.h"
#include "game/combat/damage/ITargetThreatInfo.h"
#include "game/combat/damage/PointAimTarget.h"
#include "game/combat/targeting/TargetScoreCalculator.h"
#include "game/combat/targeting/TargetScoreWeightsSettings.h"

using namespace engine;
using game::TargetScoreCalculator;
using game::TargetScoreContext;
using game::TargetScoreWeightsSettings;

namespace {

// A target with fixed answers that carries both interfaces, so scoring can read its threat values
// as well as its place. Its Transform() is null, which means the score has to come from
// WorldPosition().
class ThreatPoint final : public game::IAimTarget, public game::ITargetThreatInfo {
public:
    ThreatPoint(Vector3 p, float health, float danger, float dps, int choice)
        : _p(p), _health(health), _danger(danger), _dps(dps), _choice(choice) {}
    engine::Transform* Transform() const override { return nullptr; }
    Vector3 WorldPosition() const override { return _p; }
    bool IsAlive() const override { return true; }
    bool IsWorldObject() const override { return true; }
    float CurrentHealth01() const override { return _health; }
    float DangerLevel01() const override { return _danger; }
    float DPS01() const override { return _dps; }
    // The number works the other way round from its name: 0 means picked and 1 means not picked.
    // In the cases below a pick in range turns the score into 0, and the lowest score is the best.
    int IsChoosenByPlayer() const override { return _choice; }

private:
    Vector3 _p;
    float _health, _danger, _dps;
    int _choice;
};

// The default weapon range of 50 exceeds the scan radius of 35, so the range penalty stays out of
// a case unless it asks for a shorter range. The helicopter flies at height 10 to show that height
// has no part in the score.
TargetScoreContext Context(float scan = 35.0f, float angle = 30.0f, float weapon = 50.0f) {
    TargetScoreContext c;
    c.HelicopterPosition = Vector3(0.0f, 10.0f, 0.0f);
    c.HelicopterForward = Vector3(0.0f, 0.0f, 1.0f);
    c.MaxAimAngle = angle;
    c.MaxScanDistance = scan;
    c.CurrentWeaponDistance = weapon;
    return c;
}

struct ScoreCase {
    const char* name;
    Vector3 position;
    float health, danger, dps;
    int choice;
    TargetScoreContext context;
    float expected;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

// Fixes the weights so the expected numbers don't hang on the settings' defaults. Angle and
// distance sum to 1, as do health, danger and DPS. With an influence of -0.5, full threat halves
// the score.
void SetWeights(TargetScoreWeightsSettings& w) {
    w.AngleWeight = 0.3f;
    w.DistanceWeight = 0.7f;
    w.HealthWeight = 0.2f;
    w.DangerWeight = 0.5f;
    w.DPSWeight = 0.3f;
    w.StateInfluence = -0.5f;
}

class ScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// The base is 0.3 x angle share + 0.7 x distance share, with the angle share capped at 1: a target
// at 90 degrees against a limit of 30 adds 0.3, not 0.9. The threat factor multiplies that base, a
// pick in range zeroes it, and being out of weapon range adds 1 at the end. That is why a picked
// target out of range scores 1.0 and an unpicked one 1.35.
TEST_P(ScoreTest, Score) {
    const ScoreCase& c = GetParam();
    TargetScoreWeightsSettings w;
    SetWeights(w);
    ThreatPoint target(c.position, c.health, c.danger, c.dps, c.choice);
    const float score = TargetScoreCalculator::Score(target, c.context, &w);
    // A division by zero would surface here as infinity or NaN, apart from an ordinary wrong
    // score.
    EXPECT_TRUE(std::isfinite(score));
    EXPECT_NEAR(score, c.expected, 1e-5f);
}

// Ahead at 17.5 (half the scan): base = 0.35. Height never counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreTest,
    ::testing::Values(
        ScoreCase{"AheadHalfway", {0, 40, 17.5f}, 1, 0, 0, 1, Context(), 0.35f},
        ScoreCase{"SideAtFullAngle", {17.5f, 0, 0}, 1, 0, 0, 1, Context(), 0.65f},
        // threat = 0.5 x 0.2 + 1 x 0.5 + 0 = 0.6; x (1 + 0.6 x -0.5) = 0.7
        ScoreCase{"ThreatLowersTheScore", {0, 0, 17.5f}, 0.5f, 1, 0, 1, Context(), 0.35f * 0.7f},
        ScoreCase{"PickedByPlayer", {0, 0, 17.5f}, 1, 0, 0, 0, Context(), 0.0f},
        ScoreCase{"PickedButOutOfWeaponRange", {0, 0, 17.5f}, 1, 0, 0, 0, Context(35, 30, 10), 1.0f},
        // No health left: the pick no longer zeroes the score (threat 0.2 -> x 0.9).
        ScoreCase{"PickedWithoutHealth", {0, 0, 17.5f}, 0, 0, 0, 0, Context(), 0.35f * 0.9f},
        ScoreCase{"OutOfWeaponRange", {0, 0, 17.5f}, 1, 0, 0, 1, Context(35, 30, 10), 1.35f},
        // A zero scan radius or aim angle never divides by zero: the whole weight counts.
        ScoreCase{"ZeroScanRadius", {0, 0, 17.5f}, 1, 0, 0, 1, Context(0, 30, 50), 0.7f},
        ScoreCase{"ZeroAimAngle", {17.5f, 0, 0}, 1, 0, 0, 1, Context(35, 0, 50), 0.3f + 0.35f},
        ScoreCase{"ZeroRadiusTargetOnTop", {0, 0, 0}, 1, 0, 0, 1, Context(0, 0, 50), 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A target without threat values gets no factor at all: 0.7 x 17.5 / 35 = 0.35.
TEST(TargetScore, PlainTargetGetsTheBaseScore) {
    TargetScoreWeightsSettings w;
    SetWeights(w);
    game::PointAimTarget point(Vector3(0.0f, 0.0f, 17.5f));
    EXPECT_NEAR(TargetScoreCalculator::Score(point, Context(), &w), 0.35f, 1e-5f);
}

TEST(TargetScore, ZeroForwardCountsAsNoAngle) {
    TargetScoreWeightsSettings w;
    SetWeights(w);
    TargetScoreContext c = Context();
    c.HelicopterForward = Vector3(0.0f);
    game::PointAimTarget point(Vector3(17.5f, 0.0f, 0.0f));
    EXPECT_NEAR(TargetScoreCalculator::Score(point, c, &w), 0.35f, 1e-5f);
}

struct NormCase {
    const char* name;
    std::vector<float> in, out;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const NormCase& c, std::ostream* os) { *os << c.name; }

class NormalizeTest : public ::testing::TestWithParam<NormCase> {};

// Normalises a copy in place, since the parameter is const. The sizes are asserted first because
// the loop indexes both vectors.
TEST_P(NormalizeTest, Normalize) {
    std::vector<float> w = GetParam().in;
    TargetScoreWeightsSettings::NormalizeWeights(w);
    ASSERT_EQ(w.size(), GetParam().out.size());
    for (size_t i = 0; i < w.size(); ++i) EXPECT_FLOAT_EQ(w[i], GetParam().out[i]) << i;
}

// A positive sum divides the weights: 1 and 3 become 1/4 and 3/4. A zero or negative sum gives
// equal shares of 1/n instead, so {-1, 0} becomes two halves. An empty list stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeTest,
                         ::testing::Values(NormCase{"ScaledToSumOne", {1, 3}, {0.25f, 0.75f}},
                                           NormCase{"AllZeroSpreadEvenly", {0, 0, 0, 0}, {0.25f, 0.25f, 0.25f, 0.25f}},
                                           NormCase{"NegativeSumSpreadEvenly", {-1, 0}, {0.5f, 0.5f}},
                                           NormCase{"Empty", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
