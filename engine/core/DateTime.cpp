/*
 * Implements dates and durations as 64-bit counts of ticks, with DateTime counting from
 * 0001-01-01. Calendar fields are not stored: they are computed from the ticks through day-number
 * conversions, and edits go back through the inverse. DateTime results are built by FromTicks or
 * the checking constructor, so a value stays between 0 and MaxTicks. The current time and the
 * local offset both come from WallClock, which falls back to the system clock when no other is
 * set.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Days from 0001-01-01 to 1970-01-01, and the same instant in ticks.
constexpr int64_t kUnixEpochDays = 719'162;
constexpr int64_t kUnixEpochTicks = kUnixEpochDays * kTicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (era-based, exact for any year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to get a floored
    // 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before it: 31 for April, 61 for
    // May. This reproduces the 31/30 pattern without a table.
    const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146,097 days, and 719,468 is the distance from 0000-03-01 to 1970-01-01, which
    // makes 1970-01-01 day 0.
    return era * 146'097 + dayOfEra - 719'468;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil, using the same March-based years and eras, so the two must be changed
// together.
Civil CivilFromDays(int64_t z) {
    z += 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t dayOfEra = z - era * 146'097;
    // Takes the leap days out before dividing by 365. On the era's last day, 146,096, the terms
    // give 146,096 - 100 + 4 - 1 = 145,999, hence year 399; plain division would give 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 30 gives 152 / 153 = 0, March, and day 31 gives 157 / 153 =
    // 1, April.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so the calendar year
    // is one higher.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

Civil CivilFromTicks(int64_t ticks) { return CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays); }

int64_t TicksFromDate(int year, int month, int day) {
    return (DaysFromCivil(year, month, day) + kUnixEpochDays) * kTicksPerDay;
}

bool InRange(int64_t ticks) { return ticks >= 0 && ticks <= DateTime::MaxTicks; }

int64_t ClampTicks(int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

// Saturating sum for the zone conversions: a date near either end of the range sticks at the limit
// instead of throwing. On overflow the sign of b tells which end was passed.
int64_t AddClamped(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? DateTime::MaxTicks : 0;
    return ClampTicks(sum);
}

// Shared by the TimeSpan factories. Fractions of a tick are cut toward zero.
TimeSpan FromUnits(double value, double ticksPerUnit, const char* what) {
    if (std::isnan(value)) throw std::invalid_argument(fmt::format("TimeSpan::{}: NaN", what));
    const double ticks = value * ticksPerUnit;
    // 2^63 is exact in double; anything at or beyond it does not fit in int64.
    constexpr double limit = 9'223'372'036'854'775'808.0;
    // Checked before the cast, because converting a double that doesn't fit in int64 is undefined
    // behaviour.
    if (!(ticks < limit && ticks >= -limit))
        throw std::overflow_error(fmt::format("TimeSpan::{}({}) is out of range", what, value));
    return {static_cast<int64_t>(ticks)};
}

// The operating system's clock and zone.
class SystemWallClock final : public IWallClock {
public:
    DateTime UtcNow() override {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
        // Floors rather than truncates, so a clock set before 1970 still rounds to the earlier
        // tick.
        const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
        return DateTime::FromTicks(kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
    }

    // Gives the offset in force at the moment of the call, daylight saving included, or zero if
    // localtime_r fails.
    TimeSpan LocalOffset() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) == nullptr) return {};
        return {static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond};
    }
};

// Null means the system clock. The pointer is not owned, so a clock that is set must outlive its
// use.
std::atomic<IWallClock*> g_clock{nullptr};

IWallClock& SystemClock() {
    static SystemWallClock clock;
    return clock;
}

}  // namespace

// --- TimeSpan ---

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return FromUnits(ms, static_cast<double>(TicksPerMillisecond), "FromMilliseconds");
}
TimeSpan TimeSpan::FromSeconds(double s) {
    return FromUnits(s, static_cast<double>(TicksPerSecond), "FromSeconds");
}
TimeSpan TimeSpan::FromMinutes(double m) {
    return FromUnits(m, static_cast<double>(TicksPerMinute), "FromMinutes");
}
TimeSpan TimeSpan::FromHours(double h) {
    return FromUnits(h, static_cast<double>(TicksPerHour), "FromHours");
}
TimeSpan TimeSpan::FromDays(double d) {
    return FromUnits(d, static_cast<double>(TicksPerDay), "FromDays");
}

// Casting before the division keeps the fraction: 90 seconds is 1.5 total minutes.
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
double TimeSpan::TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
double TimeSpan::TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

// These parts truncate toward zero and carry the sign of the span: -90 seconds gives Minutes -1
// and Seconds -30.
int TimeSpan::Days() const { return static_cast<int>(ticks / TicksPerDay); }
int TimeSpan::Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

// --- DateTime ---

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind) {
    // The month test must come before DaysInMonth, which throws its own error for a bad month.
    // Second 60 is refused, so leap seconds can't be represented.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        throw std::out_of_range(fmt::format("DateTime({}-{}-{} {}:{}:{}) is not a valid date and time",
                                            year, month, day, hour, minute, second));
    }
    _ticks = TicksFromDate(year, month, day) + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// Gate for tick values computed elsewhere: it throws outside 0 to MaxTicks, so callers that
// mustn't throw clamp or test the range first.
DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (!InRange(ticks)) throw std::out_of_range(fmt::format("DateTime ticks {} are out of range", ticks));
    DateTime d;
    d._ticks = ticks;
    d._kind = kind;
    return d;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The limits are compared in seconds, before the multiplication below, so a huge input can't
    // overflow int64.
    constexpr int64_t minSeconds = -kUnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < minSeconds || seconds > maxSeconds)
        throw std::out_of_range(fmt::format("Unix time {} s is out of range", seconds));
    return FromTicks(kUnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::MaxValue() { return FromTicks(MaxTicks); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// Rebuilt from the bare ticks, so the result is marked Utc whatever kind the installed clock
// returned.
DateTime DateTime::UtcNow() { return FromTicks(WallClock::Get().UtcNow().Ticks(), DateTimeKind::Utc); }

DateTime DateTime::Today() { return Now().Date(); }

// By this rule 2000 is a leap year and 1900 is not.
bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range(fmt::format("month {} is out of range", month));
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Each of these three repeats the whole conversion, so code that needs several fields calls
// CivilFromTicks once instead.
int DateTime::Year() const { return CivilFromTicks(_ticks).year; }
int DateTime::Month() const { return CivilFromTicks(_ticks).month; }
int DateTime::Day() const { return CivilFromTicks(_ticks).day; }
int DateTime::Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }

int DateTime::DayOfYear() const {
    const Civil c = CivilFromTicks(_ticks);
    // Adding 1 makes 1 January day 1.
    return static_cast<int>((_ticks - TicksFromDate(c.year, 1, 1)) / kTicksPerDay) + 1;
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((_ticks / kTicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return FromTicks(_ticks - _ticks % kTicksPerDay, _kind); }

TimeSpan DateTime::TimeOfDay() const { return {_ticks % kTicksPerDay}; }

int64_t DateTime::ToUnixSeconds() const {
    const int64_t sinceEpoch = ToUniversalTime()._ticks - kUnixEpochTicks;
    // Floor, so instants before 1970 count down from the second they fall in.
    int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
    // Half a second before 1970 divides to 0 with a negative remainder, and so becomes -1.
    if (sinceEpoch % TimeSpan::TicksPerSecond < 0) --seconds;
    return seconds;
}

DateTime DateTime::ToUniversalTime() const {
    // Unspecified is treated as local time here, while ToLocalTime treats it as UTC, so such a
    // value is shifted in either direction.
    if (_kind == DateTimeKind::Utc) return *this;
    const int64_t offset = WallClock::Get().LocalOffset().ticks;
    return FromTicks(AddClamped(_ticks, -offset), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    const int64_t offset = WallClock::Get().LocalOffset().ticks;
    return FromTicks(AddClamped(_ticks, offset), DateTimeKind::Local);
}

DateTime DateTime::Add(TimeSpan t) const {
    int64_t sum = 0;
    // Signed overflow is undefined in C++, so the sum is made with the checked builtin. Unlike the
    // zone conversions, leaving the range throws.
    if (__builtin_add_overflow(_ticks, t.ticks, &sum) || !InRange(sum))
        throw std::out_of_range("DateTime arithmetic left the range 0001-01-01 .. 9999-12-31");
    return FromTicks(sum, _kind);
}

DateTime DateTime::AddMonths(int months) const {
    // 120,000 months is 10,000 years, more than the whole range, so no useful value is refused.
    if (months < -120'000 || months > 120'000)
        throw std::out_of_range(fmt::format("AddMonths({}) is out of range", months));
    const Civil c = CivilFromTicks(_ticks);
    // Counts months from year 0 so that year carries need no special case: January 2024 minus one
    // month is 24,287, which is year 2023 and month 12.
    const int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    // Floors negative totals, keeping the month within 1 to 12.
    const int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = static_cast<int>(total - year * 12) + 1;
    if (year < 1 || year > 9999)
        throw std::out_of_range("DateTime arithmetic left the range 0001-01-01 .. 9999-12-31");
    const int y = static_cast<int>(year);
    // Clamps to the length of the target month: 31 January 2024 plus one month is 29 February. The
    // time of day is kept.
    const int day = c.day < DaysInMonth(y, month) ? c.day : DaysInMonth(y, month);
    return FromTicks(TicksFromDate(y, month, day) + _ticks % kTicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 from overflowing and within the limit AddMonths accepts.
    if (years < -10'000 || years > 10'000)
        throw std::out_of_range(fmt::format("AddYears({}) is out of range", years));
    return AddMonths(years * 12);
}

std::string DateTime::ToIso8601() const {
    const Civil c = CivilFromTicks(_ticks);
    // Seven fraction digits hold a full tick count, so no precision is lost. An Unspecified value
    // gets no zone suffix.
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", c.year, c.month, c.day,
                                  Hour(), Minute(), Second(), _ticks % TimeSpan::TicksPerSecond);
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const int64_t minutes = WallClock::Get().LocalOffset().ticks / TimeSpan::TicksPerMinute;
        // The sign is split off because / and % on a negative number would put it in both parts:
        // -210 minutes must print as -03:30.
        const int64_t magnitude = minutes < 0 ? -minutes : minutes;
        out += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    }
    return out;
}

namespace {

// A forward-only reader over the text being parsed.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // Returns '\0' past the end, so the Take and IsDigit calls made by the parser simply fail
    // there and need no bounds check.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    bool IsDigit() const { return Peek() >= '0' && Peek() <= '9'; }
    // Exactly n digits.
    std::optional<int> Number(int n) {
        int value = 0;
        for (int i = 0; i < n; ++i) {
            // Digits already read stay consumed on failure, which is harmless because the parser
            // gives up at once.
            if (!IsDigit()) return std::nullopt;
            value = value * 10 + (text[pos++] - '0');
        }
        return value;
    }
};

}  // namespace

// Accepts a date alone, or a date and hh:mm with optional seconds, fraction and zone. Malformed
// text yields nullopt rather than an exception, and text without a zone stays Unspecified.
std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    Cursor in{text};
    const auto year = in.Number(4);
    if (!year || !in.Take('-')) return std::nullopt;
    const auto month = in.Number(2);
    if (!month || !in.Take('-')) return std::nullopt;
    const auto day = in.Number(2);
    if (!day) return std::nullopt;
    // Order matters here too: DaysInMonth would throw on a month outside 1 to 12.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;
    int64_t ticks = TicksFromDate(*year, *month, *day);

    DateTimeKind kind = DateTimeKind::Unspecified;
    if (!in.AtEnd()) {
        if (!(in.Take('T') || in.Take('t') || in.Take(' '))) return std::nullopt;
        const auto hour = in.Number(2);
        if (!hour || !in.Take(':')) return std::nullopt;
        const auto minute = in.Number(2);
        if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
        int second = 0;
        int64_t fraction = 0;
        if (in.Take(':')) {
            const auto s = in.Number(2);
            if (!s || *s > 59) return std::nullopt;
            second = *s;
            if (in.Take('.') || in.Take(',')) {
                if (!in.IsDigit()) return std::nullopt;
                int digits = 0;
                while (in.IsDigit()) {
                    // A tick is the seventh decimal, so further digits are read past but dropped
                    // without rounding.
                    if (digits < 7) {
                        fraction = fraction * 10 + (in.text[in.pos] - '0');
                        ++digits;
                    }
                    ++in.pos;
                }
                // Pads short fractions to ticks: ".5" is read as 5 and becomes 5,000,000.
                for (; digits < 7; ++digits) fraction *= 10;
            }
        }
        ticks += *hour * TimeSpan::TicksPerHour + *minute * TimeSpan::TicksPerMinute +
                 second * TimeSpan::TicksPerSecond + fraction;

        if (in.Take('Z') || in.Take('z')) {
            kind = DateTimeKind::Utc;
        } else if (in.Peek() == '+' || in.Peek() == '-') {
            const bool negative = in.Peek() == '-';
            ++in.pos;
            const auto offsetHours = in.Number(2);
            if (!offsetHours) return std::nullopt;
            int offsetMinutes = 0;
            if (!in.AtEnd()) {
                // The colon is optional, so +02, +0230 and +02:30 are all accepted.
                in.Take(':');
                const auto m = in.Number(2);
                if (!m) return std::nullopt;
                offsetMinutes = *m;
            }
            if (*offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
            // An input of 12:00+02:00 is stored as 10:00 UTC; the original offset is not kept.
            const int64_t offset = (*offsetHours * 60 + offsetMinutes) * TimeSpan::TicksPerMinute;
            // Local time minus offset is UTC.
            ticks += negative ? offset : -offset;
            kind = DateTimeKind::Utc;
        }
    }
    // Refuses trailing text. The range is tested again because an offset can push a date near the
    // limits outside it, where FromTicks would throw.
    if (!in.AtEnd() || !InRange(ticks)) return std::nullopt;
    return FromTicks(ticks, kind);
}

// --- WallClock ---

void WallClock::Set(IWallClock* clock) { g_clock.store(clock); }

// The pointer is loaded on each call, so a newly set clock takes effect at the next reading of the
// time or offset.
IWallClock& WallClock::Get() {
    IWallClock* clock = g_clock.load();
    return clock != nullptr ? *clock : SystemClock();
}

}  // namespace engine
