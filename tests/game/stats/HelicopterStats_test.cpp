// Helicopter stat bars and the stats record of the hub's helicopter panel.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/AssetRef.h"
#include "engine/math/AnimationCurve.h"
#include "game/combat/helicopter/HelicopterUpgradeConfig.h"
#include "game/combat/stats/HelicopterGlobalParameters.h"
#include "game/combat/stats/HelicopterStatsProvider.h"

using game::HelicopterGlobalParameters;
using game::HelicopterStatsProvider;

namespace {

// Checks two layers: the mapping of a raw value to a 0..1 bar by a HelicopterGlobalParameters
// range, then the whole record that GetStats builds from an upgrade config and those parameters.
// The fixture gives config and parameters the same ranges, so a bar equals level / 4 until a test
// changes one of them. Such a test edits the shared config or parameters first and calls
// Provider() afterwards, so the result does not depend on when the provider reads them.
TEST(HelicopterGlobalParameters, NormalisesBetweenTheEmptyAndTheFullValue) {
    struct Row {
        const char* what;
        engine::Vector2 range;
        float value, expected;
    };
    // The first number of a range is the empty bar and the second the full one, even when the
    // second is smaller: 25 in {30, 10} gives (25 - 30) / (10 - 30) = 0.25.
    const Row rows[] = {
        {"the empty value", {10, 30}, 10, 0},
        {"half way", {10, 30}, 20, 0.5f},
        {"the full value", {10, 30}, 30, 1},
        {"below the range clamps", {10, 30}, 5, 0},
        {"above the range clamps", {10, 30}, 50, 1},
        {"a falling range", {30, 10}, 25, 0.25f},
        // A zero-width range would divide by zero: a step at the value instead.
        {"zero range, below", {20, 20}, 19, 0},
        {"zero range, at", {20, 20}, 20, 1},
        {"zero range, above", {20, 20}, 21, 1},
        {"zero range at 0, value 0", {0, 0}, 0, 1},
    };
    for (const Row& r : rows) {
        HelicopterGlobalParameters p;
        // One shared range lets each row check all four getters with a single expected value; the
        // next test tells the ranges apart.
        p.Speed = p.Maneuverability = p.Armor = p.Fuel = r.range;
        for (float v : {p.GetNormalizedSpeed(r.value), p.GetNormalizedManeuverability(r.value),
                        p.GetNormalizedArmor(r.value), p.GetNormalizedFuel(r.value)}) {
            EXPECT_TRUE(std::isfinite(v)) << r.what;
            EXPECT_FLOAT_EQ(v, r.expected) << r.what;
        }
    }
}

// The same value 5 over widths 10, 20, 40 and 80 gives four different results, so a getter that
// read another stat's range would fail here.
TEST(HelicopterGlobalParameters, EachStatUsesItsOwnRange) {
    HelicopterGlobalParameters p;
    p.Speed = {0, 10};
    p.Maneuverability = {0, 20};
    p.Armor = {0, 40};
    p.Fuel = {0, 80};
    EXPECT_FLOAT_EQ(p.GetNormalizedSpeed(5), 0.5f);
    EXPECT_FLOAT_EQ(p.GetNormalizedManeuverability(5), 0.25f);
    EXPECT_FLOAT_EQ(p.GetNormalizedArmor(5), 0.125f);
    EXPECT_FLOAT_EQ(p.GetNormalizedFuel(5), 0.0625f);
}

// Four levels; speed 10..50 (10 per level) over a 10..50 bar, the other stats twice, three
// and four times that; prices for the four upgrades.
class HelicopterStatsTest : public ::testing::Test {
protected:
    HelicopterStatsTest() {
        auto& c = *_config;
        c.UpgradesCount = 4;
        c.Speed = {10, 50};
        c.Maneuverability = {20, 100};
        c.Armor = {30, 150};
        c.Fuel = {40, 200};
        c.MinUpgradePrice = 500;
        c.MaxUpgradePrice = 2000;
        // Comes after the upgrade count and both price bounds, which it turns into UpgradePrices;
        // the tests then index that list by level, 0 to 3.
        c.RecalculatePrices();
        auto& p = *_params;
        p.Speed = {10, 50};
        p.Maneuverability = {20, 100};
        p.Armor = {30, 150};
        p.Fuel = {40, 200};
    }

    // Builds a new provider on each call from the current contents of the two shared assets.
    HelicopterStatsProvider Provider() const { return HelicopterStatsProvider(_config, _params, "Huey"); }

