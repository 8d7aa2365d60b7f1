#pragma once
// The JSON files below a folder of the assets tree, for the game's own asset checks.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonFile.h"

namespace game {

struct AssetJsonFile {
    std::string file;  // relative to the assets root, '/'-separated
    engine::Json doc;
};

// Every readable JSON file under `root` / `folder` (all of `root` when empty), in path order;
// unreadable files are left to the asset checker, which reports them itself.
std::vector<AssetJsonFile> ReadAssetJsonFiles(const std::filesystem::path& root, const std::string& folder = {});

}  // namespace game
