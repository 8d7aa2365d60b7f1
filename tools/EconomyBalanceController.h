#pragma once
// Design tool: scales the upgrade price range of a set of configs by one multiplier and
// rebuilds their prices.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class EconomyBalanceController : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<engine::DataAsset>> PriceConfigs;
    float Multiplier = 1.0f;

    // Configs without upgradeable prices are skipped; answers how many were scaled.
    int ScaleAllUpgradePrices();

    void Fields(engine::FieldVisitor& v) override {
        v("PriceConfigs", PriceConfigs);
        v("Multiplier", Multiplier);
    }
};

}  // namespace game
