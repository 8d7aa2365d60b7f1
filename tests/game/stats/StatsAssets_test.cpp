// The shipped weapon and helicopter data: every model's stats fill its bars sensibly, spread
// exists at rest, and rockets carry area damage.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "game/combat/helicopter/HelicoptersList.h"
#include "game/combat/stats/HelicopterGlobalParameters.h"
#include "game/combat/stats/HelicopterStatsProvider.h"
#include "game/combat/stats/WeaponGlobalParameters.h"
#include "game/combat/stats/WeaponStatsProvider.h"
#include "game/foundation/WeaponsOverallListSO.h"

using game::WeaponTypes;

namespace {

// Loads the shipped JSON data and runs the stats providers over every listed weapon and helicopter
// at level 0 and at the top level. The checks are relations, not exact figures: bars stay within
// 0..1 and most of them must grow with the level, so data can be retuned within those limits. The
// fixture empties the asset database around each test, so that each one loads its own data.
class StatsAssets : public ::testing::Test {
protected:
    // The database is static and outlives a fixture, so it is cleared on both sides: here against
    // assets left by earlier tests, in the destructor for the sake of later ones.
    StatsAssets() { engine::AssetDatabase::Clear(); }
    ~StatsAssets() override { engine::AssetDatabase::Clear(); }

    static void ExpectBar(float bar, const std::string& what) {
        EXPECT_GE(bar, 0.0f) << what;
        EXPECT_LE(bar, 1.0f) << what;
    }
};

TEST_F(StatsAssets, EveryWeaponFillsItsBarsAndSpreadsAtRest) {
    // Created before the loads, so that errors logged while reading the files also count in the
    // final check.
    engine::LogCapture log;
    const auto all = engine::AssetDatabase::Load<game::WeaponsOverallListSO>("configs/weapons/WeaponsOverallList.json");
    const auto norms = engine::AssetDatabase::Load<game::WeaponGlobalParameters>("configs/weapons/WeaponGlobalParameters.json");
    ASSERT_TRUE(all);
    ASSERT_TRUE(norms);
    int weapons = 0;
    for (WeaponTypes type : {WeaponTypes::MachineGun, WeaponTypes::Rocket, WeaponTypes::AutoAimRocket}) {
        ASSERT_TRUE(norms->Get(type)) << engine::EnumName(type);
        for (const auto& weapon : all->GetWeaponsList(type)->Weapons) {
            const std::string what = weapon->name();
            ++weapons;
            EXPECT_GT(weapon->GetSpread(0.0f, 0, 0.0f), 0.0f) << what << ": no spread at rest";
            // Both rocket types must have an area damage config, and a machine gun must not have
            // one.
            EXPECT_EQ(static_cast<bool>(weapon->AOEConfig), type != WeaponTypes::MachineGun) << what;
            const game::WeaponStatsProvider provider(weapon, game::WeaponModelSaveData(true), norms);
            // Only the two ends are tried; levels in between are not checked.
            for (int level : {0, weapon->MaxUpgradeLevel}) {
                const auto d = provider.GetStats(level, false);
                const std::string at = what + " level " + std::to_string(level);
                // Damage, fire rate and magazine bars are not clamped by the provider, so a norm
                // set too low for a weapon shows here as a bar above 1.
                for (float bar : {d.Damage01, d.FireRate01, d.Magazine01, d.Reload01, d.Spread01}) ExpectBar(bar, at);
                EXPECT_GT(d.Spread01, 0.0f) << at;
            }
            const auto low = provider.GetStats(0, false), top = provider.GetStats(weapon->MaxUpgradeLevel, false);
            // The comparisons are strict, so an upgrade path with no gain fails. Magazine is left
            // out, and its capacity may stay the same.
            EXPECT_LT(low.Damage01, top.Damage01) << what;
            EXPECT_LT(low.FireRate01, top.FireRate01) << what;
            EXPECT_LT(low.Reload01, top.Reload01) << what;
            // The spread bar rises as the angle narrows, so a growing bar means a tighter weapon.
            EXPECT_LT(low.Spread01, top.Spread01) << what;
        }
    }
    // Guards against lists that load but are empty, where the loops would pass without checking
    // anything. The number has to follow when a weapon is added or removed.
    EXPECT_EQ(weapons, 9);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StatsAssets, EveryHelicopterFillsItsBarsAndGrowsWithItsLevel) {
    const auto list = engine::AssetDatabase::Load<game::HelicoptersList>("configs/helicopters/HelicoptersList.json");
    const auto params =
        engine::AssetDatabase::Load<game::HelicopterGlobalParameters>("configs/helicopters/HelicopterGlobalParameters.json");
    ASSERT_TRUE(list);
    ASSERT_TRUE(params);
    for (const auto& setting : list->Helicopters) {
        const std::string what = setting->name();
        const game::HelicopterStatsProvider provider(setting->UpgradeConfig, params, what);
        const auto low = provider.GetStats(0, true, true);
        // The number of upgrades is also the top level, as each upgrade raises the level by one.
        const auto top = provider.GetStats(setting->UpgradeConfig->UpgradesCount, true, true);
        for (const auto* d : {&low, &top})
            for (float bar : {d->Speed01, d->Maneuverability01, d->Armor01, d->Fuel01}) {
                // Stricter than ExpectBar: each range has to start below the stats of even the
                // weakest helicopter at level 0.
                EXPECT_GT(bar, 0.0f) << what;
                ExpectBar(bar, what);
            }
        EXPECT_LT(low.Speed01, top.Speed01) << what;
        EXPECT_LT(low.Maneuverability01, top.Maneuverability01) << what;
        EXPECT_LT(low.Armor01, top.Armor01) << what;
        EXPECT_LT(low.Fuel01, top.Fuel01) << what;
        EXPECT_TRUE(low.SpeedPreview01) << what;
        // At the top there is no next level, so no preview is given although one was asked for.
        EXPECT_FALSE(top.SpeedPreview01) << what;
    }
}

}  // namespace
