#pragma once
// The ad network back end behind the Ads facade.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Geometry.h"
#include "kit/AdRevenueData.h"
#include "kit/AdType.h"
#include "kit/AdsSettings.h"

namespace quorvel {

class IAdsProvider {
public:
    // Lets a provider be destroyed through a pointer to this interface.
    virtual ~IAdsProvider() = default;

    engine::Event<> OnInitialized;
    engine::Event<AdType, AdRevenueData> OnAdRevenue;  // each listener gets its own copy
    // The string is passed by reference, so a listener that needs it later has to copy it.
    engine::Event<AdType, const std::string&> OnAdStarted;
    engine::Event<AdType, const std::string&> OnAdCompleted;
    engine::Event<AdType, const std::string&, const std::string&> OnAdError;
    engine::Event<AdType> OnAdLoaded;
    engine::Event<const std::string&> OnLocalAdCompleted;
    engine::Event<bool> OnBannerState;
    engine::Event<AdType, const std::string&> OnAdRequestFailed;
    // A full-screen ad left the screen (closed or failed to display), whatever it earned.
    engine::Event<AdType, const std::string&> OnAdClosed;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const AdsSettings& settings) = 0;
    virtual void LoadAd(AdType type, std::function<void()> onComplete) = 0;
    virtual bool IsAdReady(AdType type) const = 0;
    virtual engine::Rect GetBannerRect(float scaleFactor, float marginTop, float marginSides, float marginBottom) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowAppOpen(std::function<void()> callback, const std::string& placement) = 0;
    virtual void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) = 0;
    virtual void ShowRewarded(std::function<void(bool)> callback, const std::string& placement) = 0;
    // The house ad in place of an interstitial: the callback hears true once it was on screen
    // and has been closed, false at once when there was nothing to show.
    virtual void ShowLocalAd(std::function<void(bool shown)> callback, const std::string& placement) = 0;
    virtual void SetAgeRestriction(bool restricted) = 0;
    virtual void Update() = 0;
};

}  // namespace quorvel
