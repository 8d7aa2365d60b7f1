#pragma once
// A scratch folder as the asset root, with the default root back at the end.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/data/AssetDatabase.h"
#include "tests/support/TempDir.h"

namespace heli::test {

class TempAssetRoot {
public:
    explicit TempAssetRoot(std::string_view prefix) : _dir(prefix) { engine::AssetDatabase::SetRoot(_dir.path()); }
    // Then the folder goes.
    ~TempAssetRoot() { engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot()); }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    const std::filesystem::path& path() const { return _dir.path(); }
    operator const std::filesystem::path&() const { return _dir.path(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _dir / name; }

    // A file below the root, its folders made as needed.
    void Write(const std::string& path, const std::string& json) const {
        std::filesystem::create_directories((_dir / path).parent_path());
        std::ofstream(_dir / path) << json;
    }

private:
    TempDir _dir;
};

}  // namespace heli::test
