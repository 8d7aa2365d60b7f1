#include "game/battle/MissionListsCheck.h"

#include <string>

#include <fmt/format.h>

#include "game/foundation/AssetFiles.h"

namespace game {

namespace {

struct ListField {
    const char* type;
    const char* field;
};

constexpr ListField Lists[] = {{"MissionController", "_winConditions"},
                               {"MissionController", "_failConditions"},
                               {"PickupCondition", "_targets"},
                               {"DestructibleCondition", "_targets"}};

void CheckObject(const engine::Json& object, const std::string& file, std::vector<engine::AssetError>& problems) {
    if (!object.is_object()) return;
    const std::string objectName = object.value("name", std::string("?"));
    const engine::Json components = object.value("components", engine::Json::array());
    if (components.is_array()) {
        for (const engine::Json& c : components) {
            if (!c.is_object()) continue;
            const std::string type = c.value("type", std::string());
            const engine::Json fields = c.value("fields", engine::Json::object());
            if (!fields.is_object()) continue;
            if (type == "RopeVisual") {
                const engine::Json segments = fields.value("_segments", engine::Json());
                if (segments.is_number() && segments.get<double>() < 2.0)
                    problems.push_back({file, fmt::format("{}/RopeVisual._segments", objectName),
                                        "a rope needs at least 2 points: the game refuses this one"});
            }
            if (type == "MissionEndController") {
                const engine::Json database = fields.value("_rewardDatabase", engine::Json());
                if (!database.is_string() || database.get<std::string>().empty())
                    problems.push_back({file, fmt::format("{}/MissionEndController._rewardDatabase", objectName),
                                        "no reward database: the mission rewards only time and chest"});
            }
            for (const ListField& list : Lists) {
                if (type != list.type) continue;
                const engine::Json entries = fields.value(list.field, engine::Json::array());
                if (!entries.is_array()) continue;
                for (size_t i = 0; i < entries.size(); ++i)
                    if (entries[i].is_null() || (entries[i].is_string() && entries[i].get<std::string>().empty()))
                        problems.push_back({file, fmt::format("{}/{}.{}[{}]", objectName, type, list.field, i),
                                            "empty entry: the game skips it"});
            }
        }
    }
    const engine::Json children = object.value("children", engine::Json::array());
    if (children.is_array())
        for (const engine::Json& child : children) CheckObject(child, file, problems);
}

}  // namespace

std::vector<engine::AssetError> CheckMissionLists(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    for (const char* folder : {"prefabs", "scenes"}) {
        for (const AssetJsonFile& f : ReadAssetJsonFiles(root, folder)) {
            if (!f.doc.is_object()) continue;
            if (f.doc.contains("root")) CheckObject(f.doc["root"], f.file, problems);
            const engine::Json objects = f.doc.value("objects", engine::Json::array());
            if (objects.is_array())
                for (const engine::Json& o : objects) CheckObject(o, f.file, problems);
        }
    }
    return problems;
}

}  // namespace game
