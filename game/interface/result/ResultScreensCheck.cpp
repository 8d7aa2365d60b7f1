/*
 * Gathers content problems in two passes over the files under the root: first the lose screens
 * placed in scenes, then the reward-line configs. Findings are appended to one list in that order,
 * and an empty list means neither pass found anything.
 */
#include "game/interface/result/ResultScreensCheck.h"

#include <string>

#include <fmt/format.h>

#include "game/foundation/AssetFiles.h"

namespace game {

std::vector<engine::AssetError> CheckResultScreens(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    ForEachSceneComponent(root, [&problems](const std::string& file, const std::string& objectName, const std::string& type,
                                            const engine::Json& fields) {
        if (type == "LoseUI" && IsEmptyList(fields, "_settings"))
            problems.push_back({file, fmt::format("{}/LoseUI._settings", objectName),
                                "no looks for the loss reasons: the lose screen keeps its own look"});
    });
    for (const AssetJsonFile& f : ReadAssetJsonFiles(root, "configs")) {
        if (!f.doc.is_object() || TextMember(f.doc, "type") != "RewardLineConfig") continue;
        // A config with no "fields" member is checked as an empty object instead of being skipped;
        // one whose "fields" is of another kind is passed over.
        const engine::Json fields = f.doc.value("fields", engine::Json::object());
        if (!fields.is_object()) continue;
        // Icons and names are tested separately, so one config can add two problems.
        if (IsEmptyList(fields, "Icons"))
            problems.push_back({f.file, "Icons", "no icons: reward lines show none"});
        if (IsEmptyList(fields, "Names"))
            problems.push_back({f.file, "Names", "no names: reward lines show none"});
    }
    return problems;
}

}  // namespace game
