// Upgrade prices: rounding to a price ending in 90, and scaling a config's price range, at the
// edges of their steps and of what an int holds.
#include "game/combat/UpgradePricing.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <ostream>
#include <vector>

#include "game/combat/helicopter/HelicopterUpgradeConfig.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace {

struct Rounding {
    float value;
    int price;
};
void PrintTo(const Rounding& r, std::ostream* os) { *os << r.value; }

class RoundPrice : public testing::TestWithParam<Rounding> {};

TEST_P(RoundPrice, StepsDownToAHundredLessTenAndStaysAtLeastNinety) {
    const Rounding& r = GetParam();
    EXPECT_EQ(game::UpgradePricing::RoundPrice(r.value), r.price);
    // Both configs round as the shared rule does.
    EXPECT_EQ(game::WeaponSettings::RoundPrice(r.value), r.price);
    EXPECT_EQ(game::HelicopterUpgradeConfig::RoundPrice(r.value), r.price);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RoundPrice,
    testing::Values(Rounding{0.0f, 90}, Rounding{99.99f, 90}, Rounding{100.0f, 90}, Rounding{199.99f, 90},
                    Rounding{200.0f, 190}, Rounding{250.0f, 190}, Rounding{299.99f, 190}, Rounding{300.0f, 290},
                    Rounding{1000.0f, 990}, Rounding{15075.0f, 14990}, Rounding{1'000'000.0f, 999'990},
                    // Nothing below the floor, whatever comes in.
                    Rounding{-500.0f, 90}, Rounding{std::numeric_limits<float>::quiet_NaN(), 90},
                    Rounding{-std::numeric_limits<float>::infinity(), 90},
                    // Beyond an int: the highest price ending in 90 that one holds.
                    Rounding{2147483648.0f, 2147483590}, Rounding{1e30f, 2147483590},
                    Rounding{std::numeric_limits<float>::infinity(), 2147483590}));

struct Scaling {
    int min, max;
    float by;
    int scaledMin, scaledMax;
};
void PrintTo(const Scaling& s, std::ostream* os) { *os << s.min << ".." << s.max << " x " << s.by; }

class ScalePrices : public testing::TestWithParam<Scaling> {};

template <class Config>
void ExpectScaled(const Scaling& s) {
    Config config;
    config.MinUpgradePrice = s.min;
    config.MaxUpgradePrice = s.max;
    config.ScalePrices(s.by);
    EXPECT_EQ(config.MinUpgradePrice, s.scaledMin);
    EXPECT_EQ(config.MaxUpgradePrice, s.scaledMax);
}

TEST_P(ScalePrices, MultipliesTheRangeToTheNearestHalvesToEven) {
    ExpectScaled<game::WeaponSettings>(GetParam());
    ExpectScaled<game::HelicopterUpgradeConfig>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ScalePrices,
    testing::Values(Scaling{100, 1000, 2.0f, 200, 2000}, Scaling{100, 1000, 0.5f, 50, 500},
                    Scaling{125, 375, 0.1f, 12, 38},  // 12.5 to 12, 37.5 to 38: halves to even
                    Scaling{0, 15000, 100.0f, 0, 1'500'000}, Scaling{3, 7, 0.01f, 0, 0},
                    // The top of an int saturates instead of wrapping.
                    Scaling{1000, 30'000'000, 100.0f, 100'000, INT_MAX}, Scaling{1, INT_MAX, 1.0f, 1, INT_MAX},
                    Scaling{-100, 100, 1e30f, INT_MIN, INT_MAX}));

// The rebuilt prices of a saturated range stay at the top price, and their total sticks at the
// int limit instead of wrapping.
TEST(RecalculatePrices, ASaturatedRangeKeepsEveryPriceAndTheTotalInRange) {
    game::WeaponSettings weapon;
    weapon.MinUpgradePrice = 1000;
    weapon.MaxUpgradePrice = 30'000'000;
    weapon.UpgradesCount = 3;
    weapon.ScalePrices(100.0f);
    weapon.RecalculatePrices();
    ASSERT_EQ(weapon.UpgradePrices.size(), 3u);
    EXPECT_EQ(weapon.UpgradePrices.front().Amount, 99'990);
    EXPECT_EQ(weapon.UpgradePrices.back().Amount, 2147483590);
    EXPECT_EQ(weapon.TotalCost, INT_MAX);
}

}  // namespace
