#pragma once
// The game's ad placement settings (the kit keeps its own settings asset).
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class AdsSettings : public engine::DataAsset {
public:
    int InterstitialStartCooldown = 0;  // seconds; read once when the ad placements start
    int RewardedCooldown = 0;
    int RewardedSoftCurrency = 400;

    void Fields(engine::FieldVisitor& v) override {
        v("InterstitialStartCooldown", InterstitialStartCooldown);
        v("RewardedCooldown", RewardedCooldown);
        v("RewardedSoftCurrency", RewardedSoftCurrency);
    }
};

}  // namespace game
