/*
 * Walks a mixed list of assets, scales the price range of those implementing
 * IUpgradeablePriceConfig and has each rebuild its prices.
 */
#include "tools/EconomyBalanceController.h"

#include "engine/core/Registry.h"
#include "game/combat/IUpgradeablePriceConfig.h"

namespace game {

ENGINE_ASSET(EconomyBalanceController);

int EconomyBalanceController::ScaleAllUpgradePrices() {
    int scaled = 0;
    for (const auto& asset : PriceConfigs) {
        // The cast of a null pointer is null too, so an empty reference is skipped like an
        // unsuitable asset.
        auto* config = dynamic_cast<IUpgradeablePriceConfig*>(asset.TryGet());
        if (!config) continue;
        // The range has to change first, because the rebuild follows it.
        config->ScalePrices(Multiplier);
        config->RecalculatePrices();
        ++scaled;
    }
    return scaled;
}

}  // namespace game
