#include "game/combat/health/HelicopterHealthImpactConfig.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(HelicopterHealthImpactConfig);

const HelicopterHealthImpactData* HelicopterHealthImpactConfig::GetImpact(float healthChange) const {
    if (Impacts.empty()) return nullptr;
    for (const HelicopterHealthImpactData& row : Impacts)
        if (row.HealthChange >= healthChange) return &row;
    return &Impacts.back();
}

engine::AssetRef<engine::AudioClipAsset> HelicopterHealthImpactConfig::GetHitClip() {
    if (HitClips.empty()) return {};
    const int count = static_cast<int>(HitClips.size());
    // A counter edited out of range in the file still picks a clip.
    _hitClipCounter = ((_hitClipCounter % count) + count + 1) % count;
    return HitClips[static_cast<size_t>(_hitClipCounter)];
}

}  // namespace game
