/*
 * Finds weapons by their Model number rather than by list position, and checks the list when the
 * asset is enabled. If a list of n entries passes, its models are distinct and lie in 0..n-1, so
 * every clamped lookup has a match.
 */
#include "game/foundation/WeaponsListSO.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {

engine::AssetRef<WeaponSettings> WeaponsListSO::GetWeaponSettings(int model) const {
    // Has to come before the clamp: with no entries last would be -1, and std::clamp is undefined
    // when the upper bound is below the lower one.
    if (Weapons.empty()) {
        engine::Log::Errorf("WeaponsListSO '{}' has no weapons", name());
        return {};
    }
    const int last = static_cast<int>(Weapons.size()) - 1;
    const int wanted = std::clamp(model, 0, last);
    for (const auto& w : Weapons)
        if (w && w->Model == wanted) return w;
    engine::Log::Errorf("WeaponsListSO '{}' has no weapon of model {}", name(), wanted);
    return {};
}

void WeaponsListSO::OnEnable() {
    std::vector<bool> seen(Weapons.size(), false);
    for (size_t i = 0; i < Weapons.size(); ++i) {
        const std::string field = "Weapons[" + std::to_string(i) + "]";
        const auto& w = Weapons[i];
        if (!w) {
            Reject(field, "empty entry");
            continue;
        }
        if (Weapons.front() && w->Type != Weapons.front()->Type)
            Reject(field, "'" + w->name() + "' is of another weapon type than the list's first weapon");
        // The range check also guards the index into seen. With models 0, 0, 2 the second entry is
        // rejected as a duplicate, which is how the gap at 1 shows up.
        if (w->Model < 0 || static_cast<size_t>(w->Model) >= Weapons.size()) {
            Reject(field, "model " + std::to_string(w->Model) + " is outside 0.." + std::to_string(Weapons.size() - 1));
        } else if (seen[static_cast<size_t>(w->Model)]) {
            Reject(field, "model " + std::to_string(w->Model) + " is listed twice");
        } else {
            seen[static_cast<size_t>(w->Model)] = true;
        }
    }
}

ENGINE_ASSET(WeaponsListSO);

}  // namespace game
