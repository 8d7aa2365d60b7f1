// Weapon norms by type and the stats record of the hub's weapon panel.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/AnimationCurve.h"
#include "game/combat/stats/WeaponGlobalParameters.h"
#include "game/combat/stats/WeaponStatsProvider.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "tests/support/TempAssetRoot.h"

using engine::AnimationCurve;
using game::WeaponClassStatsNorms;
using game::WeaponGlobalParameters;
using game::WeaponStatsProvider;
using game::WeaponTypes;

namespace {

// Checks the lookup of norms by weapon type and the record that the weapon stats provider builds
// from one weapon, its ownership and those norms. Norms go through a temporary JSON file and the
// asset database, and the provider's results are compared with bars worked out by hand in kBarsAt.
// Provider() writes out the current _norms each time it is called, so a test has to change _norms
// or _weapon before that call.
const AnimationCurve kLinear = AnimationCurve::Linear(0, 0, 1, 1);

// The enum is written as its integer value. std::to_string prints floating-point numbers with six
// decimals, so norms finer than that would be rounded on the way through the file.
std::string NormsJson(const WeaponClassStatsNorms& n) {
    return "{\"WeaponType\": " + std::to_string(static_cast<int>(n.WeaponType)) +
           ", \"MaxDamage\": " + std::to_string(n.MaxDamage) + ", \"MaxFireRate\": " + std::to_string(n.MaxFireRate) +
           ", \"MaxMagazineCapacity\": " + std::to_string(n.MaxMagazineCapacity) +
           ", \"MinReloadTime\": " + std::to_string(n.MinReloadTime) +
           ", \"MaxReloadTime\": " + std::to_string(n.MaxReloadTime) + ", \"MinSpread\": " + std::to_string(n.MinSpread) +
           ", \"MaxSpread\": " + std::to_string(n.MaxSpread) + "}";
}

// Four levels of a rocket. By level k: damage 10 + 10k, cooldown 0.5 - 0.0625k, magazine
// 10 + 5k, reload 4 - 0.5k, spread (full fire time, at rest) 5 - 0.5k; three upgrade prices.
// Its norms: damage 100, fire rate 0.2, magazine 40, reload 2..6, spread 2..6.
class WeaponStatsTest : public ::testing::Test {
protected:
    WeaponStatsTest() {
        auto& w = *_weapon;
        w.Type = WeaponTypes::Rocket;
        w.NameCode = "Weapon_Name_Test";
        w.MaxUpgradeLevel = 4;
        w.Damage = {10, 50, kLinear};
        // Cooldown is in seconds per shot, so the fire rate rises from 1 / 0.5 = 2 to 1 / 0.25 = 4
        // shots per second.
        w.ShotCooldown = {0.5f, 0.25f, kLinear};
        w.MagazineCapacity = {10, 30, kLinear};
        w.ReloadCooldown = {4, 2, kLinear};
        w.MinSpreadAngle = 1;
        w.MaxSpreadAngle = 5;
        w.SpreadCurve = kLinear;
        // A factor of 1 at every speed removes the influence of movement, so the spread at rest is
        // the full angle.
        w.SpeedSpreadInfluence = AnimationCurve::Constant(0, 1, 1);
        // The maximum angle of 5 shrinks to 5 * 0.6 = 3 degrees at level 4.
        w.SpreadCoefficient = {1.0f, 0.6f, kLinear};
        // One fewer than the levels on purpose: level 3 can still be upgraded but has no price.
        w.UpgradesCount = 3;
        w.MinUpgradePrice = 500;
        w.MaxUpgradePrice = 2000;
        w.RecalculatePrices();
        // Type, then maxima for damage, fire rate and magazine, then minimum and maximum for
        // reload and for spread. The fire rate norm is a cooldown in seconds, so its bar is norm /
        // cooldown: 0.2 / 0.5 = 0.4 at level 0.
        _norms = {WeaponTypes::Rocket, 100, 0.2f, 40, 2, 6, 2, 6};
    }

    // Writes the classes in the given order, duplicates included, and loads them back as an asset.
    // Each call uses a new file name, so sets of norms made in one test stay apart.
    engine::AssetRef<WeaponGlobalParameters> Params(const std::vector<WeaponClassStatsNorms>& classes) {
        std::string list;
        for (const auto& n : classes) list += (list.empty() ? "" : ", ") + NormsJson(n);
        const std::string file = "p" + std::to_string(_files++) + ".json";
        _root.Write(file, R"({"type": "WeaponGlobalParameters", "fields": {"_classes": [)" + list + "]}}");
        auto p = engine::AssetDatabase::Load<WeaponGlobalParameters>(file);
        // Does not stop the test, so after a failed load the caller goes on with an empty
        // reference.
        EXPECT_TRUE(p) << file;
        return p;
    }

