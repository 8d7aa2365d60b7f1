#pragma once
// Checks a whole assets folder and reports every problem it finds, not just the first:
// each data asset is loaded (fields and OnEnable), each scene and prefab is built on
// free-standing components with every reference, binding, prefab instance and asset
// resolved (no hooks run, no objects are made), and each localisation sheet is parsed.
// Files under settings/ belong to their services' own readers and are left alone.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/AssetError.h"
#include "engine/data/FolderWalk.h"

namespace engine {

struct AssetCheckReport {
    std::vector<AssetError> problems;  // "FILE: PATH.TO.FIELD: message", in file order
    int assets = 0;
    int scenes = 0;
    int prefabs = 0;
    int sheets = 0;

    bool Clean() const { return problems.empty(); }
    // The problems to print: the first MaxListedProblemsPerFile of each file, then one
    // "FILE: and N more" line for each file that has more.
    std::vector<AssetError> Listed() const {
        std::vector<AssetError> listed = problems;
        CapProblemsPerFile(listed);
        return listed;
    }
    int Files() const { return assets + scenes + prefabs + sheets; }
};

class AssetChecker {
public:
    // Checks `root` (which becomes the asset database's root while it runs); every folder or
    // entry `lister` cannot read is a problem, and the walk goes on past it.
    static AssetCheckReport Check(const std::filesystem::path& root, const FolderLister& lister = FolderLister::Disk());
};

}  // namespace engine
