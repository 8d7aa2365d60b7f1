// Upgradeable stats and the weapon list lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/UpgradeableFloat.h"
#include "game/foundation/UpgradeableInt.h"
#include "game/foundation/WeaponsListSO.h"
#include "game/foundation/WeaponsOverallListSO.h"

using engine::AnimationCurve;
using game::UpgradeableFloat;
using game::UpgradeableInt;

namespace {

// With this curve the fraction equals level / maxLevel, so expected values follow as min + (max -
// min) * level / maxLevel.
const AnimationCurve kLinear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

// Two clamps are at work: the level ratio is held to 0..1 before the curve, and the curve's value
// is held to 0..1 after it. The shaped curve maps 1/2 to 0.9 and so 0..100 to 90. A curve rising
// to 3 gives 1.5 at half way, which counts as 1 and yields Max.
TEST(UpgradeableFloat, EvaluatesMinToMaxAlongTheClampedCurve) {
    struct Row {
        const char* what;
        float min, max;
        AnimationCurve curve;
        // With a maximum of 0 or less there is no ratio to form: level 0 gives Min and a level
        // above it gives Max.
        int level, maxLevel;
        float expected;
    };
    const Row rows[] = {
        {"level 0 is the minimum", 10, 30, kLinear, 0, 10, 10},
        {"half way", 10, 30, kLinear, 5, 10, 20},
        {"the maximum level", 10, 30, kLinear, 10, 10, 30},
        {"beyond the maximum clamps", 10, 30, kLinear, 15, 10, 30},
        {"a negative level clamps", 10, 30, kLinear, -1, 10, 10},
        {"a curve above 1 stays at Max", 10, 30, AnimationCurve::Linear(0, 0, 1, 3), 5, 10, 30},
        {"a curve below 0 stays at Min", 10, 30, AnimationCurve::Linear(0, -2, 1, 0), 5, 10, 10},
        {"a shaped curve", 0, 100, AnimationCurve{{0, 0}, {0.5f, 0.9f}, {1, 1}}, 1, 2, 90},
        {"falling stats (cooldowns)", 2.5f, 1.5f, kLinear, 9, 9, 1.5f},
        {"no curve keys give Min", 10, 30, AnimationCurve(), 7, 10, 10},
        // Owning assets refuse these; the evaluation still answers without dividing by zero.
        {"max level 0, level 0", 10, 30, kLinear, 0, 0, 10},
        {"max level 0, level 3", 10, 30, kLinear, 3, 0, 30},
        {"negative max level", 10, 30, kLinear, 3, -4, 30},
    };
    for (const Row& r : rows) {
        UpgradeableFloat stat{r.min, r.max, r.curve};
        EXPECT_FLOAT_EQ(stat.Evaluate(r.level, r.maxLevel), r.expected) << r.what;
    }
}

// The result is cut, not rounded: 5 + 3 * 0.99 = 7.97 becomes 7, and 10 + 10 * 0.55 = 15.5 becomes
// 15. Below zero, -15.5 becomes -15, where rounding down would give -16.
TEST(UpgradeableInt, TruncatesTowardZeroInsteadOfRounding) {
    struct Row {
        const char* what;
        int min, max;
        AnimationCurve curve;
        int level, maxLevel;
        int expected;
    };
    // Two rows guard the arithmetic. 1/3 has no exact binary form, yet 5 + 3 * 1/3 must not fall
    // just under 6, which truncation would turn into 5. The span between the int limits is
    // 4294967295, too large for an int difference.
    const Row rows[] = {
        {"level 1 of 3", 5, 8, kLinear, 1, 3, 6},
        {"level 2 of 3", 5, 8, kLinear, 2, 3, 7},
        {"a curve giving 0.99 at the top", 5, 8, AnimationCurve::Linear(0, 0, 1, 0.99f), 3, 3, 7},
        {"0.55 of 10..20 is 15, not 16", 10, 20, AnimationCurve::Linear(0, 0, 1, 0.55f), 1, 1, 15},
        {"level 0", 40, 90, kLinear, 0, 9, 40},
        {"the maximum level", 40, 90, kLinear, 9, 9, 90},
        {"beyond the maximum clamps", 40, 90, kLinear, 20, 9, 90},
        {"negative values truncate toward zero", -10, -20, AnimationCurve::Linear(0, 0, 1, 0.55f), 1, 1, -15},
        {"int limits do not overflow", -2147483647 - 1, 2147483647, kLinear, 1, 1, 2147483647},
    };
    for (const Row& r : rows) {
        UpgradeableInt stat{r.min, r.max, r.curve};
        EXPECT_EQ(stat.Evaluate(r.level, r.maxLevel), r.expected) << r.what;
    }
}

// Model is set apart from any list position, so tests can store weapons in whatever order or with
// gaps.
engine::AssetRef<game::WeaponSettings> Weapon(game::WeaponTypes type, int model) {
    auto w = engine::MakeAsset<game::WeaponSettings>();
    w->Type = type;
    w->Model = model;
    w->SetName("W" + std::to_string(model));
    return w;
}

TEST(WeaponsListSO, ClampsTheModelNumberAndLooksUpByModel) {
    game::WeaponsListSO list;
    // Stored out of order on purpose: the lookup goes by Model, not by position.
    auto m2 = Weapon(game::WeaponTypes::Rocket, 2), m0 = Weapon(game::WeaponTypes::Rocket, 0),
         m1 = Weapon(game::WeaponTypes::Rocket, 1);
    list.Weapons = {m2, m0, m1};
    // With models 0 to 2 stored, -1 is raised to 0, while 3 and 99 are lowered to 2.
    const struct {
        int model;
        engine::AssetRef<game::WeaponSettings> expected;
    } rows[] = {{-1, m0}, {0, m0}, {1, m1}, {2, m2}, {3, m2}, {99, m2}};
    for (const auto& r : rows) EXPECT_EQ(list.GetWeaponSettings(r.model), r.expected) << r.model;
}

TEST(WeaponsListSO, AMissingModelIsALoggedErrorNotACrash) {
    engine::LogCapture log;
    game::WeaponsListSO empty;
    EXPECT_FALSE(empty.GetWeaponSettings(0));
    game::WeaponsListSO gap;
    // Position 1 exists here but holds model 5, so a lookup by position would wrongly succeed.
    gap.Weapons = {Weapon(game::WeaponTypes::MachineGun, 0), Weapon(game::WeaponTypes::MachineGun, 5)};
    EXPECT_FALSE(gap.GetWeaponSettings(1));
    // One error for the empty list and one for the gap.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(WeaponsOverallListSO, PicksTheListOfTheType) {
    game::WeaponsOverallListSO all;
    // Three separate assets are needed: if the lists were left null, every comparison below would
    // hold whichever one was picked.
    all.MachineGuns = engine::MakeAsset<game::WeaponsListSO>();
    all.Rockets = engine::MakeAsset<game::WeaponsListSO>();
    all.AutoAimRockets = engine::MakeAsset<game::WeaponsListSO>();
    EXPECT_EQ(all.GetWeaponsList(game::WeaponTypes::MachineGun), all.MachineGuns);
    EXPECT_EQ(all.GetWeaponsList(game::WeaponTypes::Rocket), all.Rockets);
    EXPECT_EQ(all.GetWeaponsList(game::WeaponTypes::AutoAimRocket), all.AutoAimRockets);
    // A value matching none of the three types tested above falls back to the machine guns.
    EXPECT_EQ(all.GetWeaponsList(static_cast<game::WeaponTypes>(7)), all.MachineGuns);
}

}  // namespace
