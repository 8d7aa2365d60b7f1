#pragma once
// When the skip-ads offer is put to the player: after every few rewarded ads, at most once per
// cooldown, a moment after the reward.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class SkipAdsSettingsSO : public engine::DataAsset {
public:
    int ShowEveryXRewarded = 2;
    float MinCooldownBwOffer = 0.0f;  // seconds of game time between two offers
    float DelayToShowSkipAds = 0.5f;  // seconds of game time

    void Fields(engine::FieldVisitor& v) override {
        v("ShowEveryXRewarded", ShowEveryXRewarded);
        v("MinCooldownBwOffer", MinCooldownBwOffer);
        v("DelayToShowSkipAds", DelayToShowSkipAds);
    }
};

}  // namespace game
