#include "engine/net/Decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Decimal;

TEST(Decimal, MicrosFromDoublesAreExact) {
    struct Row {
        double value;
        std::int64_t micros;
        const char* text;
    };
    const Row rows[] = {
        {2.01, 2'010'000, "2.01"},     {0.99, 990'000, "0.99"},       {4.99, 4'990'000, "4.99"},
        {19.99, 19'990'000, "19.99"},  {0.0, 0, "0"},                 {-0.0, 0, "0"},
        {1e-7, 0, "0.0000001"},        {-1.2345678, -1'234'567, "-1.2345678"},
        {99999.999999, 99'999'999'999, "99999.999999"},              {1e20, std::numeric_limits<std::int64_t>::max(), "100000000000000000000"},
        {-1e20, std::numeric_limits<std::int64_t>::min(), "-100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), 0, "0"},           {std::numeric_limits<double>::infinity(), 0, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const Decimal d = Decimal::FromDouble(row.value);
        EXPECT_EQ(d.MultiplyBy1e6(), row.micros);
        EXPECT_EQ(d.ToString(), row.text);
    }
}

TEST(Decimal, ParsesInvariantTextOnly) {
    struct Row {
        const char* text;
        bool valid;
        const char* canonical;
        std::int64_t micros;
    };
    const Row rows[] = {
        {"19.99", true, "19.99", 19'990'000},
        {"19.90", true, "19.90", 19'900'000},  // keeps its scale, like a price tag
        {"+0.5", true, "0.5", 500'000},
        {".5", true, "0.5", 500'000},
        {"5.", true, "5", 5'000'000},
        {"-0.0000019", true, "-0.0000019", -1},  // truncated toward zero
        {"0007", true, "7", 7'000'000},
        {"1.5e3", true, "1500", 1'500'000'000},
        {"25E-1", true, "2.5", 2'500'000},
        {"9223372036854.775807", true, "9223372036854.775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854.775808", true, "-9223372036854.775808", std::numeric_limits<std::int64_t>::min()},
        {"", false, "", 0},      {"-", false, "", 0},      {".", false, "", 0},
        {"19,99", false, "", 0}, {" 1", false, "", 0},     {"1 ", false, "", 0},
        {"1e", false, "", 0},    {"1e99999", false, "", 0}, {"0x10", false, "", 0},
        {"NaN", false, "", 0},   {"1.2.3", false, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto d = Decimal::Parse(row.text);
        ASSERT_EQ(d.has_value(), row.valid);
        if (!d) continue;
        EXPECT_EQ(d->ToString(), row.canonical);
        EXPECT_EQ(d->MultiplyBy1e6(), row.micros);
    }
}

TEST(Decimal, ComparesByValue) {
    EXPECT_EQ(*Decimal::Parse("1.50"), *Decimal::Parse("1.5"));
    EXPECT_EQ(*Decimal::Parse("-0"), Decimal());
    EXPECT_TRUE(*Decimal::Parse("-2") < *Decimal::Parse("-1.99"));
    EXPECT_TRUE(*Decimal::Parse("0.999") < *Decimal::Parse("1"));
    EXPECT_EQ(Decimal::Parse("2.01")->ToDouble(), 2.01);
    EXPECT_EQ(Decimal::FromInt(-42).ToString(), "-42");
}

}  // namespace