    WeaponStatsProvider Provider(bool owned) { return WeaponStatsProvider(_weapon, game::WeaponModelSaveData(owned), Params({_norms})); }

    // Files written here are found by the asset database under their bare names.
    heli::test::TempAssetRoot _root{"heli-weapon-norms"};
    int _files = 0;
    engine::AssetRef<game::WeaponSettings> _weapon = engine::MakeAsset<game::WeaponSettings>();
    WeaponClassStatsNorms _norms;
};

// Every bar means better when longer: reload and spread are already turned round, so 1 is the
// shortest reload and the tightest spread.
struct Bars {
    float damage, fireRate, magazine, reload, spread;
};

// The bars of the test weapon at levels 0..4 against its norms.
const Bars kBarsAt[] = {
    {0.1f, 0.4f, 0.25f, 0.5f, 0.25f},
    {0.2f, 0.2f / 0.4375f, 0.375f, 0.625f, 0.375f},
    {0.3f, 0.2f / 0.375f, 0.5f, 0.75f, 0.5f},
    {0.4f, 0.2f / 0.3125f, 0.625f, 0.875f, 0.625f},
    {0.5f, 0.8f, 0.75f, 1.0f, 0.75f},
};

// Level 1 traced: damage 20 / 100 = 0.2, fire rate 0.2 / 0.4375, magazine 15 / 40 = 0.375, reload
// (6 - 3.5) / (6 - 2) = 0.625, spread (6 - 4.5) / (6 - 2) = 0.375. The tolerance absorbs float
// rounding along the curves and divisions.
void ExpectBars(const Bars& b, float damage, float fireRate, float magazine, float reload, float spread,
                const std::string& what) {
    EXPECT_NEAR(damage, b.damage, 1e-5f) << what << " damage";
    EXPECT_NEAR(fireRate, b.fireRate, 1e-5f) << what << " fire rate";
    EXPECT_NEAR(magazine, b.magazine, 1e-5f) << what << " magazine";
    EXPECT_NEAR(reload, b.reload, 1e-5f) << what << " reload";
    EXPECT_NEAR(spread, b.spread, 1e-5f) << what << " spread";
}

TEST_F(WeaponStatsTest, ValuesAndBarsByLevel) {
    for (int level = 0; level <= 4; ++level) {
        const auto d = Provider(true).GetStats(level, false);
        const std::string what = "level " + std::to_string(level);
        EXPECT_FLOAT_EQ(d.Damage, 10.0f + 10.0f * level) << what;
        EXPECT_FLOAT_EQ(d.FireRate, 1.0f / (0.5f - 0.0625f * level)) << what;
        EXPECT_FLOAT_EQ(d.Magazine, 10.0f + 5.0f * level) << what;
        EXPECT_FLOAT_EQ(d.Reload, 4.0f - 0.5f * level) << what;
        // The record shows the spread at full fire time and at rest, which is the widest a
        // standing shooter gets with this rising curve.
        EXPECT_NEAR(d.Spread, 5.0f - 0.5f * level, 1e-5f) << what;
        ExpectBars(kBarsAt[level], d.Damage01, d.FireRate01, d.Magazine01, d.Reload01, d.Spread01, what);
        EXPECT_EQ(d.Level, level) << what;
        EXPECT_EQ(d.MaxLevel, 4) << what;
        EXPECT_EQ(d.Name, _weapon->GetName()) << what;
        // GetStats leaves both flags false even for an owned weapon; ownership shows only in the
        // upgrade and preview fields.
        EXPECT_FALSE(d.IsOpen) << what;
        EXPECT_FALSE(d.IsSelected) << what;
    }
}

// The three results follow different rules. An upgrade needs ownership and a level below the top,
// a preview also has to be asked for, and a price needs only an entry at that level. So a weapon
// not owned still shows its price, unlike a helicopter.
TEST_F(WeaponStatsTest, UpgradesPreviewsAndPrices) {
    struct Row {
        const char* what;
        int level;
        bool owned, preview;
        bool canUpgrade, hasPreview, hasPrice;
    };
    const Row rows[] = {
        {"owned, level 0, preview", 0, true, true, true, true, true},
        {"owned, no preview asked", 1, true, false, true, false, true},
        {"not owned: no upgrade and no preview, the price still shows", 1, false, true, false, false, true},
        {"the last priced level", 2, true, true, true, true, true},
        {"past the last price: upgradable by level, no price", 3, true, true, true, true, false},
        {"the top level", 4, true, true, false, false, false},
        {"above the top level", 7, true, true, false, false, false},
    };
    for (const Row& r : rows) {
        const auto d = Provider(r.owned).GetStats(r.level, r.preview);
        EXPECT_EQ(d.CanUpgrade, r.canUpgrade) << r.what;
        ASSERT_EQ(d.UpgradePrice.has_value(), r.hasPrice) << r.what;
        if (r.hasPrice) {
            // The row's level is used as the index without clamping, which holds because only rows
            // with levels 0 to 2 expect a price.
            EXPECT_EQ(*d.UpgradePrice, _weapon->UpgradePrices[static_cast<size_t>(r.level)]) << r.what;
        }
        for (const auto* p : {&d.DamagePreview01, &d.FireRatePreview01, &d.MagazinePreview01, &d.ReloadPreview01,
                              &d.SpreadPreview01})
            EXPECT_EQ(p->has_value(), r.hasPreview) << r.what;
        if (r.hasPreview) {
            // Previews are complete bars of the next level. They end at level 3, so the index
            // stays within the five entries of the table.
            ExpectBars(kBarsAt[r.level + 1], *d.DamagePreview01, *d.FireRatePreview01, *d.MagazinePreview01,
                       *d.ReloadPreview01, *d.SpreadPreview01, r.what);
        }
    }
}

TEST_F(WeaponStatsTest, ValueBarsAreNotClampedButReloadAndSpreadAre) {
    // Norms narrower than the weapon's own stats. At level 4 damage gives 50 / 25 = 2, fire rate
    // 0.5 / 0.25 = 2 and magazine 30 / 20 = 1.5, and all three are kept above 1.
    _norms = {WeaponTypes::Rocket, 25, 0.5f, 20, 3, 3.5f, 3.5f, 4};
    const auto d = Provider(true).GetStats(4, false);
    EXPECT_FLOAT_EQ(d.Damage01, 2.0f);
    EXPECT_FLOAT_EQ(d.FireRate01, 2.0f);
    EXPECT_FLOAT_EQ(d.Magazine01, 1.5f);
    EXPECT_FLOAT_EQ(d.Reload01, 1.0f);  // 2 s is better than the best 3 s
    EXPECT_FLOAT_EQ(d.Spread01, 1.0f);  // 3 degrees is tighter than the best 3.5
    const auto low = Provider(true).GetStats(0, false);
    EXPECT_FLOAT_EQ(low.Reload01, 0.0f);  // 4 s is slower than the worst 3.5 s
    EXPECT_FLOAT_EQ(low.Spread01, 0.0f);  // 5 degrees is wider than the worst 4
}

// Divisors that can be zero are the three maxima, the width of the reload and spread bounds, and
// the shot cooldown. Each has a defined result in place of infinity or NaN.
TEST_F(WeaponStatsTest, ZeroNormsAndAZeroCooldownGiveFiniteBars) {
    struct Row {
        const char* what;
        WeaponClassStatsNorms norms;
        float shotCooldown;
        Bars expected;
        float fireRate;
    };
    // A zero maximum gives an empty bar. Equal bounds make a step: a reload of 4 s against 3 and 3
    // gives 0, against 4 and 4 it gives 1. A zero cooldown counts as no fire at all, so both the
    // rate and its bar are 0.
    const Row rows[] = {
        {"zero maxima", {WeaponTypes::Rocket, 0, 0, 0, 2, 6, 2, 6}, 0.5f, {0, 0, 0, 0.5f, 0.25f}, 2.0f},
        {"equal reload and spread bounds, worse than them", {WeaponTypes::Rocket, 100, 0.2f, 40, 3, 3, 4, 4}, 0.5f,
         {0.1f, 0.4f, 0.25f, 0, 0}, 2.0f},
        {"equal bounds at the values", {WeaponTypes::Rocket, 100, 0.2f, 40, 4, 4, 5, 5}, 0.5f,
         {0.1f, 0.4f, 0.25f, 1, 1}, 2.0f},
        {"a zero shot cooldown", {WeaponTypes::Rocket, 100, 0.2f, 40, 2, 6, 2, 6}, 0.0f, {0.1f, 0, 0.25f, 0.5f, 0.25f},
         0.0f},
        {"everything zero", {WeaponTypes::Rocket, 0, 0, 0, 0, 0, 0, 0}, 0.0f, {0, 0, 0, 0, 0}, 0.0f},
    };
    for (const Row& r : rows) {
        _norms = r.norms;
        // Both ends get the same cooldown, so a zero also holds at level 1, which the preview
        // reads.
        _weapon->ShotCooldown = {r.shotCooldown, r.shotCooldown, kLinear};
        // The preview is asked for so that the finite check covers the bars of the next level too.
        const auto d = Provider(true).GetStats(0, true);
        for (float v : {d.FireRate, d.Damage01, d.FireRate01, d.Magazine01, d.Reload01, d.Spread01,
                        *d.DamagePreview01, *d.FireRatePreview01, *d.MagazinePreview01, *d.ReloadPreview01,
                        *d.SpreadPreview01})
            EXPECT_TRUE(std::isfinite(v)) << r.what;
        EXPECT_FLOAT_EQ(d.FireRate, r.fireRate) << r.what;
        ExpectBars(r.expected, d.Damage01, d.FireRate01, d.Magazine01, d.Reload01, d.Spread01, r.what);
    }
}

TEST_F(WeaponStatsTest, ATypeWithoutNormsIsLoggedAndShowsEmptyBars) {
    engine::LogCapture log;
    const auto machineGunOnly = Params({{WeaponTypes::MachineGun, 100, 0.2f, 40, 2, 6, 2, 6}});
    const WeaponStatsProvider provider(_weapon, game::WeaponModelSaveData(true), machineGunOnly);
    // Checked before any stats are asked for: the provider looks up its norms while it is being
    // constructed, and the error is logged there.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WeaponGlobalParameters: no norms for Rocket"));
    const auto d = provider.GetStats(2, true);
    // Raw values come from the weapon alone, 10 + 10 * 2 = 30, and do not need norms.
    EXPECT_FLOAT_EQ(d.Damage, 30.0f);
    // Previews still hold a value here, an empty bar, because whether they exist depends on level
    // and ownership and not on norms.
    for (float v : {d.Damage01, d.FireRate01, d.Magazine01, d.Reload01, d.Spread01, *d.DamagePreview01,
                    *d.SpreadPreview01})
        EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(WeaponStatsTest, NoGlobalParametersAtAllIsLoggedTheSameWay) {
    engine::LogCapture log;
    // An empty reference in place of the parameters is accepted and treated as a type without
    // norms, with the same message.
    const WeaponStatsProvider provider(_weapon, game::WeaponModelSaveData(true), {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WeaponGlobalParameters: no norms for Rocket"));
    EXPECT_FLOAT_EQ(provider.CalculateDamage01(0), 0.0f);
}

// The maximum damages 1, 2 and 3 serve as labels that show which entry was returned. The later
// duplicate must not replace the first.
TEST_F(WeaponStatsTest, NormsAreLookedUpByTypeAndTheFirstEntryOfATypeWins) {
    const auto params = Params({{WeaponTypes::AutoAimRocket, 1, 0, 0, 0, 0, 0, 0},
                                {WeaponTypes::Rocket, 2, 0, 0, 0, 0, 0, 0},
                                {WeaponTypes::AutoAimRocket, 3, 0, 0, 0, 0, 0, 0}});
    ASSERT_TRUE(params->Get(WeaponTypes::AutoAimRocket));
    EXPECT_FLOAT_EQ(params->Get(WeaponTypes::AutoAimRocket)->MaxDamage, 1.0f);
    EXPECT_FLOAT_EQ(params->Get(WeaponTypes::Rocket)->MaxDamage, 2.0f);
    engine::LogCapture log;
    // Get returns a pointer, which is null for a missing type, so callers have to test it before
    // use.
    EXPECT_EQ(params->Get(WeaponTypes::MachineGun), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WeaponGlobalParameters: no norms for MachineGun"));
}

TEST(WeaponGlobalParametersInCode, WithoutACacheEveryTypeIsMissing) {
    engine::LogCapture log;
    const WeaponGlobalParameters params;
    EXPECT_EQ(params.Get(WeaponTypes::Rocket), nullptr);
    // Parameters made in code and not loaded find no type. One failed lookup logs exactly one
    // error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
