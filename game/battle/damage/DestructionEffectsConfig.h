#pragma once
// What a building's destruction does around it: a camera shake and area damage.
#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/battle/damage/AOEDamageConfig.h"

namespace game {

class DestructionEffectsConfig : public engine::DataAsset {
public:
    bool ShakeCamera = false;
    float ShakeIntensity = 1.0f;
    // Kept for the designers; the shake's length is the camera's own.
    float ShakeDuration = 0.5f;
    bool DealAoeDamage = false;
    engine::AssetRef<game::AOEDamageConfig> AOEDamageConfig;

    void Fields(engine::FieldVisitor& v) override {
        v("ShakeCamera", ShakeCamera);
        v("ShakeIntensity", ShakeIntensity);
        v("ShakeDuration", ShakeDuration);
        v("DealAoeDamage", DealAoeDamage);
        v("AOEDamageConfig", AOEDamageConfig);
    }
};

}  // namespace game
