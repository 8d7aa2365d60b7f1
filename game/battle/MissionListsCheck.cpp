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

void CheckComponent(const std::string& file, const std::string& objectName, const std::string& type,
                    const engine::Json& fields, std::vector<engine::AssetError>& problems) {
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

}  // namespace

std::vector<engine::AssetError> CheckMissionLists(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    ForEachSceneComponent(root, [&problems](const std::string& file, const std::string& objectName, const std::string& type,
                                            const engine::Json& fields) {
        CheckComponent(file, objectName, type, fields, problems);
    });
    return problems;
}

}  // namespace game
