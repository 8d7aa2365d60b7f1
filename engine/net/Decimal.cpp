/*
 * Stores a number as a sign, a string of digits and a count of decimals, so its value is the
 * digits divided by ten to the scale. Parse is where other values enter, including doubles and
 * integers, which are turned into text first. Later operations shift the point by adding or
 * cutting digits, and binary floating point appears only at the double conversions.
 */
#include "engine/net/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int MaxExponent = 400;  // beyond any double; keeps hostile input from allocating much

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Collapses a run of zeros to a single "0". IsZero and the length comparison in Compare both rely
// on this form.
std::string StripLeadingZeros(std::string digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    return digits.substr(first);
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    // A '+' is consumed too, but only '-' sets the flag.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    while (i < text.size() && IsDigit(text[i])) digits += text[i++];
    int fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            digits += text[i++];
            ++fracDigits;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." does not.
    if (digits.empty()) return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        const std::size_t expStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            exponent = exponent * 10 + (text[i++] - '0');
            // Checked after every digit, so the int cannot overflow however long the exponent is.
            if (exponent > MaxExponent) return std::nullopt;
        }
        if (i == expStart) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    // Anything left over, such as a space or a second point, rejects the whole text.
    if (i != text.size()) return std::nullopt;

    Decimal d;
    d._negative = negative;
    // "19.90" gives digits 1990 and scale 2. "1.5e3" gives 1 - 3 = -2, so two zeros are appended
    // and 1500 is stored with scale 0; a stored scale is never negative.
    int scale = fracDigits - exponent;
    if (scale < 0) {
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    d._digits = StripLeadingZeros(std::move(digits));
    d._scale = scale;
    return d;
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) return {};
    char buf[64];
    // Without a format argument, to_chars writes the shortest text that reads back as the same
    // double, in plain or exponent form. Parse accepts both.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return Parse(std::string_view(buf, static_cast<std::size_t>(end - buf))).value_or(Decimal{});
}

Decimal Decimal::FromInt(std::int64_t value) {
    return Parse(std::to_string(value)).value_or(Decimal{});
}

bool Decimal::IsZero() const { return _digits == "0"; }

std::int64_t Decimal::MultiplyBy1e6() const {
    // Multiplying by a million moves the point six places. 19.99 has scale 2, so four zeros are
    // added to 1999, giving 19990000; 0.0000019 has scale 7, so one digit is cut, leaving 1.
    const int scale = _scale - 6;
    std::string whole;
    if (scale <= 0) {
        whole = IsZero() ? "0" : _digits + std::string(static_cast<std::size_t>(-scale), '0');
    } else if (_digits.size() > static_cast<std::size_t>(scale)) {
        whole = _digits.substr(0, _digits.size() - static_cast<std::size_t>(scale));  // truncates
    } else {
        return 0;
    }
    std::uint64_t magnitude = 0;
    const auto [ptr, err] = std::from_chars(whole.data(), whole.data() + whole.size(), magnitude);
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative range reaches one further than the positive, so the limit is raised by one for
    // negative values.
    if (err == std::errc::result_out_of_range || ptr != whole.data() + whole.size() || magnitude > max + (_negative ? 1 : 0)) {
        return _negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    if (!_negative) return static_cast<std::int64_t>(magnitude);
    // The lowest int64 has no positive counterpart, so it is returned directly instead of being
    // negated.
    return magnitude == max + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
}

std::string Decimal::ToString() const {
    std::string out;
    if (IsNegative()) out += '-';
    if (_scale == 0) return out + _digits;
    std::string digits = _digits;
    if (digits.size() <= static_cast<std::size_t>(_scale)) {
        // Pads so that one digit stands before the point: digits "1" with scale 3 become "0001"
        // and print as 0.001.
        digits.insert(0, static_cast<std::size_t>(_scale) + 1 - digits.size(), '0');
    }
    const std::size_t point = digits.size() - static_cast<std::size_t>(_scale);
    out += digits.substr(0, point);
    out += '.';
    out += digits.substr(point);
    return out;
}

double Decimal::ToDouble() const {
    const std::string text = ToString();
    double value = 0.0;
    const auto [ptr, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow and underflow with the same code and leaves value untouched, so
    // the size of the number decides which it was.
    if (err == std::errc::result_out_of_range) {
        // Too small gives zero; too large gives infinity, with the sign.
        const bool tiny = _scale > 0 && _digits.size() <= static_cast<std::size_t>(_scale);
        if (tiny) return IsNegative() ? -0.0 : 0.0;
        return IsNegative() ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

int Decimal::Compare(const Decimal& other) const {
    const bool negA = IsNegative();
    const bool negB = other.IsNegative();
    // IsNegative is false for a negative zero, so -0 and 0 go on to compare equal.
    if (negA != negB) return negA ? -1 : 1;
    // Same sign: compare magnitudes at a common scale.
    const int scale = std::max(_scale, other._scale);
    // Zero stays a single digit; padded zeros would make it look longer, and so larger, than a
    // small number.
    std::string a = IsZero() ? "0" : _digits + std::string(static_cast<std::size_t>(scale - _scale), '0');
    std::string b = other.IsZero() ? "0" : other._digits + std::string(static_cast<std::size_t>(scale - other._scale), '0');
    int magnitude = 0;
    // With no leading zeros the longer string is the larger number, and at equal length text order
    // is numeric order. 2 against 10.5 becomes "20" against "105"; 1.5 against 1.50 becomes "150"
    // twice.
    if (a.size() != b.size()) {
        magnitude = a.size() < b.size() ? -1 : 1;
    } else {
        const int c = a.compare(b);
        magnitude = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return negA ? -magnitude : magnitude;
}

}  // namespace engine
