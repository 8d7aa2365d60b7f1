#pragma once
// The upgrade-price rules every upgradeable model shares: prices along a curve between a
// minimum and a maximum, rounded to end in 90, and the lookup of the price of one level.
#include <optional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/foundation/payments/Price.h"

namespace game {

class UpgradePricing {
public:
    // The default shape of upgrade prices: slow start, steep middle, flat top.
    static engine::AnimationCurve DefaultCurve() {
        return engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 1.5f}, {1.0f, 1.0f, 1.5f, 0.0f}};
    }

    // floor(value / 100) x 100 - 10, at least 90: every upgrade price ends in 90.
    static int RoundPrice(float value);

    // For at least one upgrade, rebuilds prices (entry i: level i to i + 1) along the curve,
    // clamped to [0, 1], between min and max, and their saturating total; otherwise leaves both.
    static void Rebuild(int upgradesCount, int minPrice, int maxPrice, const engine::AnimationCurve& curve,
                        std::vector<Price>& prices, int& totalCost);

    // Both prices times the multiplier, to the nearest (halves to even).
    static void Scale(int& minPrice, int& maxPrice, float multiplier);

    static bool CanUpgrade(const std::vector<Price>& prices, int level) {
        return level >= 0 && static_cast<size_t>(level) < prices.size();
    }
    static std::optional<Price> PriceAt(const std::vector<Price>& prices, int level) {
        if (!CanUpgrade(prices, level)) return std::nullopt;
        return prices[static_cast<size_t>(level)];
    }
};

}  // namespace game
