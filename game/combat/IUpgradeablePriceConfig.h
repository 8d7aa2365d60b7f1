#pragma once
// A configuration whose upgrade prices the economy balancing tool rescales and rebuilds.
namespace game {

class IUpgradeablePriceConfig {
public:
    virtual ~IUpgradeablePriceConfig() = default;
    virtual void ScalePrices(float multiplier) = 0;
    virtual void RecalculatePrices() = 0;
};

}  // namespace game
