/*
 * Checks that an ad revenue record turns NaN and both infinities into zero, keeps finite amounts,
 * and leaves the ad unit id out of its text. The amounts run through a table of cases, the rest
 * through one plain test.
 */
#include "kit/AdRevenueData.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

using quorvel::AdRevenueData;

struct RevenueRow {
    const char* name;
    double value;
    const char* text;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const RevenueRow& c, std::ostream* os) { *os << c.name; }

class RevenueAmount : public ::testing::TestWithParam<RevenueRow> {};

TEST_P(RevenueAmount, NonFiniteRevenueCountsAsZero) {
    const AdRevenueData r(GetParam().value, "USD");
    EXPECT_EQ(r.AdRevenue.ToString(), GetParam().text);
    EXPECT_EQ(r.Currency, "USD");
    EXPECT_TRUE(r.AdUnitId.empty());
    EXPECT_TRUE(r.Payload.empty());
}

// The last two rows show that finite amounts pass unchanged and that 2.0 prints without a decimal
// point.
INSTANTIATE_TEST_SUITE_P(Table, RevenueAmount,
                         ::testing::Values(RevenueRow{"NaN", std::numeric_limits<double>::quiet_NaN(), "0"},
                                           RevenueRow{"PlusInfinity", std::numeric_limits<double>::infinity(), "0"},
                                           RevenueRow{"MinusInfinity", -std::numeric_limits<double>::infinity(), "0"},
                                           RevenueRow{"Small", 0.0025, "0.0025"}, RevenueRow{"Whole", 2.0, "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdRevenueRecord, TextNamesAmountCurrencyAndPlacementOnly) {
    AdRevenueData r(0.5, "USD");
    r.Placement = "OnGoToHub";
    // An easily recognised value: the exact comparison below fails if it ever appears in the text.
    r.AdUnitId = "secret-unit";
    EXPECT_EQ(r.ToString(), "0.5 USD revenue from OnGoToHub");
    // The default replaces only a non-finite value, so 1.5 comes back as it is.
    EXPECT_EQ(AdRevenueData::GetFiniteDoubleOrDefault(std::nan(""), 7.0), 7.0);
    EXPECT_EQ(AdRevenueData::GetFiniteDoubleOrDefault(1.5, 7.0), 1.5);
}

}  // namespace
