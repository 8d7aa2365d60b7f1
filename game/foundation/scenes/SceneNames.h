#pragma once
// The game's scenes; a scene is loaded by the name of its value (assets/scenes/<Name>.json).
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/data/AssetError.h"

namespace game {

ENGINE_ENUM(SceneNames, int, Tutorial_01 = 0, Tutorial_02 = 1, Tutorial_03 = 2, Hub = 3, Mission_001 = 4,
            Mission_002 = 5, Mission_003 = 6, Mission_004 = 7, Mission_005 = 8, Battle_Test_Scene = 9,
            Mission_006 = 10, Mission_007 = 11, Mission_008 = 12, Mission_009 = 13, Mission_010 = 14);

// The scene play starts from; it creates the boot objects and then loads one of the above.
inline constexpr std::string_view StartupSceneName = "Startup";

// One problem for each value, and the start-up scene, without a scene file under the assets
// folder `root`; mission configurations name their scenes by these values, so this covers them too.
std::vector<engine::AssetError> CheckSceneFiles(const std::filesystem::path& root);

}  // namespace game
