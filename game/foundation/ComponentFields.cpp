#include "game/foundation/ComponentFields.h"

#include <fmt/format.h>

#include "game/foundation/AssetFiles.h"

namespace game {

namespace {

// A string member, or `otherwise` when it is missing or not a string (the loader reports that).
std::string StringOr(const engine::Json& object, const char* key, std::string otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::move(otherwise);
}

}  // namespace

void ForEachComponentFields(const std::filesystem::path& root, const std::function<void(const ComponentFields&)>& visit) {
    ForEachSceneObject(root, [&visit](const std::string& file, const engine::Json& object) {
        const std::string objectName = StringOr(object, "name", StringOr(object, "prefab", "?"));
        const engine::Json components = object.value("components", engine::Json::array());
        if (components.is_array())
            for (const engine::Json& c : components) {
                if (!c.is_object()) continue;
                const std::string type = StringOr(c, "type", "");
                const engine::Json fields = c.value("fields", engine::Json::object());
                if (fields.is_object()) visit({file, fmt::format("{}/{}", objectName, type), type, fields, false});
            }
        // Keys "#id/Type" and "/Type" name a component; "#id" alone names an object's own settings.
        const engine::Json overrides = object.value("overrides", engine::Json::object());
        if (!overrides.is_object()) return;
        for (const auto& [key, fields] : overrides.items()) {
            const size_t slash = key.rfind('/');
            if (slash == std::string::npos || slash + 1 == key.size() || !fields.is_object()) continue;
            visit({file, fmt::format("{}.overrides[{}]", objectName, key), key.substr(slash + 1), fields, true});
        }
    });
}

}  // namespace game
