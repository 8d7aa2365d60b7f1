#pragma once
// Impact effects per surface of the player's shots.
#include <unordered_map>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/weapons/projectiles/BulletImpactSurfaceEffects.h"

namespace game {

class BulletImpactConfig : public engine::DataAsset {
public:
    // Tilt limit of a decal's up from world up, in degrees.
    float ClampedAngleFromUp = 30.0f;

    // The surface's record, else the Default record, else nullptr.
    const BulletImpactSurfaceEffects* GetEffects(SurfaceTypes surface) const;
    std::vector<BulletImpactSurfaceEffects>& SurfaceEffects() { return _surfaceEffects; }

    void Fields(engine::FieldVisitor& v) override {
        v("_surfaceEffects", _surfaceEffects);
        v("ClampedAngleFromUp", ClampedAngleFromUp);
    }

protected:
    void OnEnable() override { BuildCache(); }

private:
    void BuildCache() const;

    std::vector<BulletImpactSurfaceEffects> _surfaceEffects;
    mutable std::unordered_map<int, size_t> _cache;
};

}  // namespace game
