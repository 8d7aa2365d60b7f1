#pragma once
// What the country check reads from the geo-IP service's answer.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocationData {
    std::string country_code;  // two letters; empty when the answer has none

    // The answer as read, or nullopt with `problem` saying why it cannot be used (not JSON,
    // not an object, a code that is not a text). A missing or null code reads as empty.
    static std::optional<LocationData> FromJson(std::string_view text, std::string& problem);
};

}  // namespace game
