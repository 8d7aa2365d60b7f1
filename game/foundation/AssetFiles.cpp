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

bool IsEmptyList(const engine::Json& fields, const char* field) {
    const engine::Json list = fields.value(field, engine::Json());
    return !list.is_array() || list.empty();
}

namespace {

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
            if (f.doc.contains("root")) VisitObject(f.doc["root"], f.file, visit);
            const engine::Json objects = f.doc.value("objects", engine::Json::array());
            if (objects.is_array())
                for (const engine::Json& o : objects) VisitObject(o, f.file, visit);
        }
    }
}

void ForEachSceneComponent(const std::filesystem::path& root, const SceneComponentVisitor& visit) {
    ForEachSceneObject(root, [&visit](const std::string& file, const engine::Json& object) {
        const std::string objectName = object.value("name", std::string("?"));
        const engine::Json components = object.value("components", engine::Json::array());
        if (!components.is_array()) return;
        for (const engine::Json& c : components) {
            if (!c.is_object()) continue;
            const engine::Json fields = c.value("fields", engine::Json::object());
            if (fields.is_object()) visit(file, objectName, c.value("type", std::string()), fields);
        }
    });
}

}  // namespace game
