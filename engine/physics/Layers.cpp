/*
 * Keeps one table of 32 layer names and translates between index and name. The table is filled
 * with the built-in names on first use, and a pointer to Find is given to FieldVisitor during
 * static initialisation. SetName changes only the slots that are not built in, while
 * ResetToDefaults replaces the whole table.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, Layers::Count> Defaults() {
    std::array<std::string, Layers::Count> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// Being a function-local static, the table is built on first call, so a lookup made while other
// globals are still initialising finds it filled.
std::array<std::string, Layers::Count>& Table() {
    static std::array<std::string, Layers::Count> names = Defaults();
    return names;
}

// Layer names in scene and prefab files resolve through this table.
[[maybe_unused]] const bool g_resolverSet = (FieldVisitor::SetLayerResolver(&Layers::Find), true);

}  // namespace

const std::string& Layers::Name(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return Table()[static_cast<size_t>(layer)];
}

bool Layers::IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

bool Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) {
        Log::Errorf("Layer index {} is out of range 0..{}", layer, Count - 1);
        return false;
    }
    if (IsBuiltIn(layer)) {
        Log::Errorf("Layer {} ('{}') is built in and cannot be renamed", layer, Name(layer));
        return false;
    }
    Table()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

int Layers::Find(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match slot 3.
    if (name.empty()) return -1;
    const auto& names = Table();
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void Layers::ResetToDefaults() { Table() = Defaults(); }

}  // namespace engine
