#pragma once
// Data assets, prefab files and parsed documents under the assets folder, each loaded once
// and shared. A data asset file is {"type": "HelicopterSetting", "fields": {...}}; a prefab
// file is {"root": {object}}; a scene file is {"objects": [{object}, ...]}.
//
//   auto huey = engine::AssetDatabase::Load<HelicopterSetting>("configs/helicopters/UH_1B_Huey.json");
//
// Paths are relative to the root, with '/' separators; ".json" may be left out. Loading
// reads the fields (members missing from the file keep the code's defaults), then runs the
// asset's OnEnable; an asset with any problem fails to load as a whole (null reference).
// Assets that reference each other in a cycle share the partly read objects of the cycle.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabRef.h"
#include "engine/data/AssetError.h"
#include "engine/data/JsonFile.h"

namespace engine {

class AssetDatabase {
public:
    // The assets folder. Changing it forgets everything loaded from the old one.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // $HELI_SOURCE_DIR/assets when that is set, else ./assets.
    static std::filesystem::path DefaultRoot();
    // "configs//x" -> "configs/x.json"; empty for a path that leaves the root.
    static std::string Normalize(std::string_view path);
    static bool Exists(std::string_view path);
    static std::filesystem::path FullPath(std::string_view path);

    struct AssetResult {
        std::shared_ptr<DataAsset> asset;  // null when it failed
        bool found = false;                // the file exists
        std::vector<AssetError> problems;  // its own and those of the assets it references
    };
    static AssetResult LoadAsset(std::string_view path);

    // Null (with every problem logged) when the file is missing, bad or not a T.
    template <class T>
    static AssetRef<T> Load(std::string_view path) {
        std::vector<AssetError> problems;
        AssetRef<T> r = Load<T>(path, problems);
        for (const auto& p : problems) Log::Error(p.ToString());
        return r;
    }
    template <class T>
    static AssetRef<T> Load(std::string_view path, std::vector<AssetError>& problems) {
        AssetResult r = LoadAsset(path);
        AppendUnique(problems, r.problems);
        if (!r.asset) return {};
        auto typed = std::dynamic_pointer_cast<T>(r.asset);
        if (!typed) {
            problems.push_back({Normalize(path), {}, "is a " + r.asset->TypeName() + ", not a " + TypeNameOf(typeid(T))});
            return {};
        }
        return AssetRef<T>(std::move(typed));
    }

    struct PrefabResult {
        PrefabRef prefab;  // empty when it failed
        bool found = false;
        std::vector<AssetError> problems;
    };
    // Checks the prefab file once (every reference, nested instance and field) and gives a
    // prefab whose builder builds it.
    static PrefabResult LoadPrefab(std::string_view path);
    static PrefabRef LoadPrefabRef(std::string_view path);  // problems logged

    // The parsed file, cached; null with problems when it is missing or malformed.
    static std::shared_ptr<const Json> Document(std::string_view path, std::vector<AssetError>& problems, bool* found = nullptr);

    // Forgets every loaded asset, prefab and document (references already handed out live on).
    static void Clear();
};

}  // namespace engine
