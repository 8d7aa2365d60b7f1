/*
 * Stands in for the mediation SDK by writing the commands it is given into calls, while the Fire
 * methods raise the events a real network would. Load, Show and CreateBanner remember the unit id,
 * Show and SetBannerPlacement the placement, both per format; the Fire methods read them back to
 * fill their event arguments. Nothing is timed or queued: listeners run inside the Fire call. A
 * test therefore makes the call first and fires its outcome afterwards.
 */
#include "services/ads/FakeAdMediationSdk.h"

#include <algorithm>

namespace services {
namespace {
std::string Name(AdFormat f) { return std::string(engine::EnumName(f)); }
}  // namespace

void FakeAdMediationSdk::SetSdkKey(const std::string& key) {
    sdkKey = key;
    calls.push_back("SetSdkKey");
}
// With readyOnInitialize set, listeners run before this returns, so the caller must have
// subscribed first.
void FakeAdMediationSdk::InitializeSdk() {
    calls.push_back("InitializeSdk");
    if (readyOnInitialize) FireInitialized();
}
void FakeAdMediationSdk::SetHasUserConsent(bool value) {
    consent = value;
    calls.push_back(std::string("SetHasUserConsent ") + (value ? "true" : "false"));
}
void FakeAdMediationSdk::SetDoNotSell(bool value) {
    doNotSell = value;
    calls.push_back(std::string("SetDoNotSell ") + (value ? "true" : "false"));
}
void FakeAdMediationSdk::Load(AdFormat format, const std::string& unitId) {
    Remember(format, unitId);
    calls.push_back("Load " + Name(format) + " " + unitId);
}
// A format that is not in the map counts as not ready. The lookup uses find because operator[]
// would insert and cannot be used in a const method.
bool FakeAdMediationSdk::IsReady(AdFormat format, const std::string&) const {
    auto it = ready.find(format);
    return it != ready.end() && it->second;
}
// Leaves ready alone and raises nothing: a ready ad still counts as ready until FireHidden or
// FireDisplayFailed.
void FakeAdMediationSdk::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    Remember(format, unitId);
    _lastPlacement[format] = placement;
    calls.push_back("Show " + Name(format) + " " + unitId + " " + placement);
}
void FakeAdMediationSdk::CreateBanner(const std::string& unitId, AdViewPosition position) {
    Remember(AdFormat::Banner, unitId);
    calls.push_back("CreateBanner " + unitId + " " + std::string(engine::EnumName(position)));
}
void FakeAdMediationSdk::SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                                 const std::string& value) {
    calls.push_back("SetBannerExtraParameter " + unitId + " " + key + "=" + value);
}
// The fraction is cut off, not rounded: 320.9 is recorded as 320.
void FakeAdMediationSdk::SetBannerWidth(const std::string& unitId, float width) {
    calls.push_back("SetBannerWidth " + unitId + " " + std::to_string(static_cast<int>(width)));
}
void FakeAdMediationSdk::SetBannerBackgroundColor(const std::string& unitId, engine::Color) {
    calls.push_back("SetBannerBackgroundColor " + unitId);
}
void FakeAdMediationSdk::StopBannerAutoRefresh(const std::string& unitId) {
    calls.push_back("StopBannerAutoRefresh " + unitId);
}
void FakeAdMediationSdk::SetBannerPlacement(const std::string& unitId, const std::string& placement) {
    _lastPlacement[AdFormat::Banner] = placement;
    calls.push_back("SetBannerPlacement " + unitId + " " + placement);
}
void FakeAdMediationSdk::ShowBanner(const std::string& unitId) { calls.push_back("ShowBanner " + unitId); }
void FakeAdMediationSdk::HideBanner(const std::string& unitId) { calls.push_back("HideBanner " + unitId); }

// Revenue stays 0 here; only FireRevenue fills it in.
MaxAdInfo FakeAdMediationSdk::Info(AdFormat format, std::string placement) const {
    MaxAdInfo info;
    info.AdUnitIdentifier = LastUnitId(format);
    info.AdFormat = Name(format);
    info.NetworkName = "FakeNetwork";
    info.NetworkPlacement = "fake-placement";
    info.Placement = std::move(placement);
    info.RevenuePrecision = "exact";
    info.CreativeIdentifier = "fake-creative";
    return info;
}

// initialized is set before the event so that listeners asking IsInitialized get true.
void FakeAdMediationSdk::FireInitialized() {
    initialized = true;
    MaxSdkConfiguration configuration;
    configuration.CountryCode = countryCode;
    SdkInitialized.Invoke(configuration);
}
void FakeAdMediationSdk::FireLoaded(AdFormat format) {
    ready[format] = true;
    Events(format).Loaded.Invoke(LastUnitId(format), Info(format));
}
// ready is not touched, so an ad loaded earlier stays ready after a failed reload.
void FakeAdMediationSdk::FireLoadFailed(AdFormat format, int code) {
    Events(format).LoadFailed.Invoke(LastUnitId(format), MaxErrorInfo{code, "No Fill", ""});
}
void FakeAdMediationSdk::FireDisplayed(AdFormat format) {
    Events(format).Displayed.Invoke(LastUnitId(format), Info(format, _lastPlacement[format]));
}
// Clears ready before the event, so a listener already sees the ad as used up. A Load it makes in
// response stays pending until the test calls FireLoaded.
void FakeAdMediationSdk::FireHidden(AdFormat format) {
    ready[format] = false;
    Events(format).Hidden.Invoke(LastUnitId(format), Info(format, _lastPlacement[format]));
}
void FakeAdMediationSdk::FireDisplayFailed(AdFormat format, int code, std::string message) {
    ready[format] = false;
    Events(format).DisplayFailed.Invoke(LastUnitId(format), MaxErrorInfo{code, std::move(message), "network says no"},
                                        Info(format, _lastPlacement[format]));
}
void FakeAdMediationSdk::FireReward(AdFormat format) {
    Events(format).RewardReceived.Invoke(LastUnitId(format), MaxReward{"coins", 1}, Info(format, _lastPlacement[format]));
}
// Takes its placement from the test instead of from the last Show.
void FakeAdMediationSdk::FireRevenue(AdFormat format, double revenue, std::string placement) {
    MaxAdInfo info = Info(format, std::move(placement));
    info.Revenue = revenue;
    Events(format).RevenuePaid.Invoke(LastUnitId(format), info);
}

std::string FakeAdMediationSdk::LastUnitId(AdFormat format) const {
    auto it = _lastId.find(format);
    return it == _lastId.end() ? std::string() : it->second;
}

// Compares whole lines: after one such load, "Load Interstitial inter-id" gives 1 and "Load" gives
// 0.
int FakeAdMediationSdk::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace services
