#pragma once
// The ad mediation SDK as the kit uses it (the AppLovin MAX calls, callbacks and data it
// needs, nothing more). SimulatedAdMediationSdk serves `heli`, FakeAdMediationSdk serves
// tests. Callbacks are raised on the main thread.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "services/SdkSlot.h"

namespace services {

ENGINE_ENUM(AdFormat, int, Interstitial, Rewarded, Banner, AppOpen);
ENGINE_ENUM(AdViewPosition, int, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft,
            BottomCenter, BottomRight);

struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string RevenuePrecision;
    std::string CreativeIdentifier;
    double Revenue = 0.0;
};

struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
    std::string MediatedNetworkErrorMessage;
};

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = true;
    std::string CountryCode;  // two letters, as the SDK guessed it
};

class IAdMediationSdk {
public:
    using UnitId = const std::string&;

    // Callbacks of one format, each with the unit id first.
    struct FormatEvents {
        engine::Event<UnitId, const MaxAdInfo&> Loaded;
        engine::Event<UnitId, const MaxErrorInfo&> LoadFailed;
        engine::Event<UnitId, const MaxAdInfo&> Displayed;
        engine::Event<UnitId, const MaxAdInfo&> Clicked;
        engine::Event<UnitId, const MaxAdInfo&> Hidden;
        engine::Event<UnitId, const MaxErrorInfo&, const MaxAdInfo&> DisplayFailed;
        engine::Event<UnitId, const MaxAdInfo&> RevenuePaid;
        engine::Event<UnitId, const MaxReward&, const MaxAdInfo&> RewardReceived;  // rewarded ads
        engine::Event<UnitId, const MaxAdInfo&> Expanded;                           // banners
        engine::Event<UnitId, const MaxAdInfo&> Collapsed;                          // banners
    };

    virtual ~IAdMediationSdk() = default;

    engine::Event<const MaxSdkConfiguration&> SdkInitialized;
    FormatEvents& Events(AdFormat format) { return _events[static_cast<size_t>(format)]; }

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    // Interstitial, rewarded and app-open ads; for a banner, Load is its explicit reload.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& unitId, AdViewPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerWidth(const std::string& unitId, float width) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, engine::Color color) = 0;
    virtual void StopBannerAutoRefresh(const std::string& unitId) = 0;
    virtual void SetBannerPlacement(const std::string& unitId, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual float AdaptiveBannerHeight(float width) const = 0;
    virtual float ScreenDensity() const = 0;

private:
    std::array<FormatEvents, 4> _events;
};

// The SDK the kit talks to. Until Use() is given one there is none, and the kit's ads stay off.
class AdMediationSdk final : public SdkSlot<IAdMediationSdk> {};

}  // namespace services
