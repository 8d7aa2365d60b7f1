#pragma once
// Text lengths as the game measures them: in UTF-16 code units, from UTF-8 text.
#include <cstddef>
#include <string_view>

namespace engine {

// Code points above U+FFFF count 2; each malformed byte counts 1 (it would decode to U+FFFD).
size_t Utf16Length(std::string_view utf8);

}  // namespace engine
