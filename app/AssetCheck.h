#pragma once
// Everything `heli check-assets` checks in an assets folder: the engine's load of every asset,
// scene, prefab and sheet, the game's own content checks, and the simulated services' settings
// read as `heli play` reads them.
#include <filesystem>
#include <vector>

#include "engine/data/AssetChecker.h"

namespace heli_app {

struct AssetCheck {
    engine::AssetCheckReport report;            // the problems of every check; they fail the check
    std::vector<engine::AssetError> warnings;  // printed, not failures
};

AssetCheck CheckAssets(const std::filesystem::path& root);

}  // namespace heli_app
