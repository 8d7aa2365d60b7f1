/*
 * Looks up one file under the assets folder for each SceneNames value and for the start-up scene,
 * and gathers a problem for each one missing; an empty result means they were all found.
 */
#include "game/foundation/scenes/SceneNames.h"

#include <system_error>

#include "engine/data/SceneFiles.h"

namespace game {

std::vector<engine::AssetError> CheckSceneFiles(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    for (SceneNames scene : engine::EnumValues<SceneNames>()) {
        const std::string name(engine::EnumName(scene));
        const std::string file = engine::SceneFiles::PathOf(name);
        // With an error_code a failed lookup does not throw; the path is listed as missing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(root / file, ec))
            problems.push_back({file, "SceneNames." + name, "no scene file (the scene flow loads scenes by name)"});
    }
    const std::string startup = engine::SceneFiles::PathOf(StartupSceneName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(root / startup, ec))
        problems.push_back({startup, {}, "no start-up scene file: play cannot start"});
    return problems;
}

}  // namespace game
