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

// A win list whose every entry names a FinishBaseCondition ("#id/FinishBaseCondition").
bool IsLandingOnly(const engine::Json& entries) {
    if (!entries.is_array()) return false;
    int landings = 0;
    for (const engine::Json& e : entries) {
        if (!e.is_string() || e.get<std::string>().empty()) continue;
        const std::string& ref = e.get_ref<const std::string&>();
        const size_t slash = ref.rfind('/');
        if (slash == std::string::npos || ref.compare(slash + 1, std::string::npos, "FinishBaseCondition") != 0)
            return false;
        ++landings;
    }
    return landings > 0;
}

void CheckLandingOnly(const std::string& file, const engine::Json& object, std::vector<engine::AssetError>& warnings) {
    const std::string objectName = TextMember(object, "name", "?");
    constexpr const char* Message = "the only win condition is a landing: the finish base never gets ready, so the "
                                    "mission cannot be won";
    const engine::Json components = object.value("components", engine::Json::array());
    if (components.is_array())
        for (const engine::Json& c : components) {
            if (!c.is_object() || TextMember(c, "type") != "MissionController") continue;
            const engine::Json fields = c.value("fields", engine::Json::object());
            if (fields.is_object() && IsLandingOnly(fields.value("_winConditions", engine::Json())))
                warnings.push_back({file, fmt::format("{}/MissionController._winConditions", objectName), Message});
        }
    // A prefab instance may replace a controller's list through its overrides.
    const engine::Json overrides = object.value("overrides", engine::Json::object());
    if (overrides.is_object())
        for (const auto& [key, fields] : overrides.items()) {
            if (!key.ends_with("/MissionController") || !fields.is_object()) continue;
            if (IsLandingOnly(fields.value("_winConditions", engine::Json())))
                warnings.push_back({file, fmt::format("{}.overrides[{}]._winConditions", objectName, key), Message});
        }
}

}  // namespace

std::vector<engine::AssetError> CheckLandingOnlyMissions(const std::filesystem::path& root) {
    std::vector<engine::AssetError> warnings;
    ForEachSceneObject(root, [&warnings](const std::string& file, const engine::Json& object) {
        CheckLandingOnly(file, object, warnings);
    });
    return warnings;
}

std::vector<engine::AssetError> CheckMissionLists(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    ForEachSceneComponent(root, [&problems](const std::string& file, const std::string& objectName, const std::string& type,
                                            const engine::Json& fields) {
        CheckComponent(file, objectName, type, fields, problems);
    });
    return problems;
}

}  // namespace game
