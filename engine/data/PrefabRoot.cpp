/*
 * Walks the JSON of a prefab's root and gathers the component types named there, following the
 * chain of prefabs it is an instance of. PrefabRootComponentTypes owns the list and
 * CollectRootTypes appends to it at each level. Malformed parts are skipped one by one, so a
 * damaged file can still give a partial list.
 */
#include "engine/data/PrefabRoot.h"

#include <string>

#include "engine/data/AssetDatabase.h"

namespace engine {

namespace {

// Deep enough for any real nesting; a cycle (reported by the prefab's load) ends here.
constexpr int MaxInstanceDepth = 32;

void CollectRootTypes(std::string_view path, int depth, std::vector<const TypeRegistry::ComponentType*>& types) {
    if (depth > MaxInstanceDepth) return;
    std::vector<AssetError> ignored;
    // Kept for the whole call, because root, inner and the string passed down all point into this
    // document.
    const std::shared_ptr<const Json> doc = AssetDatabase::Document(path, ignored);
    if (!doc || !doc->is_object()) return;
    const auto root = doc->find("root");
    if (root == doc->end() || !root->is_object()) return;
    if (const auto inner = root->find("prefab"); inner != root->end() && inner->is_string())
        CollectRootTypes(inner->get_ref<const std::string&>(), depth + 1, types);
    const auto components = root->find("components");
    if (components == root->end() || !components->is_array()) return;
    for (const Json& c : *components) {
        if (!c.is_object()) continue;
        const auto type = c.find("type");
        if (type == c.end() || !type->is_string()) continue;
        // Duplicates stay: a type on both the inner root and this one is listed twice.
        if (const TypeRegistry::ComponentType* t = TypeRegistry::FindComponent(type->get_ref<const std::string&>()))
            types.push_back(t);
    }
}

}  // namespace

std::vector<const TypeRegistry::ComponentType*> PrefabRootComponentTypes(std::string_view path) {
    std::vector<const TypeRegistry::ComponentType*> types;
    CollectRootTypes(path, 0, types);
    return types;
}

}  // namespace engine
