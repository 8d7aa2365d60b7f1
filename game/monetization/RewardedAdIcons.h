#pragma once
// The two faces of a rewarded button: an ad to watch, or a skip-ad token to spend.
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class RewardedAdIcons : public engine::DataAsset {
public:
    std::string AdIcon;       // sprite name
    std::string SkipAdsIcon;  // sprite name

    const std::string& GetIcon(bool skipAds) const { return skipAds ? SkipAdsIcon : AdIcon; }

    void Fields(engine::FieldVisitor& v) override {
        v("AdIcon", AdIcon);
        v("SkipAdsIcon", SkipAdsIcon);
    }
};

}  // namespace game
