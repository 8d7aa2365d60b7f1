/*
 * Looks up helicopters by type in an ordered catalogue and steps through it for browsing. The
 * lookups share IndexOf or GetConfig, so an unknown type leads to the first entry. OnEnable
 * rejects an empty catalogue and empty entries, yet the lookups still check for both.
 */
#include "game/combat/helicopter/HelicoptersList.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Registry.h"

namespace game {

int HelicoptersList::IndexOf(HelicopterTypes type) const {
    // Empty entries are skipped, and with duplicate types the earliest one wins.
    for (size_t i = 0; i < Helicopters.size(); ++i)
        if (Helicopters[i] && Helicopters[i]->Type == type) return static_cast<int>(i);
    return -1;
}

engine::AssetRef<HelicopterSetting> HelicoptersList::GetConfig(HelicopterTypes type) const {
    const int i = IndexOf(type);
    if (i >= 0) return Helicopters[static_cast<size_t>(i)];
    return Helicopters.empty() ? engine::AssetRef<HelicopterSetting>() : Helicopters.front();
}

engine::PrefabRef HelicoptersList::GetPrefab(HelicopterTypes type) const {
    auto setting = GetConfig(type);
    return setting ? setting->Prefab : engine::PrefabRef();
}

engine::PrefabRef HelicoptersList::GetHubPrefab(HelicopterTypes type) const {
    auto setting = GetConfig(type);
    return setting ? setting->HubPrefab : engine::PrefabRef();
}

// Compares types, not positions, and is false for an empty list or an empty first entry.
bool HelicoptersList::IsFirst(HelicopterTypes type) const {
    return !Helicopters.empty() && Helicopters.front() && Helicopters.front()->Type == type;
}

bool HelicoptersList::IsLast(HelicopterTypes type) const {
    return !Helicopters.empty() && Helicopters.back() && Helicopters.back()->Type == type;
}

HelicopterTypes HelicoptersList::GetHelicopterWithOffsetFromActive(HelicopterTypes active, int offset) const {
    if (Helicopters.empty()) return active;
    const int64_t last = static_cast<int64_t>(Helicopters.size()) - 1;
    // An unknown active type starts from index 0. The sum is made in 64 bits so a large offset
    // cannot overflow before the clamp. With three entries, index 1 and offset 5 give 6, held to
    // 2; offset -4 gives -3, held to 0.
    const int64_t index = std::clamp(static_cast<int64_t>(std::max(IndexOf(active), 0)) + offset, int64_t{0}, last);
    const auto& setting = Helicopters[static_cast<size_t>(index)];
    return setting ? setting->Type : active;
}

void HelicoptersList::OnEnable() {
    if (Helicopters.empty()) Reject("Helicopters", "the catalogue needs at least one helicopter");
    for (size_t i = 0; i < Helicopters.size(); ++i)
        if (!Helicopters[i]) Reject("Helicopters[" + std::to_string(i) + "]", "empty entry");
}

ENGINE_ASSET(HelicoptersList);

}  // namespace game
