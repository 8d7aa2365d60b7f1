#pragma once
// What a prefab file's root object carries, read from the file without building it, so a data
// asset can refuse a template that lacks the component it needs:
//
//   if (!PrefabRootHas<EnemyProjectileBase>(ProjectilePrefab)) Reject("ProjectilePrefab", "...");
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/PrefabRef.h"
#include "engine/core/Registry.h"

namespace engine {

// The registered component types on the root of the prefab file `path`, in file order; a root
// that is an instance of another prefab brings that prefab's root components first. Unknown
// type names and unreadable files add nothing (the prefab's own load reports them).
std::vector<const TypeRegistry::ComponentType*> PrefabRootComponentTypes(std::string_view path);

// The prefab's root has a component that is a T (or derives from one). False for an empty
// reference and for prefabs made in code, which have no file.
template <class T>
bool PrefabRootHas(const PrefabRef& prefab) {
    if (!prefab || prefab.path().empty()) return false;
    for (const TypeRegistry::ComponentType* type : PrefabRootComponentTypes(prefab.path())) {
        if (!type->create) continue;
        const std::unique_ptr<Component> sample = type->create();
        if (dynamic_cast<const T*>(sample.get())) return true;
    }
    return false;
}

}  // namespace engine
