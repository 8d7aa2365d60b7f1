#pragma once
// Hit feedback of the player helicopter: camera shake, haptics and a hit sound per size of hit.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/audio/TapticTypes.h"

namespace game {

struct HelicopterHealthImpactData {
    // The largest hit, as a fraction of maximum health, that this row covers.
    float HealthChange = 0.0f;
    float ShakeImpact = 0.0f;
    TapticTypes TapticImpact = TapticTypes::Light;
    float Volume = 1.0f;

    void Fields(engine::FieldVisitor& v) {
        v("HealthChange", HealthChange);
        v("ShakeImpact", ShakeImpact);
        v("TapticImpact", TapticImpact);
        v("Volume", Volume);
    }
};

class HelicopterHealthImpactConfig : public engine::DataAsset {
public:
    // Ordered by rising HealthChange.
    std::vector<HelicopterHealthImpactData> Impacts;
    std::vector<engine::AssetRef<engine::AudioClipAsset>> HitClips;

    // The first row covering the fraction, else the last row; null when there are no rows.
    const HelicopterHealthImpactData* GetImpact(float healthChange) const;
    // The next clip in turn (the counter advances before the pick); null without clips.
    engine::AssetRef<engine::AudioClipAsset> GetHitClip();

    void Fields(engine::FieldVisitor& v) override {
        v("Impacts", Impacts);
        v("HitClips", HitClips);
        v("_hitClipCounter", _hitClipCounter);
    }

private:
    // Lives in the asset, so the clip sequence continues across missions within a run.
    int _hitClipCounter = 0;
};

}  // namespace game
