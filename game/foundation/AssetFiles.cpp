#include "game/foundation/AssetFiles.h"

#include <algorithm>
#include <system_error>

#include "engine/data/JsonFile.h"

namespace game {

std::vector<AssetJsonFile> ReadAssetJsonFiles(const std::filesystem::path& root, const std::string& folder) {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder.empty() ? root : root / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") paths.push_back(it->path());
    std::sort(paths.begin(), paths.end());
    std::vector<AssetJsonFile> files;
    for (const auto& path : paths) {
        const std::string file = path.lexically_relative(root).generic_string();
        std::vector<engine::AssetError> unreadable;
        if (std::optional<engine::Json> doc = engine::ReadJsonFile(path, file, unreadable)) files.push_back({file, *doc});
    }
    return files;
}

}  // namespace game
