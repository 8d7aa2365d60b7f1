#pragma once
// The per-type norms that weapon stats are measured against in the hub.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/stats/WeaponClassStatsNorms.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class WeaponGlobalParameters : public engine::DataAsset {
public:
    std::vector<WeaponClassStatsNorms> _classes;

    // The norms of a type; none (logged) when the asset has no entry for it.
    const WeaponClassStatsNorms* Get(WeaponTypes type) const;
    // The error a type without norms is reported with.
    static void LogNoNorms(WeaponTypes type);

    void Fields(engine::FieldVisitor& v) override { v("_classes", _classes); }

protected:
    // Builds the cache; the first entry of a type wins.
    void OnEnable() override;

private:
    std::optional<std::map<WeaponTypes, WeaponClassStatsNorms>> _cache;
};

}  // namespace game
