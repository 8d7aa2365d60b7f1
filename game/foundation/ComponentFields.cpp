/*
 * Turns each object of the prefab and scene files into ComponentFields records: first the object's
 * own components, then the overrides it lays over a prefab's components.
 */
#include "game/foundation/ComponentFields.h"

#include <fmt/format.h>

#include "game/foundation/AssetFiles.h"

namespace game {

void ForEachComponentFields(const std::filesystem::path& root, const std::function<void(const ComponentFields&)>& visit) {
    ForEachSceneObject(root, [&visit](const std::string& file, const engine::Json& object) {
        // An object without a name of its own is reported under its prefab, and as "?" when it has
        // neither.
        const std::string objectName = TextMember(object, "name", TextMember(object, "prefab", "?"));
        const engine::Json components = object.value("components", engine::Json::array());
        if (components.is_array())
            for (const engine::Json& c : components) {
                if (!c.is_object()) continue;
                const std::string type = TextMember(c, "type", "");
                const engine::Json fields = c.value("fields", engine::Json::object());
                // The record refers to the file name and fields held here, so it is valid only
                // during the call.
                if (fields.is_object()) visit({file, fmt::format("{}/{}", objectName, type), type, fields, false});
            }
        // Keys "#id/Type" and "/Type" name a component; "#id" alone names an object's own settings.
        const engine::Json overrides = object.value("overrides", engine::Json::object());
        if (!overrides.is_object()) return;
        for (const auto& [key, fields] : overrides.items()) {
            const size_t slash = key.rfind('/');
            // "#12/Gun" splits at its last slash into type "Gun"; "#12" has no slash and "#12/" no
            // type after it, so both are skipped.
            if (slash == std::string::npos || slash + 1 == key.size() || !fields.is_object()) continue;
            visit({file, fmt::format("{}.overrides[{}]", objectName, key), key.substr(slash + 1), fields, true});
        }
    });
}

}  // namespace game
