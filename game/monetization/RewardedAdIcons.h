#pragma once
// The icon of a rewarded-ad mark: the ad icon, or the skip-ad icon while the player holds
// skip-ad tokens. Sprites are named as images name them.
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class RewardedAdIcons : public engine::DataAsset {
public:
    std::string AdIcon;
    std::string SkipAdsIcon;

    const std::string& GetIcon(bool skipAds) const { return skipAds ? SkipAdsIcon : AdIcon; }

    void Fields(engine::FieldVisitor& v) override {
        v("AdIcon", AdIcon);
        v("SkipAdsIcon", SkipAdsIcon);
    }
};

}  // namespace game
