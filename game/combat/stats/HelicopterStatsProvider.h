#pragma once
// Builds the stats record of one helicopter model for the hub's panel.
#include <string>

#include "engine/core/AssetRef.h"
#include "game/combat/helicopter/HelicopterUpgradeConfig.h"
#include "game/combat/stats/HelicopterGlobalParameters.h"
#include "game/combat/stats/HelicopterStatsViewData.h"

namespace game {

class HelicopterStatsProvider {
public:
    HelicopterStatsProvider(engine::AssetRef<HelicopterUpgradeConfig> upgradeConfig,
                            engine::AssetRef<HelicopterGlobalParameters> globalParameters, std::string helicopterName);

    // The level is held to 0..UpgradesCount; previews only when an upgrade is possible.
    HelicopterStatsViewData GetStats(int level, bool isOpen, bool previewNextLevel) const;

private:
    engine::AssetRef<HelicopterUpgradeConfig> _upgradeConfig;
    engine::AssetRef<HelicopterGlobalParameters> _globalParameters;
    std::string _helicopterName;
};

}  // namespace game
