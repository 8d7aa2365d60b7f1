#pragma once
// Turns a weapon model and its saved level into the values and 0..1 bars of the hub's panel,
// measured against the norms of the model's type.
#include <optional>

#include "engine/core/AssetRef.h"
#include "game/combat/stats/WeaponClassStatsNorms.h"
#include "game/combat/stats/WeaponGlobalParameters.h"
#include "game/combat/stats/WeaponStatsViewData.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/save/WeaponModelSaveData.h"

namespace game {

class WeaponStatsProvider {
public:
    // Looks up the norms of the model's type at once (a type without norms is logged).
    WeaponStatsProvider(engine::AssetRef<WeaponSettings> config, WeaponModelSaveData save,
                        const engine::AssetRef<WeaponGlobalParameters>& globalParameters);

    WeaponStatsViewData GetStats(int level, bool previewNextLevel) const;

    // Bars at a level; 0 without norms.
    float CalculateDamage01(int level) const;
    float CalculateFirerate01(int level) const;
    float CalculateMagazine01(int level) const;
    float CalculateReload01(int level) const;
    float CalculateSpread01(int level) const;

private:
    // Full fire time, helicopter at rest.
    float SpreadAt(int level) const { return _config->GetSpread(1.0f, level, 0.0f); }

    engine::AssetRef<WeaponSettings> _config;
    WeaponModelSaveData _save;
    std::optional<WeaponClassStatsNorms> _norms;
};

}  // namespace game
