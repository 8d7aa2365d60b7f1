#pragma once
// .NET-like calendar time: ticks of 100 ns since 0001-01-01T00:00:00, with a kind.
// The wall clock behind Now/UtcNow is injectable so tests can fix "now".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;
    int64_t ticks = 0;

    static TimeSpan FromTicks(int64_t t) { return {t}; }
    // From a count of units: full tick precision, truncated toward zero. A NaN throws
    // std::invalid_argument; a value beyond the tick range throws std::overflow_error.
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;
    double TotalMilliseconds() const;
    int Days() const;     // whole days, signed
    int Hours() const;    // 0..23 of the remainder (signed like .NET)
    int Minutes() const;  // 0..59
    int Seconds() const;  // 0..59
    int Milliseconds() const;

    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
    TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(int64_t seconds);  // UTC

    static DateTime Now();     // local, from the wall clock
    static DateTime UtcNow();  // UTC, from the wall clock
    static DateTime Today();   // local midnight
    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();  // 9999-12-31T23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 = Sunday, as .NET
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;
    int64_t ToUnixSeconds() const;  // treats the value as UTC after ToUniversalTime

    // Local -> Utc by the clock's current offset; Utc unchanged. Unspecified counts as local
    // here and as UTC in ToLocalTime, as .NET does. Results clamp to Min/MaxValue.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;  // Utc -> Local; Local unchanged

    // Results outside 0001-01-01 .. 9999-12-31 throw std::out_of_range (as do the
    // constructor and FromTicks given values out of range).
    DateTime Add(TimeSpan t) const;
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    // Calendar steps; a day past the end of the target month becomes its last day.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Compare and subtract by ticks only, as .NET does (the kind is ignored).
    friend bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a._ticks <=> b._ticks; }
    TimeSpan operator-(const DateTime& o) const { return {_ticks - o._ticks}; }
    DateTime operator+(TimeSpan t) const { return Add(t); }
    DateTime operator-(TimeSpan t) const { return Add(-t); }

    // ISO 8601 round trip: "2026-12-27T15:03:22.1234567Z" for Utc, "+03:00"-style offset (the
    // wall clock's current one) for Local, no suffix for Unspecified.
    // Parse accepts "yyyy-MM-dd[Thh:mm[:ss[.f...]]][Z|+hh:mm|-hh:mm|+hhmm|+hh]": a zone suffix
    // gives a Utc value converted to UTC, none gives Unspecified; fraction digits past the 7th
    // are dropped; malformed or out-of-range text gives nullopt (it never throws).
    std::string ToIso8601() const;
    static std::optional<DateTime> ParseIso8601(std::string_view text);

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

// Source of "now" for DateTime. The default reads the system clock and the local zone.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime UtcNow() = 0;
    virtual TimeSpan LocalOffset() = 0;  // local time minus UTC at this moment
};

class WallClock {
public:
    // Replaces the clock (nullptr restores the system clock). The caller keeps ownership.
    static void Set(IWallClock* clock);
    static IWallClock& Get();
};

// A settable clock for tests.
class FakeWallClock final : public IWallClock {
public:
    explicit FakeWallClock(DateTime utc, TimeSpan offset = {}) : _utc(utc), _offset(offset) {}
    DateTime UtcNow() override { return _utc; }
    TimeSpan LocalOffset() override { return _offset; }
    void SetUtc(DateTime utc) { _utc = utc; }
    void Advance(TimeSpan t) { _utc = _utc + t; }
    void SetOffset(TimeSpan o) { _offset = o; }

private:
    DateTime _utc;
    TimeSpan _offset;
};

}  // namespace engine
