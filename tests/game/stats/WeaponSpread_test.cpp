// Weapon spread at a moment, its recovery rate and the rotation of shot sounds.
#include <gtest/gtest.h>

#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/math/AnimationCurve.h"
#include "game/combat/weapons/WeaponSettings.h"

using engine::AnimationCurve;

namespace {

// Spread 1..5 degrees over linear fire time; the speed factor rises from 0.5 at rest to 1 at
// full speed; the coefficient falls from 1 at level 0 to 0.5 at the top level (4).
engine::AssetRef<game::WeaponSettings> Weapon() {
    auto ref = engine::MakeAsset<game::WeaponSettings>();
    auto& w = *ref;
    w.MaxUpgradeLevel = 4;
    w.MinSpreadAngle = 1.0f;
    w.MaxSpreadAngle = 5.0f;
    w.SpreadCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // The arguments are time, value, time, value: the factor is 0.5 at speed 0 and 1 at speed 1.
    w.SpeedSpreadInfluence = AnimationCurve::Linear(0, 0.5f, 1, 1);
    // Start value, end value and the curve between them over level / MaxUpgradeLevel: level 2 of 4
    // gives 1 - 0.5 * 0.5 = 0.75.
    w.SpreadCoefficient = {1.0f, 0.5f, AnimationCurve::Linear(0, 0, 1, 1)};
    w.SpreadRecoveryTime = 4.0f;
    return ref;
}

// The spread is the angle between minimum and maximum picked by the curve, times the speed factor,
// times the level's coefficient. Half fire time at rest gives (1 + 4 * 0.5) * 0.5 * 1 = 1.5, and
// full fire time at full speed on level 2 gives 5 * 1 * 0.75 = 3.75.
TEST(WeaponSpread, GrowsWithFireTimeAndSpeedAndShrinksWithTheLevel) {
    struct Row {
        const char* what;
        float spreadTime;
        int level;
        float speed, expected;
    };
    const Row rows[] = {
        {"at rest, no fire time", 0, 0, 0, 0.5f},
        {"at rest, full fire time", 1, 0, 0, 2.5f},
        {"half fire time", 0.5f, 0, 0, 1.5f},
        {"full speed", 1, 0, 1, 5.0f},
        {"half speed", 1, 0, 0.5f, 3.75f},
        {"the top level halves it", 1, 4, 1, 2.5f},
        {"half way up the levels", 1, 2, 1, 3.75f},
        {"fire time past the curve holds at the top", 3, 0, 1, 5.0f},
        {"negative fire time holds at the bottom", -1, 0, 1, 1.0f},
        {"speed past the curve holds its last value", 1, 0, 2, 5.0f},
    };
    const auto w = Weapon();
    for (const Row& r : rows) EXPECT_FLOAT_EQ(w->GetSpread(r.spreadTime, r.level, r.speed), r.expected) << r.what;
}

TEST(WeaponSpread, ASpreadCurveBeyondZeroToOneIsClamped) {
    auto w = Weapon();
    // Unclamped, the curve would give 1 + 4 * -1 = -3 degrees at time 0 and 1 + 4 * 3 = 13 at time
    // 1, both outside the weapon's own limits.
    w->SpreadCurve = AnimationCurve::Linear(0, -1, 1, 3);
    EXPECT_FLOAT_EQ(w->GetSpread(0.0f, 0, 1), 1.0f);  // curve -1 counts as 0
    EXPECT_FLOAT_EQ(w->GetSpread(1.0f, 0, 1), 5.0f);  // curve 3 counts as 1
    EXPECT_FLOAT_EQ(w->GetSpread(0.5f, 0, 1), 5.0f);  // curve 1
}

TEST(WeaponSpread, TheDefaultSpeedInfluenceGivesNoSpreadAtRest) {
    game::WeaponSettings w;
    // Equal ends take the level out of the result, so what is left comes from the default angles
    // and the default speed curve.
    w.SpreadCoefficient = {1.0f, 1.0f};
    EXPECT_FLOAT_EQ(w.GetSpread(1.0f, 0, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(w.GetSpread(1.0f, 0, 1.0f), 5.0f);
}

// Uses the same coefficient as the spread itself: level 2 gives 4 * 0.75 = 3. Levels past the top
// count as the top, so level 10 gives 4 * 0.5 = 2.
TEST(WeaponSpread, RecoveryIsTheRecoveryTimeScaledByTheLevelsCoefficient) {
    struct Row {
        const char* what;
        float recoveryTime;
        int level;
        float expected;
    };
    const Row rows[] = {
        {"level 0", 4, 0, 4},
        {"the top level", 4, 4, 2},
        {"half way", 4, 2, 3},
        {"past the top holds", 4, 10, 2},
        {"another recovery time", 1, 0, 1},
    };
    for (const Row& r : rows) {
        // A new weapon for each row, so a changed recovery time does not carry over to the next.
        auto w = Weapon();
        w->SpreadRecoveryTime = r.recoveryTime;
        EXPECT_FLOAT_EQ(w->GetSpreadRecoverySpeed(r.level), r.expected) << r.what;
    }
}

// The counter moves on before a clip is picked, so a new weapon plays index 1 first, then 2, 0 and
// 1.
TEST(WeaponShotClips, RotateStartingWithTheSecondClip) {
    game::WeaponSettings w;
    const auto a = engine::MakeAsset<engine::AudioClipAsset>();
    const auto b = engine::MakeAsset<engine::AudioClipAsset>();
    const auto c = engine::MakeAsset<engine::AudioClipAsset>();
    w.ShotClips = {a, b, c};
    EXPECT_EQ(w.GetShotClip(), b);
    EXPECT_EQ(w.GetShotClip(), c);
    EXPECT_EQ(w.GetShotClip(), a);
    EXPECT_EQ(w.GetShotClip(), b);
}

TEST(WeaponShotClips, OneClipAlwaysPlaysAndNoneIsSilent) {
    game::WeaponSettings w;
    // With no clips the result is an empty reference; the count of zero must not be used as a
    // divisor.
    EXPECT_FALSE(w.GetShotClip());
    const auto only = engine::MakeAsset<engine::AudioClipAsset>();
    w.ShotClips = {only};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.GetShotClip(), only);
}

TEST(WeaponShotClips, ACounterFromAFileOutOfRangeStillPicksAClip) {
    game::WeaponSettings w;
    const auto a = engine::MakeAsset<engine::AudioClipAsset>();
    const auto b = engine::MakeAsset<engine::AudioClipAsset>();
    w.ShotClips = {a, b};
    // Set directly, as a loaded file could do. The call has to bring it into range before
    // indexing, since a negative index would read outside the list.
    w._shotClipCounter = -7;
    EXPECT_EQ(w.GetShotClip(), a);
    // The largest int: adding one to it as it stands would overflow, so the wrap has to avoid a
    // plain increment. Here too the pick is index 0.
    w._shotClipCounter = 2147483647;
    EXPECT_EQ(w.GetShotClip(), a);
}

}  // namespace
