/*
 * Checks how revenue becomes a conversion value: an amount picks a row in one of three tables, and
 * the row's index is sent to Tenjin if it beats the stored value and the time window allows it.
 * Totals, the last value and the install time live in Save, so calls within a test build on each
 * other. A fake wall clock fixes the time, which lets the window be tested by advancing it.
 */
#include "kit/ConversionValues.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "kit/Save.h"
#include "tests/kit/KitTest.h"

namespace {

using quorvel::ConversionValues;

class Conversion : public heli::test::KitTest {
protected:
    // The clock is installed globally but owned by this fixture, so the destructor uninstalls it
    // before the member is destroyed.
    Conversion() : clock(engine::DateTime::FromUnixSeconds(1'800'000'000)) { engine::WallClock::Set(&clock); }
    ~Conversion() override { engine::WallClock::Set(nullptr); }

    // Keeps just the conversion updates and drops the call name with its space, 29 + 1 = 30
    // characters, so an update with value 1 and coarse value low reads "1 low".
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& c : tenjin->calls)
            if (c.rfind("UpdatePostbackConversionValue", 0) == 0) out.push_back(c.substr(30));
        return out;
    }
    engine::FakeWallClock clock;
    ConversionValues values{tenjin};
};

TEST_F(Conversion, TablesHaveTheirRowsAndBounds) {
    EXPECT_EQ(ConversionValues::ADImpression.size(), 48u);
    EXPECT_EQ(ConversionValues::IapRevenue.size(), 5u);
    EXPECT_EQ(ConversionValues::Subscription.size(), 8u);
    // There are 48 rows but the last index is 50, so a row's position cannot stand in for its
    // Index.
    EXPECT_EQ(ConversionValues::ADImpression.back().Index, 50);
    // The last bound is the largest float, so any finite amount finds a row.
    EXPECT_EQ(ConversionValues::ADImpression.back().UsdRange, std::numeric_limits<float>::max());
}

// An amount and the index it must give in each of the three tables.
struct LookupRow {
    const char* name;
    float amount;
    int ad, iap, subscription;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const LookupRow& c, std::ostream* os) { *os << c.name; }

class Lookup : public Conversion, public ::testing::WithParamInterface<LookupRow> {};

// Bounds are inclusive: 0.30 still gives ad index 30, while 0.31 moves on to 31. NaN compares
// false with any bound, so its row pins the result to the first entry of each table.
TEST_P(Lookup, TheFirstRowWhoseBoundHoldsTheAmount) {
    const LookupRow& r = GetParam();
    EXPECT_EQ(ConversionValues::GetAdImpressionByCurrencyValue(r.amount).Index, r.ad);
    EXPECT_EQ(ConversionValues::GetIapRevenueByPrice(r.amount).Index, r.iap);
    EXPECT_EQ(ConversionValues::GetSubscription(r.amount).Index, r.subscription);
}

INSTANTIATE_TEST_SUITE_P(Table, Lookup,
                         ::testing::Values(LookupRow{"Zero", 0.0f, 1, 51, 56}, LookupRow{"Cents004", 0.004f, 1, 51, 56},
                                           LookupRow{"Cents011", 0.011f, 2, 51, 56}, LookupRow{"Exactly030", 0.30f, 30, 51, 56},
                                           LookupRow{"Cents031", 0.31f, 31, 51, 56}, LookupRow{"Cents050", 0.50f, 40, 51, 56},
                                           LookupRow{"Cents086", 0.86f, 50, 51, 56}, LookupRow{"Dollars2", 2.0f, 50, 51, 56},
                                           LookupRow{"Dollars7", 7.0f, 50, 54, 57}, LookupRow{"Dollars100", 100.0f, 50, 55, 63},
                                           LookupRow{"NaNFirstRow", std::numeric_limits<float>::quiet_NaN(), 1, 51, 56}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both edges belong to medium: 0.3 is no longer low, and 0.5 is not yet high.
TEST_F(Conversion, CoarseValues) {
    EXPECT_EQ(ConversionValues::GetCoarseValue(0.2f), "low");
    EXPECT_EQ(ConversionValues::GetCoarseValue(0.3f), "medium");
    EXPECT_EQ(ConversionValues::GetCoarseValue(0.5f), "medium");
    EXPECT_EQ(ConversionValues::GetCoarseValue(0.51f), "high");
}

// The running total picks the row: 0.004 gives 1, then 0.004 + 0.007 = 0.011 gives 2. Adding 0
// finds 2 again, which does not exceed the stored 2, so nothing is sent.
TEST_F(Conversion, AdRevenueAccumulatesAndRaisesTheValue) {
    values.SendAdConversionValue(0.004f);
    values.SendAdConversionValue(0.007f);
    EXPECT_NEAR(quorvel::Save::GetFloat(ConversionValues::TOTAL_ADS_REVENUE), 0.011f, 1e-6);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1 low", "2 low"}));
    EXPECT_EQ(ConversionValues::LoadConversionValue(), 2);
    values.SendAdConversionValue(0.0f);  // not above the stored value
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(Conversion, PurchasesAndSubscriptionsSendWithoutACoarseValue) {
    values.SendIapConversionValue(2.5f);
    EXPECT_EQ(Sent(), std::vector<std::string>{"52"});
    values.SendSubscriptionConversionValue(10.0f);
    // Finds 57 again, equal to the stored value, so it is not sent; the saved total still grows to
    // 20.
    values.SendSubscriptionConversionValue(10.0f);  // the single revenue picks the row, not the total
    EXPECT_EQ(Sent(), (std::vector<std::string>{"52", "57"}));
    EXPECT_FLOAT_EQ(quorvel::Save::GetFloat(ConversionValues::TOTAL_SUB_REVENUE), 20.0f);
}

struct WindowRow {
    const char* name;
    double hours;
    bool sent;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const WindowRow& c, std::ostream* os) { *os << c.name; }

class Window : public Conversion, public ::testing::WithParamInterface<WindowRow> {};

// The first attempt stores the install time as Unix seconds in text. The second value, 5, is above
// the first, so the window alone decides whether it goes out.
TEST_P(Window, NothingIsSentFrom24To48HoursAfterTheFirstAttempt) {
    values.TrySendConversionValue(1, {});
    EXPECT_EQ(quorvel::Save::GetString(ConversionValues::INSTALL_TIME), "1800000000");
    clock.Advance(engine::TimeSpan::FromHours(GetParam().hours));
    values.TrySendConversionValue(5, {});
    EXPECT_EQ(Sent().size(), GetParam().sent ? 2u : 1u);
}

// Both ends of the window are closed: 24 and 48 hours are refused, and sending resumes by 50.
INSTANTIATE_TEST_SUITE_P(Table, Window,
                         ::testing::Values(WindowRow{"Hours1", 1, true}, WindowRow{"Hours24", 24, false},
                                           WindowRow{"Hours30", 30, false}, WindowRow{"Hours48", 48, false},
                                           WindowRow{"Hours50", 50, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The attempt that meets unreadable text just writes the current time in its place. The next one
// counts from there and sends normally.
TEST_F(Conversion, AnUnreadableInstallTimeIsReplacedAndNothingIsSent) {
    quorvel::Save::SetString(ConversionValues::INSTALL_TIME, "yesterday");
    values.TrySendConversionValue(3, "low");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(quorvel::Save::GetString(ConversionValues::INSTALL_TIME), "1800000000");
    values.TrySendConversionValue(3, "low");
    EXPECT_EQ(Sent(), std::vector<std::string>{"3 low"});
}

}  // namespace
