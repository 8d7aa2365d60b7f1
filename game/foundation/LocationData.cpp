/*
 * Parses the answer and accepts it in steps, each refusal leaving its reason in `problem`, which
 * stays untouched on success.
 */
#include "game/foundation/LocationData.h"

#include "engine/net/Json.h"

namespace game {

std::optional<LocationData> LocationData::FromJson(std::string_view text, std::string& problem) {
    const auto doc = engine::JsonReader::Parse(text);
    if (!doc) {
        problem = "the answer is not JSON";
        return std::nullopt;
    }
    if (!doc->IsObject()) {
        problem = "the answer is not a JSON object";
        return std::nullopt;
    }
    const engine::JsonReader code = doc->Get("country_code");
    // Missing, null and text codes pass; a number such as 7 is refused here, before AsString reads
    // it.
    if (!code.Empty() && !code.IsNull() && !code.IsString()) {
        problem = "the answer's country_code is not a text";
        return std::nullopt;
    }
    return LocationData{code.AsString()};
}

}  // namespace game
