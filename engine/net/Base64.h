#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // nullopt for malformed input: a character outside the alphabet, a length that is not a
    // multiple of four, misplaced padding, or padding bits that are not zero. Whitespace
    // (space, tab, CR, LF) between characters is ignored, as in wrapped payloads.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
