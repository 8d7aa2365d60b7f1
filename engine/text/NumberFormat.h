#pragma once
// .NET-compatible number formatting with an explicit culture.
//
// Standard formats: "F"/"Fn" fixed, "N"/"Nn" grouped (default 2 decimals), "G"/"Gn" general,
// "R" round-trip, "Dn" integers padded to n digits; "" means "G".
// Custom patterns: '0' (digit or zero), '#' (digit if any), '.', ',' (grouping, or a division
// by 1000 right before the point), '%' (x100), ';' sections (positive;negative;zero), and
// literals ('...', "...", \x). Exponent patterns ("0E+0") and other standard letters throw
// std::invalid_argument, as do malformed formats.
//
// Rounding is halves away from zero on the exact binary value: "F0" of 2.5 is "3", "F2" of
// 2.675 (really 2.67499999...) is "2.67". Custom patterns first cut the value to 15 (double)
// or 7 (float) significant digits, as .NET does, so "0.00" of 2.675 is "2.68". A float is
// formatted by its own exact value, not by a double that merely looks like it. A result whose
// digits are all zero never carries a minus sign ("-0.4" in "F0" is "0").
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/Culture.h"

namespace engine {

std::string FormatNumber(double value, std::string_view format, const Culture& culture);
std::string FormatNumber(float value, std::string_view format, const Culture& culture);

namespace detail {
std::string FormatSigned(int64_t value, std::string_view format, const Culture& culture);
std::string FormatUnsigned(uint64_t value, std::string_view format, const Culture& culture);
}  // namespace detail

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string FormatNumber(T value, std::string_view format, const Culture& culture) {
    if constexpr (std::is_signed_v<T>)
        return detail::FormatSigned(static_cast<int64_t>(value), format, culture);
    else
        return detail::FormatUnsigned(static_cast<uint64_t>(value), format, culture);
}

// Nearest integer, halves to even (std::nearbyint in the default rounding mode).
double RoundHalfEven(double value);
// To `digits` decimals (0..15), halves to even, scaling by a power of ten as .NET's Math.Round.
double RoundHalfEven(double value, int digits);
// The same with halves away from zero (Math.Round with MidpointRounding.AwayFromZero).
double RoundHalfAwayFromZero(double value, int digits = 0);

}  // namespace engine
