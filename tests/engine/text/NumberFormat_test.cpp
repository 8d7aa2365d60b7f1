/*
 * Checks how FormatNumber turns doubles, floats and integers into text for standard formats,
 * custom patterns and the general format, and how the rounding helpers and culture lookup behave.
 * Most tests run a table of value, format and expected text, with a trace that names the failing
 * row. The main rule to keep in mind is which digits get rounded: F and N work on the exact binary
 * value, while custom patterns first cut the number to a fixed count of significant digits.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

using namespace engine;

namespace {

// References, so &inv in the tables is the address of the shared Culture object and not of a copy.
const Culture& inv = Culture::Invariant();
const Culture& ru = Culture::Russian();

struct DoubleCase {
    double value;
    const char* format;
    const Culture* culture;
    const char* want;
};

TEST(NumberFormat, DoublesRoundHalvesAwayFromZeroOnTheExactValue) {
    const DoubleCase cases[] = {
        {12.5, "F0", &inv, "13"},
        {-12.5, "F0", &inv, "-13"},
        {0.5, "F0", &inv, "1"},
        {1.5, "F0", &inv, "2"},
        {2.5, "F0", &inv, "3"},
        {99.5, "F0", &inv, "100"},
        {0.125, "F2", &inv, "0.13"},      // an exact half
        {2.675, "F2", &inv, "2.67"},      // really 2.67499999...
        {1.005, "F2", &inv, "1.00"},      // really 1.00499999...
        {9.995, "F2", &inv, "9.99"},      // really 9.99499999...
        {999.995, "F2", &inv, "1000.00"}, // really 999.99500000...45: carries through every digit
        {0.05, "F1", &inv, "0.1"},
        {0.1, "F10", &inv, "0.1000000000"},
        {-0.4, "F0", &inv, "0"},          // no minus on a zero result
        {-0.0, "F2", &inv, "0.00"},
        {-0.001, "N2", &inv, "0.00"},
        {123, "F", &inv, "123.00"},       // default precision 2
        {1e20, "F0", &inv, "100000000000000000000"},
        {1234.5, "F2", &inv, "1234.50"},
        {1234.5, "F2", &ru, "1234,50"},
        {1234567, "N0", &inv, "1,234,567"},
        {1234567, "N0", &ru, "1\u00A0234\u00A0567"},
        {1234.567, "N2", &inv, "1,234.57"},
        {-1234.567, "N1", &inv, "-1,234.6"},
        {999.5, "N0", &inv, "1,000"},
        {12, "n", &inv, "12.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.format);
        EXPECT_EQ(FormatNumber(c.value, c.format, *c.culture), c.want);
    }
}

TEST(NumberFormat, CustomPatterns) {
    // Sections are separated by semicolons: positive, negative, zero. The section is settled after
    // rounding, so -0.001 with one decimal counts as zero, and without a third section it uses the
    // first with no minus. For "0%" the value is multiplied by 100 first: 0.256 becomes 25.6 and
    // then 26. Quoted or escaped characters are copied as they are.
    const DoubleCase cases[] = {
        {99, "0.00", &inv, "99.00"},
        {5, "00", &inv, "05"},
        {123, "00", &inv, "123"},
        {12.5, "0", &inv, "13"},
        {-1.5, "0.0", &inv, "-1.5"},
        {-0.04, "0.0", &inv, "0.0"},
        {1234567, "#,##0", &inv, "1,234,567"},
        {1234.5, "#,##0.00", &ru, "1\u00A0234,50"},
        {0, "#,##0", &inv, "0"},
        {0.5, "#.##", &inv, ".5"},
        {0, "#", &inv, ""},
        {12.5, ".00", &inv, "12.50"},     // integer digits show without placeholders
        {1234567, "#,##0,", &inv, "1,235"},  // a comma before the point divides by 1000
        {0.256, "0%", &inv, "26%"},
        {1.5, "0.0#", &inv, "1.5"},
        {1.0, "0.0#", &inv, "1.0"},
        {1.234, "0.0#", &inv, "1.23"},
        {3.14159, "0.00 km", &inv, "3.14 km"},
        {3, "'x'0\\#\"!\"", &inv, "x3#!"},
        {2.675, "0.00", &inv, "2.68"},     // custom patterns cut to 15 digits first
        {-5, "0;(0)", &inv, "(5)"},
        {5, "0;(0)", &inv, "5"},
        {0, "0;(0);zero", &inv, "zero"},
        {-0.001, "0.0;(0.0);zero", &inv, "zero"},  // rounds to zero: the zero section
        {-0.001, "0.0;(0.0)", &inv, "0.0"},
        {-5, "0;;zero", &inv, "-5"},               // empty negative section: the first, signed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.format);
        EXPECT_EQ(FormatNumber(c.value, c.format, *c.culture), c.want);
    }
}

// A float has fewer reliable digits than a double, so custom patterns cut it to 7 instead of 15.
// That is why 0.35f gives 0.3 with F1 but 0.4 with "0.0".
TEST(NumberFormat, FloatsFormatTheirOwnExactValue) {
    struct Case {
        float value;
        const char* format;
        const char* want;
    };
    const Case cases[] = {
        {2.45f, "0.0", "2.5"},        // 2.4500000476...
        {0.35f, "F1", "0.3"},         // 0.3499999940...
        {0.35f, "0.0", "0.4"},        // cut to 7 digits (0.3500000) first
        {0.1f, "F10", "0.1000000015"},
        {0.7f, "F2", "0.70"},
        {12.5f, "F0", "13"},
        {2.5f, "F0", "3"},
        {-0.25f, "F0", "0"},
        {0.1f, "", "0.1"},            // shortest text that reads back as the same float
        {2.45f, "G", "2.45"},
        {1.5f, "R", "1.5"},
        {16777216.0f, "", "16777216"},
        {1e10f, "", "1E+10"},
        {-0.0f, "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.format);
        EXPECT_EQ(FormatNumber(c.value, c.format, inv), c.want);
    }
    EXPECT_EQ(FormatNumber(1.5f, "", ru), "1,5");
}

// Without a precision the shortest text that reads back as the same double is used. Large and
// small magnitudes switch to an exponent of at least two digits: 0.0001 stays plain but 1.5e-5
// becomes 1.5E-05. With G3, 12345 needs more than three integer digits, so it becomes 1.23E+04,
// and a lowercase g gives a lowercase e.
TEST(NumberFormat, GeneralFormat) {
    const DoubleCase cases[] = {
        {0.1, "", &inv, "0.1"},
        {1.0 / 3.0, "", &inv, "0.3333333333333333"},
        {123456.789, "G", &inv, "123456.789"},
        {1000, "", &inv, "1000"},
        {1e20, "", &inv, "1E+20"},
        {1.5e-5, "", &inv, "1.5E-05"},
        {0.0001, "", &inv, "0.0001"},
        {-2.5, "", &ru, "-2,5"},
        {3.14159, "G3", &inv, "3.14"},
        {12345, "G3", &inv, "1.23E+04"},
        {0.000012345, "g2", &inv, "1.2e-05"},
        {0.1, "R", &inv, "0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.format);
        EXPECT_EQ(FormatNumber(c.value, c.format, *c.culture), c.want);
    }
}

// NaN and infinity skip the format entirely, so neither the decimals in "0.0" nor the grouping in
// N0 has an effect.
TEST(NumberFormat, SpecialValuesUseTheCultureSymbols) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatNumber(nan, "F2", inv), "NaN");
    EXPECT_EQ(FormatNumber(inf, "0.0", inv), "Infinity");
    EXPECT_EQ(FormatNumber(-inf, "N0", inv), "-Infinity");
    EXPECT_EQ(FormatNumber(static_cast<float>(inf), "", ru), "\u221E");
}

TEST(NumberFormat, Integers) {
    struct Case {
        int64_t value;
        const char* format;
        const Culture* culture;
        const char* want;
    };
    // D pads the digits and does not count the sign, so -42 with D5 has five digits after the
    // minus. The smallest int64_t is included because its magnitude does not fit in int64_t, so
    // simply negating it would overflow.
    const Case cases[] = {
        {42, "", &inv, "42"},
        {42, "D5", &inv, "00042"},
        {-42, "D5", &inv, "-00042"},
        {0, "D", &inv, "0"},
        {5, "F2", &inv, "5.00"},
        {-1234567, "N0", &ru, "-1\u00A0234\u00A0567"},
        {1000, "G", &inv, "1000"},
        {12345, "G3", &inv, "1.23E+04"},
        {7, "00", &inv, "07"},
        {1234, "#,##0", &inv, "1,234"},
        {std::numeric_limits<int64_t>::min(), "", &inv, "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.format);
        EXPECT_EQ(FormatNumber(c.value, c.format, *c.culture), c.want);
    }
    EXPECT_EQ(FormatNumber(42, "D3", inv), "042");  // int
    // This value is above the int64_t range and has more digits than a double can hold, so it
    // needs an unsigned integer path.
    EXPECT_EQ(FormatNumber(std::numeric_limits<uint64_t>::max(), "N0", inv), "18,446,744,073,709,551,615");
    EXPECT_EQ(FormatNumber(7u, "", inv), "7");
}

TEST(NumberFormat, BadFormatsThrow) {
    struct Case {
        const char* format;
        // Picks the argument type, because validity depends on it: D2 is refused for 5.0 and R for
        // the integer 5, though each works with the other type.
        bool integer;
    };
    const Case cases[] = {
        {"X", false}, {"E2", false},  {"Q", true},     {"F100", false},   {"0E+0", false},
        {"0.0e0", false}, {"'abc", false}, {"0\\", false}, {"0;0;0;0", false}, {"D2", false},
        {"R", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        if (c.integer) EXPECT_THROW(FormatNumber(5, c.format, inv), std::invalid_argument);
        else EXPECT_THROW(FormatNumber(5.0, c.format, inv), std::invalid_argument);
    }
    // An 'E' not followed by digits is a literal.
    EXPECT_EQ(FormatNumber(5.0, "0 EUR", inv), "5 EUR");
}

TEST(NumberFormat, RoundingHelpers) {
    struct Case {
        double got, want;
    };
    // The inputs 0.125, 0.375 and 1.25 are exact in binary, so they are true ties. Near 1e17
    // neighbouring doubles are 16 apart, so adding 0.5 changes nothing, and rounding to two places
    // must return the value intact.
    const Case cases[] = {
        {RoundHalfEven(2.5), 2},         {RoundHalfEven(3.5), 4},
        {RoundHalfEven(-2.5), -2},       {RoundHalfEven(0.125, 2), 0.12},
        {RoundHalfEven(0.375, 2), 0.38}, {RoundHalfAwayFromZero(2.5), 3},
        {RoundHalfAwayFromZero(-2.5), -3}, {RoundHalfAwayFromZero(1.25, 1), 1.3},
        {RoundHalfAwayFromZero(1.24, 1), 1.2}, {RoundHalfEven(1e17 + 0.5, 2), 1e17},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(cases[i].got, cases[i].want);
    }
    EXPECT_THROW(RoundHalfEven(1.0, 16), std::invalid_argument);
}

// Lookup ignores case, takes an underscore for the hyphen, and accepts a bare language such as
// "ru".
TEST(Culture, ByName) {
    EXPECT_EQ(Culture::ByName("ru-RU").decimalSeparator, ",");
    EXPECT_EQ(Culture::ByName("RU_ru").groupSeparator, "\u00A0");
    EXPECT_EQ(Culture::ByName("ru").name, "ru-RU");
    EXPECT_EQ(Culture::ByName("en-US").decimalSeparator, ".");
    EXPECT_EQ(Culture::ByName("").name, "");
    EXPECT_EQ(Culture::Find("xx-YY"), nullptr);
    // Find reports an unknown name with null, while ByName falls back. Comparing addresses proves
    // that it returns the shared invariant object.
    EXPECT_EQ(&Culture::ByName("xx-YY"), &Culture::Invariant());
}

}  // namespace
