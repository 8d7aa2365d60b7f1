#pragma once
// The fields a scene or prefab file gives a component, for the game's own asset checks: a
// component's own, and a prefab instance's overrides of a component of its prefab, which
// replace only the fields they name.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/data/JsonFile.h"

namespace game {

struct ComponentFields {
    const std::string& file;
    // Where a problem is reported: "Object/Type", or "Instance.overrides[#id/Type]".
    std::string where;
    std::string type;
    const engine::Json& fields;
    // An override: a field it does not name keeps the prefab's value.
    bool isOverride = false;
};

// Every component and every component override of the prefab and scene files under `root`, in
// file order.
void ForEachComponentFields(const std::filesystem::path& root, const std::function<void(const ComponentFields&)>& visit);

}  // namespace game
