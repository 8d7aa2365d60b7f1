/*
 * Indexes the asset's list by weapon type when enabled and answers lookups from that index.
 */
#include "game/combat/stats/WeaponGlobalParameters.h"

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {

const WeaponClassStatsNorms* WeaponGlobalParameters::Get(WeaponTypes type) const {
    // Before OnEnable there is no cache, and every type is reported as missing.
    if (_cache) {
        auto it = _cache->find(type);
        if (it != _cache->end()) return &it->second;
    }
    LogNoNorms(type);
    return nullptr;
}

void WeaponGlobalParameters::LogNoNorms(WeaponTypes type) {
    engine::Log::Errorf("WeaponGlobalParameters: no norms for {0}", engine::EnumName(type));
}

void WeaponGlobalParameters::OnEnable() {
    // Replaces the old map, so pointers returned earlier by Get become invalid.
    _cache.emplace();
    for (const auto& norms : _classes) _cache->try_emplace(norms.WeaponType, norms);
}

ENGINE_ASSET(WeaponGlobalParameters);

}  // namespace game
