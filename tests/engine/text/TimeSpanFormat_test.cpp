/*
 * Checks FormatTimeSpan with the standard formats c, g and G and with custom patterns, and that
 * bad patterns throw std::invalid_argument. Each table row compares the text for one span.
 */
#include "engine/text/TimeSpanFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace engine;

namespace {

TimeSpan Seconds(double s) { return TimeSpan::FromSeconds(s); }

TEST(TimeSpanFormat, CustomAndStandardFormats) {
    const TimeSpan dayAndABit = Seconds(90061.5);  // 1 d 01:01:01.5
    struct Case {
        TimeSpan span;
        const char* format;
        const char* want;
    };
    // 3725 s is 1 h, 2 min and 5 s. A lone custom letter needs a percent sign, as in "%h". FFF
    // drops trailing zeros but not the escaped point, so one second gives "1.". The smallest tick
    // count cannot be negated in int64_t, yet must print in full.
    const Case cases[] = {
        {Seconds(3725), "hh\\:mm\\:ss", "01:02:05"},
        {Seconds(3725), "mm\\:ss", "02:05"},
        {Seconds(3725), "h\\:m\\:s", "1:2:5"},
        {Seconds(3725), "%h", "1"},
        {Seconds(3725), "'Time: 'mm", "Time: 02"},
        {Seconds(3725), "c", "01:02:05"},
        {Seconds(3725), "", "01:02:05"},
        {Seconds(-3725), "c", "-01:02:05"},
        {Seconds(-3725), "hh\\:mm\\:ss", "01:02:05"},  // custom formats show no sign
        {Seconds(-3725), "\\-hh\\:mm", "-01:02"},
        {Seconds(86400 + 3600 * 25), "hh", "01"},        // hours of the day, not total hours
        {Seconds(3 * 86400 + 4 * 3600), "dd\\.hh", "03.04"},
        {Seconds(1.2345678), "ss\\.fff", "01.234"},      // fractions are cut, not rounded
        {Seconds(1.2), "s\\.FFF", "1.2"},
        {Seconds(1), "s\\.FFF", "1."},
        {dayAndABit, "c", "1.01:01:01.5000000"},
        {dayAndABit, "g", "1:1:01:01.5"},
        {dayAndABit, "G", "1:01:01:01.5000000"},
        {Seconds(0), "c", "00:00:00"},
        {Seconds(0), "G", "0:00:00:00.0000000"},
        {TimeSpan::FromTicks(std::numeric_limits<int64_t>::min()), "c", "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatTimeSpan(c.span, c.format), c.want);
    }
    // The culture changes the decimal separator, not the colons.
    EXPECT_EQ(FormatTimeSpan(dayAndABit, "g", Culture::Russian()), "1:1:01:01,5");
}

TEST(TimeSpanFormat, BadFormatsThrow) {
    // Literal separators must be escaped or quoted, so a bare colon or space is an error.
    const char* cases[] = {"hh:mm:ss", "hhh", "mmm", "x", "h", "fffffffff", "ddddddddd", "'abc", "mm\\", "%", "%%h", "hh mm"};
    for (const char* format : cases) {
        SCOPED_TRACE(format);
        EXPECT_THROW(FormatTimeSpan(Seconds(3725), format), std::invalid_argument);
    }
}

}  // namespace
