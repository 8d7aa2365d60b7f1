#pragma once
// The JSON text of a stored file (save records, preferences), read with the limits a damaged
// file needs: nesting deeper than the readers' recursion allows is refused before parsing, and
// so is anything after the one value, a NUL byte included (the parser would stop there and
// the rest of the file would be lost when it is written back).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deepest nesting of arrays and objects any reader of engine JSON accepts.
inline constexpr int MaxJsonNesting = 256;

// The offset of the bracket that opens nesting level `maxDepth + 1`, or npos.
std::size_t FindJsonNestingBeyond(std::string_view text, int maxDepth = MaxJsonNesting);

// The document, or nothing with `problem` saying what is wrong.
std::optional<nlohmann::ordered_json> ParseStoredJson(std::string_view text, std::string& problem);

}  // namespace engine
