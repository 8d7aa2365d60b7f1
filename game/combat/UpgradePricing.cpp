/*
 * Turns a price range and a curve into a list of upgrade prices. Rebuild samples the curve once
 * per upgrade, passes each value through RoundPrice and sums the rounded amounts.
 */
#include "game/combat/UpgradePricing.h"

#include <cmath>

#include "game/foundation/GlobalFunctions.h"
#include "game/foundation/Saturating.h"

namespace game {

int UpgradePricing::RoundPrice(float value) {
    // 1234 becomes 1190 and 200 becomes 190; anything below 300 steps to 190 or less.
    const float stepped = std::floor(value / 100.0f) * 100.0f - 10.0f;
    if (!(stepped > 90.0f)) return 90;  // NaN too
    if (stepped >= 2147483648.0f) return 2147483590;
    return static_cast<int>(stepped);
}

void UpgradePricing::Rebuild(int upgradesCount, int minPrice, int maxPrice, const engine::AnimationCurve& curve,
                             std::vector<Price>& prices, int& totalCost) {
    const int n = upgradesCount;
    if (n < 1) return;
    prices.assign(static_cast<size_t>(n), Price());
    totalCost = 0;
    const float min = static_cast<float>(minPrice);
    const float max = static_cast<float>(maxPrice);
    for (int i = 0; i < n; ++i) {
        // A single upgrade takes the curve's end, which also avoids dividing by zero.
        const float t = n == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        float x = curve.Evaluate(t);
        // The negated test also turns a NaN from the curve into 0.
        if (!(x > 0.0f)) x = 0.0f;
        if (x > 1.0f) x = 1.0f;
        const int amount = RoundPrice(min + (max - min) * x);
        prices[static_cast<size_t>(i)] = Price(amount);
        totalCost = SaturatingAdd(totalCost, amount);
    }
}

// Changes only the bounds; prices already built stay as they are until Rebuild runs.
void UpgradePricing::Scale(int& minPrice, int& maxPrice, float multiplier) {
    minPrice = GlobalFunctions::GetRoundedPrice1(static_cast<float>(minPrice) * multiplier);
    maxPrice = GlobalFunctions::GetRoundedPrice1(static_cast<float>(maxPrice) * multiplier);
}

}  // namespace game
