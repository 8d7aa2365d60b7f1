/*
 * Screens stored text before it is trusted to the recursive readers. A bracket scan bounds the
 * nesting, a search refuses NUL bytes, and what passes is parsed with exceptions turned off, so a
 * failure comes back as an empty optional with the reason in `problem`.
 */
#include "engine/store/StoredJson.h"

#include <fmt/format.h>

namespace engine {

std::size_t FindJsonNestingBeyond(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string, so brackets later in that string still count as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" returns offset 2, the bracket that would open level 3.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::optional<nlohmann::ordered_json> ParseStoredJson(std::string_view text, std::string& problem) {
    if (FindJsonNestingBeyond(text) != std::string_view::npos) {
        problem = fmt::format("not valid JSON: nested deeper than {} levels", MaxJsonNesting);
        return std::nullopt;
    }
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        problem = fmt::format("not valid JSON: a NUL byte at offset {}", nul);
        return std::nullopt;
    }
    // Strict: only whitespace may follow the value.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        problem = "not valid JSON";
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