    engine::AssetRef<game::HelicopterUpgradeConfig> _config = engine::MakeAsset<game::HelicopterUpgradeConfig>();
    engine::AssetRef<HelicopterGlobalParameters> _params = engine::MakeAsset<HelicopterGlobalParameters>();
};

TEST_F(HelicopterStatsTest, LevelsOwnershipAndPreviews) {
    struct Row {
        const char* what;
        int level;
        bool isOpen, preview;
        int expectedLevel;
        bool canUpgrade, hasPreview;
    };
    // The level is clamped to 0..4 before anything else is derived from it, so 9 behaves as 4 and
    // -3 as 0, price and preview included.
    const Row rows[] = {
        {"owned, level 0, preview", 0, true, true, 0, true, true},
        {"owned, one below the top previews the top", 3, true, true, 3, true, true},
        {"owned, no preview asked", 1, true, false, 1, true, false},
        {"not owned: no upgrade, no preview", 1, false, true, 1, false, false},
        {"owned, at the top", 4, true, true, 4, false, false},
        {"above the top clamps to it", 9, true, true, 4, false, false},
        {"a negative level clamps to 0", -3, true, true, 0, true, true},
    };
    for (const Row& r : rows) {
        const auto d = Provider().GetStats(r.level, r.isOpen, r.preview);
        // Level 3 gives 0.75: speed 10 + 40 * 0.75 = 40, and its bar is (40 - 10) / 40 = 0.75
        // again.
        const float share = static_cast<float>(r.expectedLevel) / 4.0f;
        EXPECT_EQ(d.Name, "Huey") << r.what;
        EXPECT_EQ(d.Level, r.expectedLevel) << r.what;
        EXPECT_EQ(d.MaxLevel, 4) << r.what;
        EXPECT_EQ(d.CanUpgrade, r.canUpgrade) << r.what;
        EXPECT_FLOAT_EQ(d.Speed, 10 + 40 * share) << r.what;
        EXPECT_FLOAT_EQ(d.Maneuverability, 20 + 80 * share) << r.what;
        EXPECT_FLOAT_EQ(d.Armor, 30 + 120 * share) << r.what;
        EXPECT_FLOAT_EQ(d.Fuel, 40 + 160 * share) << r.what;
        for (float bar : {d.Speed01, d.Maneuverability01, d.Armor01, d.Fuel01}) EXPECT_FLOAT_EQ(bar, share) << r.what;
        for (const auto* p : {&d.SpeedPreview01, &d.ManeuverabilityPreview01, &d.ArmorPreview01, &d.FuelPreview01}) {
            // Stops the test on a mismatch, since the next step dereferences the optional.
            ASSERT_EQ(p->has_value(), r.hasPreview) << r.what;
            if (r.hasPreview) {
                // A preview is the bar of the next level, not a difference: from level 3 it is 4 /
                // 4 = 1.
                EXPECT_FLOAT_EQ(**p, (r.expectedLevel + 1) / 4.0f) << r.what;
            }
        }
        EXPECT_EQ(d.UpgradePrice.has_value(), r.canUpgrade) << r.what;
        if (r.canUpgrade) {
            // The price of an upgrade sits at the index of the level being left, so level 0 uses
            // the first entry and level 3 the last of the four.
            EXPECT_EQ(*d.UpgradePrice, _config->UpgradePrices[static_cast<size_t>(r.expectedLevel)]) << r.what;
        }
    }
}

TEST_F(HelicopterStatsTest, PreviewsAreClampedToTheBar) {
    _params->Speed = {10, 25};  // level 1 speed 20 is 2/3, level 2 (30) overflows
    const auto d = Provider().GetStats(1, true, true);
    EXPECT_NEAR(d.Speed01, 2.0f / 3.0f, 1e-6f);
    ASSERT_TRUE(d.SpeedPreview01);
    // Level 2 would give (30 - 10) / (25 - 10) = 1.33, which is cut to a full bar.
    EXPECT_FLOAT_EQ(*d.SpeedPreview01, 1.0f);
}

// Whether an upgrade is possible follows from level and ownership alone. An empty price list must
// not be indexed; it only leaves the price unset.
TEST_F(HelicopterStatsTest, PricesNeverComputedGiveNoPriceButStillAllowTheUpgrade) {
    _config->UpgradePrices.clear();
    const auto d = Provider().GetStats(0, true, true);
    EXPECT_TRUE(d.CanUpgrade);
    EXPECT_FALSE(d.UpgradePrice);
    EXPECT_TRUE(d.SpeedPreview01);
}

TEST_F(HelicopterStatsTest, FewerPricesThanLevelsGiveNoneAtTheMissingLevels) {
    // Keeps indices 0 and 1, so level 1 is the last with a price and level 2 is the first without
    // one.
    _config->UpgradePrices.resize(2);
    EXPECT_TRUE(Provider().GetStats(1, true, false).UpgradePrice);
    EXPECT_FALSE(Provider().GetStats(2, true, false).UpgradePrice);
    EXPECT_TRUE(Provider().GetStats(2, true, false).CanUpgrade);
}

TEST_F(HelicopterStatsTest, ZeroWidthBarRangesStayFinite) {
    _params->Speed = {30, 30};
    _params->Fuel = {0, 0};
    // With no width the bar is a step at the bound: speed 20 is below 30 and gives 0, the
    // preview's 30 reaches it and gives 1, and fuel 80 is above 0 and gives 1.
    const auto low = Provider().GetStats(1, true, true);  // speed 20, fuel 80; preview speed 30
    EXPECT_FLOAT_EQ(low.Speed01, 0.0f);
    EXPECT_FLOAT_EQ(*low.SpeedPreview01, 1.0f);
    EXPECT_FLOAT_EQ(low.Fuel01, 1.0f);
    EXPECT_FLOAT_EQ(*low.FuelPreview01, 1.0f);
}

}  // namespace
