/*
 * Loads the JSON files below an assets folder into memory and walks the objects and components
 * inside them. The component walk runs on top of the object walk, which reads its files through
 * ReadAssetJsonFiles, so all three meet files in the same order. Entries of an unexpected kind are
 * passed over or replaced by a fallback, so one malformed file does not end a walk.
 */
#include "game/foundation/AssetFiles.h"

#include "engine/data/FolderWalk.h"
#include "engine/data/JsonFile.h"

namespace game {

std::string TextMember(const engine::Json& object, const char* key, const std::string& fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool FlagMember(const engine::Json& object, const char* key, bool fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::vector<AssetJsonFile> ReadAssetJsonFiles(const std::filesystem::path& root, const std::string& folder) {
    std::vector<AssetJsonFile> files;
    for (const auto& path : engine::ListFolderFiles(folder.empty() ? root : root / folder).files) {
        if (path.extension() != ".json") continue;
        // Relative to the root, not to the folder: for folder "prefabs", root/prefabs/a/b.json
        // becomes "prefabs/a/b.json".
        const std::string file = path.lexically_relative(root).generic_string();
        std::vector<engine::AssetError> unreadable;
        if (std::optional<engine::Json> doc = engine::ReadJsonFile(path, file, unreadable)) files.push_back({file, *doc});
    }
    return files;
}

bool IsEmptyList(const engine::Json& fields, const char* field) {
    const engine::Json list = fields.value(field, engine::Json());
    // The default above covers only a missing field; a field holding a number or an object also
    // counts as empty.
    return !list.is_array() || list.empty();
}

namespace {

// Depth first, parent before children. The children are walked in a local copy, so a visitor must
// copy whatever it wants to keep after its call returns.
void VisitObject(const engine::Json& object, const std::string& file, const SceneObjectVisitor& visit) {
    if (!object.is_object()) return;
    visit(file, object);
    const engine::Json children = object.value("children", engine::Json::array());
    if (children.is_array())
        for (const engine::Json& child : children) VisitObject(child, file, visit);
}

}  // namespace

void ForEachSceneObject(const std::filesystem::path& root, const SceneObjectVisitor& visit) {
    for (const char* folder : {"prefabs", "scenes"}) {
        for (const AssetJsonFile& f : ReadAssetJsonFiles(root, folder)) {
            if (!f.doc.is_object()) continue;
            // A file may carry both "root" and "objects"; both are walked, the root first.
            if (f.doc.contains("root")) VisitObject(f.doc["root"], f.file, visit);
            const engine::Json objects = f.doc.value("objects", engine::Json::array());
            if (objects.is_array())
                for (const engine::Json& o : objects) VisitObject(o, f.file, visit);
        }
    }
}

void ForEachSceneComponent(const std::filesystem::path& root, const SceneComponentVisitor& visit) {
    ForEachSceneObject(root, [&visit](const std::string& file, const engine::Json& object) {
        const std::string objectName = TextMember(object, "name", "?");
        const engine::Json components = object.value("components", engine::Json::array());
        if (!components.is_array()) return;
        for (const engine::Json& c : components) {
            if (!c.is_object()) continue;
            const engine::Json fields = c.value("fields", engine::Json::object());
            // A component without "fields" is still visited, with an empty object; one whose
            // "fields" is another kind is skipped. A missing type arrives as empty text.
            if (fields.is_object()) visit(file, objectName, TextMember(c, "type"), fields);
        }
    });
}

}  // namespace game
