/*
 * Checks calendar and time-span arithmetic, Unix time, the replaceable wall clock and ISO 8601
 * text. Most tests walk a table of cases and open a SCOPED_TRACE per row, so a failure names the
 * row it came from. Expected values are often given in ticks of 100 ns counted from 0001-01-01,
 * which exposes an error of a single tick. The wall clock is shared by the whole process, so tests
 * whose results depend on the current time or the local offset install a ScopedClock before they
 * use it.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace engine;

namespace {

constexpr int64_t kSecond = TimeSpan::TicksPerSecond;
constexpr int64_t kHour = TimeSpan::TicksPerHour;
constexpr int64_t kDay = TimeSpan::TicksPerDay;

// Installs a fake wall clock for one test and restores the system clock afterwards.
class ScopedClock {
public:
    // WallClock gets the address of the member, and later changes made through clock() show up in
    // DateTime. The object must therefore stay where it was built for as long as it is installed.
    explicit ScopedClock(DateTime utc, TimeSpan offset = {}) : _clock(utc, offset) { WallClock::Set(&_clock); }
    // Null selects the system clock, not whatever was installed before. Two ScopedClocks must not
    // overlap, since the end of the inner one would also take the outer one out of use.
    ~ScopedClock() { WallClock::Set(nullptr); }
    FakeWallClock& clock() { return _clock; }

private:
    FakeWallClock _clock;
};

TEST(DateTime, CalendarFieldsFromTicks) {
    struct Case {
        int y, m, d;
        int64_t ticks;
        // Days of the year start at 1, so 31 December of the leap year 2000 is 366. Days of the
        // week start at 0 for Sunday, as in the row for 2026-12-27.
        int dayOfYear, dayOfWeek;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 1, 1},                             // a Monday
        {1970, 1, 1, 621'355'968'000'000'000, 1, 4},    // a Thursday
        {1600, 2, 29, 504'645'984'000'000'000, 60, 2},  // divisible by 400: leap
        {1900, 3, 1, 599'317'056'000'000'000, 60, 4},   // divisible by 100 only: not leap
        {2000, 12, 31, 631'138'176'000'000'000, 366, 0},
        {2024, 2, 29, 638'447'616'000'000'000, 60, 4},
        {2026, 12, 27, 639'339'264'000'000'000, 361, 0},
        {9999, 12, 31, 3'155'378'112'000'000'000, 365, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const DateTime built(c.y, c.m, c.d);
        // For 1970-01-01, 719'162 whole days have passed since 0001-01-01. At 864'000'000'000
        // ticks a day that gives the 621'355'968'000'000'000 of the table.
        EXPECT_EQ(built.Ticks(), c.ticks);
        // Adds 13:04:05.678, which is less than a day, so the date fields must stay those of the
        // row. Even in the row for 9999-12-31 the sum stays within MaxTicks.
        const DateTime t = DateTime::FromTicks(c.ticks + 13 * kHour + 4 * TimeSpan::TicksPerMinute +
                                               5 * kSecond + 678 * TimeSpan::TicksPerMillisecond);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 4);
        EXPECT_EQ(t.Second(), 5);
        EXPECT_EQ(t.Millisecond(), 678);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        // Date() drops the time and must land on the midnight built from the fields. TimeOfDay()
        // is the remainder, so the two parts add up to the full value again.
        EXPECT_EQ(t.Date(), built);
        EXPECT_EQ(t.TimeOfDay().ticks, t.Ticks() - c.ticks);
    }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // 1900 and 2100 are divisible by 100 but not by 400, so they are common years, while 2000 is
    // divisible by 400 and is a leap year. Year 4 shows that the same rule is applied back to the
    // start of the range.
    const Case cases[] = {{2024, true}, {2023, false}, {1900, false}, {2000, true}, {2100, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap);
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28);
    }
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
}

// Fields out of range are refused, not carried over: 29 February 2023 does not become 1 March, and
// hour 24 does not become midnight of the next day. Years run from 1 to 9999.
TEST(DateTime, InvalidFieldsAndTicksThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
    // MaxTicks itself is still a valid value; the tick after it would fall in year 10000.
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2024, 2, 29, 23, 59, 59));

    // The maximum is the last tick of 9999-12-31, not its midnight, hence second 59 and
    // millisecond 999.
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Second(), 59);
    EXPECT_EQ(max.Millisecond(), 999);
}

TEST(DateTime, ArithmeticCrossesDaysMonthsAndYears) {
    struct Case {
        const char* name;
        DateTime got, want;
    };
    // Month steps keep the time of day and shorten the day only when the target month lacks it: 31
    // January 08:00 plus one month is 29 February 08:00 in 2024. Thirteen months back from January
    // 2024 is twelve to January 2023 and one more to December 2022.
    const Case cases[] = {
        {"into the leap day", DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29)},
        {"past the leap day", DateTime(2024, 2, 28).AddDays(2), DateTime(2024, 3, 1)},
        {"no leap day", DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1)},
        {"new year", DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1)},
        {"back a day", DateTime(2024, 3, 1) - TimeSpan::FromDays(1), DateTime(2024, 2, 29)},
        {"fractional hours", DateTime(2024, 1, 1).AddHours(1.5), DateTime(2024, 1, 1, 1, 30)},
        {"minutes", DateTime(2024, 1, 1).AddMinutes(-1), DateTime(2023, 12, 31, 23, 59)},
        {"month end clamps", DateTime(2024, 1, 31, 8).AddMonths(1), DateTime(2024, 2, 29, 8)},
        {"back a month", DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29)},
        {"back over a year", DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15)},
        {"leap day plus a year", DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.Ticks(), c.want.Ticks());
    }
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29.0);
    // Fractions are kept to the tick: half a second is 5'000'000 ticks, not rounded to 0 or 1
    // second.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(0.5).Ticks() - DateTime(2024, 1, 1).Ticks(), kSecond / 2);
    // Arithmetic carries the kind along. If it fell back to Unspecified, a later conversion to UTC
    // would apply the local offset to a value that is already UTC.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddDays(1).Kind(), DateTimeKind::Utc);

    EXPECT_THROW(DateTime::MaxValue().Add(TimeSpan::FromTicks(1)), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::FromTicks(1), std::out_of_range);
    // This sum does not fit in 64 bits, and signed overflow is undefined in C++. The range has to
    // be checked before adding, as a check on the result would come too late.
    EXPECT_THROW(DateTime::MaxValue().Add(TimeSpan::FromTicks(std::numeric_limits<int64_t>::max())),
                 std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    // Turning this many years into months overflows an int, so the limit must hold before or
    // without that multiplication.
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(std::numeric_limits<int>::max()), std::out_of_range);
}

TEST(TimeSpan, ComponentsAndConversions) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, millis;
    };
    // 3725 seconds are 3600 + 120 + 5, so 1 h 2 min 5 s. 49.5 hours are 2 days, 1 hour and 30
    // minutes. For 1234.5 ms the component reads 234, because components are whole numbers cut
    // towards zero, though the span itself keeps the half millisecond.
    const Case cases[] = {
        {TimeSpan::FromSeconds(3725), 0, 1, 2, 5, 0},
        {TimeSpan::FromSeconds(-3725), 0, -1, -2, -5, 0},  // components keep the sign
        {TimeSpan::FromHours(49.5), 2, 1, 30, 0, 0},
        {TimeSpan::FromMilliseconds(1234.5), 0, 0, 0, 1, 234},
        {TimeSpan::FromDays(-1.25), -1, -6, 0, 0, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.millis);
    }
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).ticks, 15'000);  // tick precision, not milliseconds
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).ticks, 1'000'000);
    EXPECT_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36.0);
    EXPECT_EQ(TimeSpan::FromMinutes(2).TotalSeconds(), 120.0);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500.0);
    // NaN has no order and gets its own exception type, while values too large for the tick count,
    // infinities included, report overflow. Both must be caught before the cast, since converting
    // such a double to an integer is undefined.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()), std::overflow_error);
}

TEST(DateTime, UnixSeconds) {
    struct Case {
        int64_t seconds;
        DateTime utc;
    };
    const Case cases[] = {
        {0, DateTime(1970, 1, 1)},
        {1'700'000'000, DateTime(2023, 11, 14, 22, 13, 20)},
        {-1, DateTime(1969, 12, 31, 23, 59, 59)},
        {951'782'400, DateTime(2000, 2, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const DateTime d = DateTime::FromUnixSeconds(c.seconds);
        EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
        // Equality compares the ticks and ignores the kind: d is Utc, while the table values are
        // built without one. That is why the kind is checked separately here and in the clock
        // tests.
        EXPECT_EQ(d, c.utc);
        EXPECT_EQ(d.ToUnixSeconds(), c.seconds);
    }
    // Part of a second before 1970 still belongs to the earlier second.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).Add(TimeSpan::FromMilliseconds(500)).ToUnixSeconds(), -1);
    // 719'162 days of 86'400 seconds are 62'135'596'800, so this is one second before 0001-01-01.
    // The next value is the first second of year 10000.
    EXPECT_THROW(DateTime::FromUnixSeconds(-62'135'596'801), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(253'402'300'800), std::out_of_range);
}

TEST(DateTime, WallClockIsInjectable) {
    const DateTime utc(2026, 12, 27, 22, 30, 0, DateTimeKind::Utc);
    // With three hours added, 22:30 UTC is 01:30 on the following day. Now() and Today() must then
    // show the 28th while UtcNow() stays on the 27th.
    ScopedClock fake(utc, TimeSpan::FromHours(3));

    EXPECT_EQ(DateTime::UtcNow(), utc);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 28, 1, 30));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 28));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);

    fake.clock().Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 27, 23, 15));

    // Local and Unspecified go to UTC by the offset; Unspecified to local counts as UTC.
    const DateTime local = DateTime::FromTicks(DateTime(2026, 6, 1, 12).Ticks(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2026, 6, 1, 9));
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // An Unspecified value is read as local here and as UTC in the next line, so the same 12:00
    // moves to 09:00 one way and to 15:00 the other.
    EXPECT_EQ(DateTime(2026, 6, 1, 12).ToUniversalTime(), DateTime(2026, 6, 1, 9));
    EXPECT_EQ(DateTime(2026, 6, 1, 12).ToLocalTime(), DateTime(2026, 6, 1, 15));
    EXPECT_EQ(local.ToLocalTime(), local);
    // Unix time counts from a UTC instant, so a Local value is shifted by the offset first: 12:00
    // local counts as 09:00 UTC.
    EXPECT_EQ(local.ToUnixSeconds(), DateTime(2026, 6, 1, 9, 0, 0, DateTimeKind::Utc).ToUnixSeconds());
    // Conversions near the ends clamp instead of throwing.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());

    // The clock was moved to 23:15 UTC above, and 5 h 30 min less is 17:45 on the same day.
    // Changing the offset leaves the UTC time alone.
    fake.clock().SetOffset(TimeSpan::FromMinutes(-330));
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 27, 17, 45));
}

TEST(DateTime, SystemClockIsBackWhenTheFakeIsRemoved) {
    {
        ScopedClock fake(DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        EXPECT_EQ(DateTime::UtcNow().Year(), 2001);
    }
    EXPECT_GE(DateTime::UtcNow().Year(), 2024);
    const int64_t offset = WallClock::Get().LocalOffset().ticks;
    // Offsets in use around the world reach 14 hours at most, so this holds in whatever time zone
    // the tests run.
    EXPECT_LE(std::llabs(offset), 14 * kHour);
}

TEST(DateTime, WritesIso8601WithSevenFractionDigits) {
    // A Local value does not store its offset. ToIso8601 asks the clock when it writes, so the
    // same ticks end in +03:00 or -05:30 depending on the offset set at that moment.
    ScopedClock fake(DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(3));
    const int64_t base = DateTime(2026, 12, 27, 15, 3, 22).Ticks();
    struct Case {
        DateTime value;
        TimeSpan offset;
        const char* want;
    };
    // The seventh digit is one tick, so base + 5 ends in .0000005. Utc is marked by Z, Unspecified
    // by no suffix, and Local by a numeric offset even when that is zero, which keeps the three
    // kinds apart in the text.
    const Case cases[] = {
        {DateTime::FromTicks(base, DateTimeKind::Utc), {}, "2026-12-27T15:03:22.0000000Z"},
        {DateTime::FromTicks(base + 1'234'567, DateTimeKind::Utc), {}, "2026-12-27T15:03:22.1234567Z"},
        {DateTime::FromTicks(base + 5, DateTimeKind::Unspecified), {}, "2026-12-27T15:03:22.0000005"},
        {DateTime::FromTicks(base, DateTimeKind::Local), TimeSpan::FromHours(3), "2026-12-27T15:03:22.0000000+03:00"},
        {DateTime::FromTicks(base, DateTimeKind::Local), TimeSpan::FromMinutes(-330), "2026-12-27T15:03:22.0000000-05:30"},
        {DateTime::FromTicks(base, DateTimeKind::Local), {}, "2026-12-27T15:03:22.0000000+00:00"},
        {DateTime::FromTicks(0, DateTimeKind::Utc), {}, "0001-01-01T00:00:00.0000000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        fake.clock().SetOffset(c.offset);
        EXPECT_EQ(c.value.ToIso8601(), c.want);
    }
}

TEST(DateTime, ParsesIso8601) {
    const int64_t base = DateTime(2026, 12, 27, 15, 3, 22).Ticks();
    struct Case {
        const char* text;
        int64_t ticks;
        DateTimeKind kind;
    };
    // An offset is subtracted to reach UTC: 18:03:22+03:00 becomes 15:03:22, and 01:33:22+1030 on
    // the 28th becomes 15:03:22 on the 27th. Fraction digits count from the left, so .5 is
    // 5'000'000 ticks. Text with Z or an offset yields Utc; text without either stays Unspecified.
    const Case cases[] = {
        {"2026-12-27T15:03:22.1234567Z", base + 1'234'567, DateTimeKind::Utc},
        {"2026-12-27T15:03:22Z", base, DateTimeKind::Utc},
        {"2026-12-27T15:03:22z", base, DateTimeKind::Utc},
        {"2026-12-27T15:03:22.5Z", base + 5'000'000, DateTimeKind::Utc},
        {"2026-12-27T15:03:22.123456789Z", base + 1'234'567, DateTimeKind::Utc},  // extra digits dropped
        {"2026-12-27T18:03:22+03:00", base, DateTimeKind::Utc},
        {"2026-12-27T09:33:22.0000000-05:30", base, DateTimeKind::Utc},
        {"2026-12-28T01:33:22+1030", base, DateTimeKind::Utc},
        {"2026-12-28T01:03:22+10", base, DateTimeKind::Utc},
        {"2026-12-28T00:03:22+09:00", base, DateTimeKind::Utc},  // offset moves the day back
        {"2026-12-27T15:03:22", base, DateTimeKind::Unspecified},
        {"2026-12-27 15:03:22", base, DateTimeKind::Unspecified},
        {"2026-12-27T15:03", base - 22 * kSecond, DateTimeKind::Unspecified},
        {"2026-12-27", DateTime(2026, 12, 27).Ticks(), DateTimeKind::Unspecified},
        {"2024-02-29T23:59:59.9999999", DateTime(2024, 3, 1).Ticks() - 1, DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->Ticks(), c.ticks);
        EXPECT_EQ(parsed->Kind(), c.kind);
    }
}

TEST(DateTime, MalformedIso8601GivesNullopt) {
    // The whole text must match, so leftover characters, even one space, reject it instead of
    // yielding the part before them. The last two rows are well formed, but their UTC instants
    // leave the valid range; that too gives nullopt, not the exception FromTicks would throw.
    const char* cases[] = {
        "",
        "abcd",
        "26-12-27",
        "2026/12/27",
        "2026-13-01",
        "2026-00-10",
        "2023-02-29",
        "2026-12-32",
        "0000-01-01",
        "2026-12-27T",
        "2026-12-27T24:00:00",
        "2026-12-27T15:60",
        "2026-12-27T15:03:60",
        "2026-12-27T15:3:22",
        "2026-12-27T15:03:22.",
        "2026-12-27T15:03:22.Z",
        "2026-12-27T15:03:22Zjunk",
        "2026-12-27T15:03:22 ",
        "2026-12-27T15:03:22+3:00",
        "2026-12-27T15:03:22+15:00",
        "2026-12-27T15:03:22+03:60",
        "2026-12-27T15:03:22+03:",
        "0001-01-01T00:00:00+01:00",  // before the first instant
        "9999-12-31T23:59:59-01:00",  // after the last one
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::ParseIso8601(text).has_value());
    }
}

TEST(DateTime, Iso8601RoundTrips) {
    ScopedClock fake(DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(3));
    // The samples cover the first two ticks, a fraction of seven nines, one with leading zeros,
    // and a value near the upper end that leaves room for the offset.
    const int64_t samples[] = {0, 1, DateTime(2024, 2, 29, 12, 0, 1).Ticks() + 9'999'999,
                               DateTime(1999, 12, 31, 23, 59, 59).Ticks() + 10, DateTime::MaxTicks - 4 * kDay};
    for (int64_t ticks : samples) {
        for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Unspecified}) {
            const DateTime d = DateTime::FromTicks(ticks, kind);
            SCOPED_TRACE(d.ToIso8601());
            const auto back = DateTime::ParseIso8601(d.ToIso8601());
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->Ticks(), ticks);
            EXPECT_EQ(back->Kind(), kind);
        }
        // Samples 0 and 1 stop here. Written with +03:00 they would name an instant before tick 0,
        // which the parser turns down.
        if (ticks < 3 * kHour) continue;  // local time earlier than UTC's first instant
        // A local value comes back as the same instant in UTC.
        const DateTime local = DateTime::FromTicks(ticks, DateTimeKind::Local);
        const auto back = DateTime::ParseIso8601(local.ToIso8601());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
        EXPECT_EQ(*back, local.ToUniversalTime());
    }
}

}  // namespace
