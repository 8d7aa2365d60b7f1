/*
 * Reads a model's raw stats from its upgrade config at the held level, then passes them through
 * the shared ranges to get the bars. The price and the next-level bars are added only when an
 * upgrade is possible. GetStats dereferences both assets without a check, so a provider needs both
 * of them set.
 */
#include "game/combat/stats/HelicopterStatsProvider.h"

#include <algorithm>
#include <utility>

namespace game {

HelicopterStatsProvider::HelicopterStatsProvider(engine::AssetRef<HelicopterUpgradeConfig> upgradeConfig,
                                                 engine::AssetRef<HelicopterGlobalParameters> globalParameters,
                                                 std::string helicopterName)
    : _upgradeConfig(std::move(upgradeConfig)),
      _globalParameters(std::move(globalParameters)),
      _helicopterName(std::move(helicopterName)) {}

HelicopterStatsViewData HelicopterStatsProvider::GetStats(int level, bool isOpen, bool previewNextLevel) const {
    const HelicopterUpgradeConfig& config = *_upgradeConfig;
    const HelicopterGlobalParameters& norms = *_globalParameters;
    // A negative UpgradesCount would make the upper bound of std::clamp lower than the lower one,
    // which is undefined behaviour.
    const int maxLevel = std::max(config.UpgradesCount, 0);
    level = std::clamp(level, 0, maxLevel);

    HelicopterStatsViewData d;
    d.Name = _helicopterName;
    d.Level = level;
    d.MaxLevel = config.UpgradesCount;
    // With UpgradesCount 5, level 4 can still upgrade and level 5 is the top.
    d.CanUpgrade = isOpen && level < config.UpgradesCount;
    // The price is looked up by the level being left, not the one being bought.
    if (d.CanUpgrade) d.UpgradePrice = config.GetUpgradePrice(level);

    d.Speed = config.GetSpeed(level);
    d.Maneuverability = config.GetManeuverability(level);
    d.Armor = config.GetArmor(level);
    d.Fuel = config.GetFuel(level);
    d.Speed01 = norms.GetNormalizedSpeed(d.Speed);
    d.Maneuverability01 = norms.GetNormalizedManeuverability(d.Maneuverability);
    d.Armor01 = norms.GetNormalizedArmor(d.Armor);
    d.Fuel01 = norms.GetNormalizedFuel(d.Fuel);

    if (d.CanUpgrade && previewNextLevel) {
        // CanUpgrade guarantees level < UpgradesCount, so next never passes the last level.
        const int next = level + 1;
        d.SpeedPreview01 = norms.GetNormalizedSpeed(config.GetSpeed(next));
        d.ManeuverabilityPreview01 = norms.GetNormalizedManeuverability(config.GetManeuverability(next));
        d.ArmorPreview01 = norms.GetNormalizedArmor(config.GetArmor(next));
        d.FuelPreview01 = norms.GetNormalizedFuel(config.GetFuel(next));
    }
    return d;
}

}  // namespace game
