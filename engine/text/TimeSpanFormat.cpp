/*
 * Formats a time span by first cutting its tick count into a sign and positive day, hour, minute,
 * second and fraction parts, then writing those parts out. An empty format or a single letter
 * picks one of the fixed layouts, and anything longer is read from left to right as a custom
 * pattern. The parts stay unchanged after the split, and the layouts append to a local string. A
 * format error throws, so half-built text never reaches the caller.
 */
#include "engine/text/TimeSpanFormat.h"

#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

// The span split into positive components.
struct Parts {
    // Custom patterns never read this, so -5 s and 5 s come out the same there.
    bool negative;
    // The one component that does not wrap: whole days pile up here, while hours stay below 24.
    uint64_t days;
    int hours, minutes, seconds;
    int fraction;  // ticks within the second, 0..9999999
};

Parts Split(TimeSpan span) {
    const bool negative = span.ticks < 0;
    // The magnitude of the most negative span only fits unsigned.
    const uint64_t t = negative ? 0 - static_cast<uint64_t>(span.ticks) : static_cast<uint64_t>(span.ticks);
    const auto perSecond = static_cast<uint64_t>(TimeSpan::TicksPerSecond);
    // Each unit is a division of the whole seconds, wrapped by the next larger one. 93784 s gives
    // 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
    const uint64_t seconds = t / perSecond;
    return {negative,
            seconds / 86'400,
            static_cast<int>(seconds / 3600 % 24),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60),
            static_cast<int>(t % perSecond)};
}

// `width` is a minimum: 7 at width 2 gives "07", while 123 at width 2 stays "123".
void AppendPadded(std::string& out, uint64_t value, int width) {
    const std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

[[noreturn]] void BadFormat(std::string_view format, std::string_view why) {
    throw std::invalid_argument("TimeSpan format \"" + std::string(format) + "\" is invalid: " + std::string(why));
}

// Seven fraction digits cut to `width`; trimmed of trailing zeros when `trim` (nothing if all zero).
void AppendFraction(std::string& out, int fraction, int width, bool trim) {
    // Integer division cuts and never rounds, so 9999999 at width 3 gives 999 and cannot carry
    // into the seconds.
    int value = fraction;
    for (int i = width; i < 7; ++i) value /= 10;
    int digits = width;
    // The digit count shrinks with the value, which keeps leading zeros right: 500000 at width 7
    // trims to 5 with two digits left, written "05".
    if (trim) {
        while (digits > 0 && value % 10 == 0) {
            value /= 10;
            --digits;
        }
        if (digits == 0) return;
    }
    AppendPadded(out, static_cast<uint64_t>(value), digits);
}

// The fraction is either absent or a full seven digits: 1.5 s gives "00:00:01.5000000".
std::string Constant(const Parts& p) {
    std::string out;
    if (p.negative) out += '-';
    if (p.days != 0) {
        out += std::to_string(p.days);
        out += '.';
    }
    AppendPadded(out, static_cast<uint64_t>(p.hours), 2);
    out += ':';
    AppendPadded(out, static_cast<uint64_t>(p.minutes), 2);
    out += ':';
    AppendPadded(out, static_cast<uint64_t>(p.seconds), 2);
    if (p.fraction != 0) {
        out += '.';
        AppendPadded(out, static_cast<uint64_t>(p.fraction), 7);
    }
    return out;
}

// With a '.' separator, 1.5 s gives "0:00:01.5" in the short form and "0:00:00:01.5000000" in the
// long one.
std::string General(const Parts& p, bool longForm, const Culture& c) {
    std::string out;
    if (p.negative) out += '-';
    if (longForm || p.days != 0) {
        out += std::to_string(p.days);
        out += ':';
    }
    AppendPadded(out, static_cast<uint64_t>(p.hours), longForm ? 2 : 1);
    out += ':';
    AppendPadded(out, static_cast<uint64_t>(p.minutes), 2);
    out += ':';
    AppendPadded(out, static_cast<uint64_t>(p.seconds), 2);
    if (longForm) {
        out += c.decimalSeparator;
        AppendPadded(out, static_cast<uint64_t>(p.fraction), 7);
    } else if (p.fraction != 0) {
        // A nonzero fraction at full width keeps at least one digit after trimming, so the
        // separator is never left dangling.
        out += c.decimalSeparator;
        AppendFraction(out, p.fraction, 7, true);
    }
    return out;
}

std::string Custom(const Parts& p, std::string_view format) {
    std::string out;
    size_t i = 0;
    // Runs one specifier starting at i (a run of the same letter) and returns the next index.
    auto specifier = [&](size_t at, bool single) -> size_t {
        const char ch = format[at];
        size_t end = at + 1;
        // After '%' just one letter is taken, so "%hh" is two specifiers and writes 5 hours as
        // "55".
        if (!single)
            while (end < format.size() && format[end] == ch) ++end;
        const int count = static_cast<int>(end - at);
        switch (ch) {
            case 'd':
                // The limit is on the letters in the pattern; a day count with more digits is
                // still written in full.
                if (count > 8) BadFormat(format, "more than 8 'd'");
                AppendPadded(out, p.days, count);
                break;
            case 'h':
                if (count > 2) BadFormat(format, "more than 2 'h'");
                AppendPadded(out, static_cast<uint64_t>(p.hours), count);
                break;
            case 'm':
                if (count > 2) BadFormat(format, "more than 2 'm'");
                AppendPadded(out, static_cast<uint64_t>(p.minutes), count);
                break;
            case 's':
                if (count > 2) BadFormat(format, "more than 2 's'");
                AppendPadded(out, static_cast<uint64_t>(p.seconds), count);
                break;
            case 'f':
            case 'F':
                if (count > 7) BadFormat(format, "more than 7 fraction digits");
                AppendFraction(out, p.fraction, count, ch == 'F');
                break;
            default: BadFormat(format, std::string("unexpected '") + ch + "'");
        }
        return end;
    };
    while (i < format.size()) {
        const char ch = format[i];
        // Literals are handled before specifiers, so letters such as 'd' or 'h' inside them are
        // copied as text.
        if (ch == '\\') {
            if (i + 1 >= format.size()) BadFormat(format, "a backslash ends the format");
            out += format[i + 1];
            i += 2;
        } else if (ch == '\'' || ch == '"') {
            // Only the same kind of quote closes the literal, so the other kind can stand inside
            // it. A backslash in there is copied as it is.
            const size_t end = format.find(ch, i + 1);
            if (end == std::string_view::npos) BadFormat(format, "a quoted literal is not closed");
            out.append(format.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (ch == '%') {
            if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat(format, "'%' needs a specifier after it");
            i = specifier(i + 1, true);
        } else {
            i = specifier(i, false);
        }
    }
    return out;
}

}  // namespace

std::string FormatTimeSpan(TimeSpan span, std::string_view format, const Culture& culture) {
    const Parts parts = Split(span);
    if (format.empty()) return Constant(parts);
    // A lone letter never reaches the custom parser: "h" throws, while "%h" is two characters long
    // and works.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'c':
            case 't':
            case 'T': return Constant(parts);
            case 'g': return General(parts, false, culture);
            case 'G': return General(parts, true, culture);
            default: BadFormat(format, "a one-letter format must be c, t, T, g or G (use %x for a specifier)");
        }
    }
    return Custom(parts, format);
}

std::string FormatTimeSpan(TimeSpan span, std::string_view format) {
    return FormatTimeSpan(span, format, Culture::Invariant());
}

}  // namespace engine
