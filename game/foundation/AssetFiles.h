#pragma once
// The JSON files below a folder of the assets tree, for the game's own asset checks.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonFile.h"

namespace game {

// A member of the kind asked for, else `fallback`: missing, or of another kind (the loader
// reports a wrong kind itself; a check must not stop on it).
std::string TextMember(const engine::Json& object, const char* key, const std::string& fallback = {});
bool FlagMember(const engine::Json& object, const char* key, bool fallback = false);

struct AssetJsonFile {
    std::string file;  // relative to the assets root, '/'-separated
    engine::Json doc;
};

// Every readable JSON file under `root` / `folder` (all of `root` when empty), in path order;
// unreadable files and folders are left to the asset checker, which reports them itself.
std::vector<AssetJsonFile> ReadAssetJsonFiles(const std::filesystem::path& root, const std::string& folder = {});

// True when `fields` has no list under `field`, or an empty one.
bool IsEmptyList(const engine::Json& fields, const char* field);

// Every object (children included, each before its children) of the prefab and scene files
// under `root`, in file order, with its file.
using SceneObjectVisitor = std::function<void(const std::string& file, const engine::Json& object)>;
void ForEachSceneObject(const std::filesystem::path& root, const SceneObjectVisitor& visit);

// Every component of every object (children included) of the prefab and scene files under
// `root`, in file order, with the file and the name of the component's object.
using SceneComponentVisitor = std::function<void(const std::string& file, const std::string& objectName,
                                                 const std::string& type, const engine::Json& fields)>;
void ForEachSceneComponent(const std::filesystem::path& root, const SceneComponentVisitor& visit);

}  // namespace game
