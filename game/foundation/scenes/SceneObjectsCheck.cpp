/*
 * Checks scene and prefab files as JSON, without loading a scene. CheckGameControllers first
 * gathers each file's own controllers and placed prefabs, then adds them up through the prefab
 * tree. CheckColliderCounts looks at one object entry at a time and does not follow prefabs.
 */
#include "game/foundation/scenes/SceneObjectsCheck.h"

#include <functional>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/foundation/AssetFiles.h"

namespace game {

namespace {

// What one file holds itself, and the prefabs it places.
struct FileControllers {
    int own = 0;
    // One entry per placement: a prefab placed twice is listed twice, so its controllers count
    // twice.
    std::vector<std::string> prefabs;
};

// Counts the object's components of exactly this type name; a "components" value that is absent or
// not an array gives 0.
int CountOf(const engine::Json& object, const char* type) {
    const engine::Json components = object.value("components", engine::Json::array());
    int n = 0;
    if (components.is_array())
        for (const engine::Json& c : components) n += TextMember(c, "type") == type ? 1 : 0;
    return n;
}

// Creates a throwaway component to ask its C++ type, so types derived from Collider count without
// a list of names. The answer is cached per name, so each name is created at most once; an
// unregistered name is no collider.
bool IsColliderType(const std::string& type) {
    static std::map<std::string, bool> known;
    const auto it = known.find(type);
    if (it != known.end()) return it->second;
    const engine::TypeRegistry::ComponentType* t = engine::TypeRegistry::FindComponent(type);
    const bool collider = t && dynamic_cast<const engine::Collider*>(t->create().get()) != nullptr;
    known.emplace(type, collider);
    return collider;
}

}  // namespace

std::vector<engine::AssetError> CheckGameControllers(const std::filesystem::path& root) {
    std::map<std::string, FileControllers> files;
    ForEachSceneObject(root, [&files](const std::string& file, const engine::Json& object) {
        FileControllers& f = files[file];
        f.own += CountOf(object, "GameController");
        const std::string prefab = TextMember(object, "prefab");
        if (!prefab.empty()) f.prefabs.push_back(prefab);
    });
    // A prefab's count takes in the prefabs it places; a cycle of prefabs (refused by the loader)
    // counts once.
    std::map<std::string, int> totals;
    std::set<std::string> open;
    // Sums depth first and keeps finished totals. A scene with 1 controller of its own that places
    // a prefab holding 1 twice gives 1 + 1 + 1 = 3.
    std::function<int(const std::string&)> total = [&](const std::string& file) {
        if (const auto done = totals.find(file); done != totals.end()) return done->second;
        const auto it = files.find(file);
        // A prefab with no gathered objects adds 0, and so does a file already being summed
        // further up, which ends the recursion on a cycle.
        if (it == files.end() || !open.insert(file).second) return 0;
        int n = it->second.own;
        for (const std::string& prefab : it->second.prefabs) n += total(prefab);
        open.erase(file);
        totals[file] = n;
        return n;
    };
    std::vector<engine::AssetError> problems;
    for (const auto& [file, content] : files) {
        // Prefab files get no problem of their own; their controllers matter through the scenes
        // that place them.
        if (!file.starts_with("scenes/")) continue;
        if (const int n = total(file); n > 1)
            problems.push_back({file, "GameController",
                                fmt::format("{} GameControllers: a scene has one (the second destroys its own object "
                                            "as it starts)",
                                            n)});
    }
    return problems;
}

std::vector<engine::AssetError> CheckColliderCounts(const std::filesystem::path& root) {
    std::vector<engine::AssetError> warnings;
    ForEachSceneObject(root, [&warnings](const std::string& file, const engine::Json& object) {
        const engine::Json components = object.value("components", engine::Json::array());
        if (!components.is_array()) return;
        int colliders = 0;
        for (const engine::Json& c : components) colliders += IsColliderType(TextMember(c, "type")) ? 1 : 0;
        // The limit itself passes: 64 colliders give no warning, 65 do.
        if (colliders > MaxCollidersPerObject)
            warnings.push_back({file, TextMember(object, "name", "?"),
                                fmt::format("{} colliders on one object (more than {} is likely a mistake, and each "
                                            "one costs every physics step)",
                                            colliders, MaxCollidersPerObject)});
    });
    return warnings;
}

}  // namespace game
