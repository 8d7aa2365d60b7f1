#pragma once
// .NET time-span formats.
//   "c" (also "t", "T"): [-][d.]hh:mm:ss[.fffffff]
//   "g": [-][d:]h:mm:ss[.FFFFFFF]      "G": [-]d:hh:mm:ss.fffffff   (culture's decimal separator)
//   custom: d..dddddddd, h/hh, m/mm, s/ss (components 0-23, 0-59, 0-59), f..fffffff,
//   F..FFFFFFF (trailing zeros dropped), '...' / "..." literals, \x escapes one character,
//   "%h" for a single specifier. Any other character (an unescaped ':' too) throws
//   std::invalid_argument, as does a malformed format. Custom formats show no sign.
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/text/Culture.h"

namespace engine {

std::string FormatTimeSpan(TimeSpan span, std::string_view format, const Culture& culture);
// The invariant culture (custom formats and "c" do not depend on it).
std::string FormatTimeSpan(TimeSpan span, std::string_view format);

}  // namespace engine
