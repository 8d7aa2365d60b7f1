#pragma once
// The ad kit as the game meets it, with a provider the test controls: the kit's facade set up
// with no cooldowns and its preferences in memory, then a fake provider (every show recorded,
// answered by the test or at once) with interstitial and rewarded ads ready. Undone on
// destruction. The device must be bound first (the kit reads its reachability).
#include <memory>
#include <string>
#include <vector>

#include "kit/Ads.h"
#include "kit/Save.h"
#include "services/ads/FakeAdMediationSdk.h"
#include "tests/kit/FakeAdsProvider.h"

namespace heli::test {

class KitAds {
public:
    KitAds() {
        quorvel::Save::SetImplementation(std::make_shared<MemorySave>());
        services::AdMediationSdk::Use(_sdk);
        quorvel::AdsSettings s;
        s.FirstInterFirstSessionCooldown = 0;
        s.InterCooldown = 0;
        s.InterCooldownAfterReward = 0;
        s.ShowBannerOnStart = false;
        quorvel::Ads::Initialize(s);
        quorvel::Ads::SetProvider(provider);
        provider->ready[quorvel::AdType::Interstitial] = true;
        provider->ready[quorvel::AdType::Rewarded] = true;
    }
    ~KitAds() {
        quorvel::Ads::Reset();
        services::AdMediationSdk::Use(nullptr);
        quorvel::Save::SetImplementation(nullptr);
    }
    KitAds(const KitAds&) = delete;
    KitAds& operator=(const KitAds&) = delete;

    // The shows the kit handed to the provider ("ShowInterstitial OnGoToHub", "ShowRewarded X2").
    std::vector<std::string> Shows() const {
        std::vector<std::string> shows;
        for (const std::string& call : provider->calls)
            if (call.rfind("Show", 0) == 0) shows.push_back(call);
        return shows;
    }
    // The kit's interstitial cooldown starts now and lasts `seconds`.
    static void InterstitialCooldown(float seconds) {
        quorvel::Ads::State.InterstitialCooldown = seconds;
        quorvel::Ads::State.LastInterstitialTime = quorvel::Ads::State.Time;
    }

    std::shared_ptr<FakeAdsProvider> provider = std::make_shared<FakeAdsProvider>();

private:
    std::shared_ptr<services::FakeAdMediationSdk> _sdk = std::make_shared<services::FakeAdMediationSdk>();
};

}  // namespace heli::test
