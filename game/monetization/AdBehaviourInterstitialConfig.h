#pragma once
// The interstitial pacing of a player segment. Announced when a segment is picked; nothing in
// the game applies it.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class AdBehaviourInterstitialConfig final : public engine::DataAsset {
public:
    int InterstitialCooldown = 0;  // seconds
    int AdPauseCooldown = 360;     // seconds

    void Fields(engine::FieldVisitor& v) override {
        v("InterstitialCooldown", InterstitialCooldown);
        v("AdPauseCooldown", AdPauseCooldown);
    }
};

}  // namespace game
