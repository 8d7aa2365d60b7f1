#pragma once
// Colour interpolation and HTML-style hex colours.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

Color Lerp(const Color& a, const Color& b, float t);  // t clamped to 0..1
Color LerpUnclamped(const Color& a, const Color& b, float t);

// "#RRGGBB", "#RRGGBBAA" (also the short "#RGB" / "#RGBA"), hex digits in either case.
// Anything else gives nullopt.
std::optional<Color> ColorFromHex(std::string_view text);
// "RRGGBB" / "RRGGBBAA", upper case, channels clamped to 0..1 and rounded to bytes.
std::string ColorToHexRGB(const Color& c);
std::string ColorToHexRGBA(const Color& c);

}  // namespace engine
