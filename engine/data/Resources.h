#pragma once
// Loading by resource name: Resources::Load<KitSettings>("Settings/KitSettings") reads
// assets/resources/Settings/KitSettings.json; Load<Prefab>(name) gives a prefab from there.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Prefab.h"
#include "engine/core/PrefabRef.h"
#include "engine/data/AssetDatabase.h"

namespace engine {

class Resources {
public:
    static std::string PathOf(std::string_view name) { return "resources/" + std::string(name); }

    // Null (problems logged) when there is no such resource or it is not a T.
    template <class T>
    static auto Load(std::string_view name) {
        if constexpr (std::is_same_v<T, Prefab>) return AssetDatabase::LoadPrefabRef(PathOf(name)).prefab();
        else if constexpr (std::is_same_v<T, PrefabRef>) return AssetDatabase::LoadPrefabRef(PathOf(name));
        else return AssetDatabase::Load<T>(PathOf(name));
    }
    static bool Exists(std::string_view name) { return AssetDatabase::Exists(PathOf(name)); }
};

}  // namespace engine
