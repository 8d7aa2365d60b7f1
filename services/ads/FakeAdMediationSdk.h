#pragma once
// The mediation SDK for tests: records every call as a line of text ("Load Interstitial
// inter-id"), answers readiness from fields a test sets, and raises callbacks only when the
// test fires them (with the unit id of that format's last load or show).
#include <map>
#include <string>
#include <vector>

#include "services/ads/IAdMediationSdk.h"

namespace services {

class FakeAdMediationSdk final : public IAdMediationSdk {
public:
    std::vector<std::string> calls;
    std::map<AdFormat, bool> ready;   // by format, whatever the id
    bool initialized = false;
    bool readyOnInitialize = false;  // InitializeSdk reports ready from inside the call
    bool consent = false;
    bool doNotSell = true;
    std::string sdkKey;
    float adaptiveBannerHeight = 50.0f;
    float density = 2.0f;
    std::string countryCode = "US";  // in the configuration of FireInitialized

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void SetHasUserConsent(bool value) override;
    void SetDoNotSell(bool value) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement) override;
    void CreateBanner(const std::string& unitId, AdViewPosition position) override;
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    void SetBannerWidth(const std::string& unitId, float width) override;
    void SetBannerBackgroundColor(const std::string& unitId, engine::Color color) override;
    void StopBannerAutoRefresh(const std::string& unitId) override;
    void SetBannerPlacement(const std::string& unitId, const std::string& placement) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    float AdaptiveBannerHeight(float) const override { return adaptiveBannerHeight; }
    float ScreenDensity() const override { return density; }

    // Callbacks a test raises.
    void FireInitialized();
    void FireLoaded(AdFormat format);
    void FireLoadFailed(AdFormat format, int code = 204);
    void FireDisplayed(AdFormat format);
    void FireHidden(AdFormat format);
    void FireDisplayFailed(AdFormat format, int code = -23, std::string message = "display failed");
    void FireReward(AdFormat format = AdFormat::Rewarded);
    void FireRevenue(AdFormat format, double revenue, std::string placement);

    // The unit id of the format's last load or show ("" before any).
    std::string LastUnitId(AdFormat format) const;
    int Count(const std::string& call) const;  // calls equal to this text

private:
    MaxAdInfo Info(AdFormat format, std::string placement = {}) const;
    void Remember(AdFormat format, const std::string& unitId) { _lastId[format] = unitId; }
    std::map<AdFormat, std::string> _lastId;
    std::map<AdFormat, std::string> _lastPlacement;
};

}  // namespace services
