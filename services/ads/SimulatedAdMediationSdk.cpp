/*
 * Plays the ad network locally: requests are logged and their outcomes queued as timed closures,
 * which Tick runs once due and which raise the callbacks of the base interface. A finished load
 * marks its format and unit id in _ready; Show and ShowBanner read that mark, and Show also
 * consumes it, so another full-screen show needs another load. A load that completes before
 * initialization has finished fails. Settings are read when a closure runs as well as when it is
 * queued, and Config() hands out a mutable reference, so a change can affect work already pending.
 */
#include "services/ads/SimulatedAdMediationSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "services/SettingsBlock.h"

namespace services {
namespace {

// Names the format in log lines and doubles as NetworkPlacement in the ad info. The text after the
// switch is reached only for a value outside the four enumerators.
std::string FormatText(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
        case AdFormat::AppOpen: return "app_open";
    }
    return "unknown";
}

// The format text the SDK reports in its ad info.
std::string InfoFormat(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "";
}

}  // namespace

// Starts from the defaults and overwrites them field by field, so a block that is not an object
// yields the default configuration.
SimulatedAdMediationConfig SimulatedAdMediationConfig::FromJson(const nlohmann::ordered_json& b,
                                                                 std::vector<std::string>& problems) {
    SimulatedAdMediationConfig c;
    SettingsBlock block(b, "adMediation", problems);
    if (!block.IsObject()) return c;
    block.KnownKeys({"initLatency", "loadLatency", "fillRate", "failLoads", "failDisplays", "showSeconds", "rewardEarned",
                     "revenuePerImpression", "networkName", "pauseOnShow", "seed"});
    block.Number("initLatency", c.initLatency, 0.0, 3600.0);
    block.Number("loadLatency", c.loadLatency, 0.0, 3600.0);
    block.Number("fillRate", c.fillRate, 0.0, 1.0);
    block.Number("showSeconds", c.showSeconds, 0.0, 3600.0);
    block.Number("revenuePerImpression", c.revenuePerImpression, 0.0, 1000.0);
    block.Bool("failLoads", c.failLoads);
    block.Bool("failDisplays", c.failDisplays);
    block.Bool("rewardEarned", c.rewardEarned);
    block.Bool("pauseOnShow", c.pauseOnShow);
    block.Text("networkName", c.networkName);
    // The seed is read by hand because it must be an unsigned integer: 7 is taken, while -1, 1.5
    // or "7" adds a problem and leaves the default of 1. An absent seed is no problem.
    if (auto it = b.find("seed"); it != b.end()) {
        if (it->is_number_unsigned()) c.seed = it->get<std::uint64_t>();
        else problems.push_back("adMediation.seed: not a whole number");
    }
    return c;
}

// The generator is seeded from _config, not from the parameter, which has been moved from by then.
// This relies on _config being declared before _random in the class.
SimulatedAdMediationSdk::SimulatedAdMediationSdk(SimulatedAdMediationConfig config, std::shared_ptr<EventsLog> events)
    : _config(std::move(config)), _events(std::move(events)), _random(_config.seed) {}

// Without a current runtime the object is still returned but no clock drives it, so queued
// callbacks wait until the caller runs Tick itself.
std::shared_ptr<SimulatedAdMediationSdk> SimulatedAdMediationSdk::Create(SimulatedAdMediationConfig config,
                                                                         std::shared_ptr<EventsLog> events) {
    auto sdk = std::make_shared<SimulatedAdMediationSdk>(std::move(config), std::move(events));
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) rt->System<ServiceClock>().Add(sdk);
    return sdk;
}

double SimulatedAdMediationSdk::Now() const { return engine::Time::realtimeSinceStartupAsDouble(); }

// The due time is measured from the moment of the call, on the real-time clock. The closures
// capture a raw this and sit in _timers, a member of the same object.
void SimulatedAdMediationSdk::After(double seconds, std::function<void()> fire) { _timers.After(Now(), seconds, std::move(fire)); }

void SimulatedAdMediationSdk::Tick(double realtime) { _timers.RunDue(realtime); }

// Starts the line of a request about one format; Callback starts the matching line for an outcome.
// Requests to the SDK as a whole build their line from Begin, as they have no format.
EventsLog::Line SimulatedAdMediationSdk::Call(std::string_view name, AdFormat format) {
    EventsLog::Line line = EventsLog::Call("ad_mediation", name);
    line["format"] = FormatText(format);
    return line;
}

EventsLog::Line SimulatedAdMediationSdk::Callback(std::string_view name, AdFormat format) {
    EventsLog::Line line = EventsLog::Begin("ad_mediation");
    line["callback"] = name;
    line["format"] = FormatText(format);
    return line;
}

// The log is optional: with a null log the line is dropped and the simulation runs on unchanged.
// Callback lines are recorded before their event is raised, so calls made by a handler appear
// after the callback that caused them.
void SimulatedAdMediationSdk::Record(const EventsLog::Line& line) {
    if (_events) _events->Write(line);
}

// The key goes through Secret instead of being assigned to the line, and it is not kept.
void SimulatedAdMediationSdk::SetSdkKey(const std::string& key) {
    EventsLog::Line line = EventsLog::Begin("ad_mediation");
    line["call"] = "set_sdk_key";
    EventsLog::Secret(line, "sdk_key", key);
    Record(line);
}

void SimulatedAdMediationSdk::InitializeSdk() {
    EventsLog::Line line = EventsLog::Begin("ad_mediation");
    line["call"] = "initialize";
    Record(line);
    // A repeated call is logged but starts no second timer, whether the first is still pending or
    // done, so SdkInitialized is raised once.
    if (_initialized || _initializing) return;
    _initializing = true;
    After(_config.initLatency, [this] {
        // Both flags change before the event is raised, so a handler that asks IsInitialized
        // already gets true.
        _initialized = true;
        _initializing = false;
        EventsLog::Line done = EventsLog::Begin("ad_mediation");
        done["callback"] = "sdk_initialized";
        Record(done);
        MaxSdkConfiguration configuration;
        configuration.CountryCode = engine::Device::Region();
        SdkInitialized.Invoke(configuration);
    });
}

// Consent is logged and not stored; loads, fills and revenue do not depend on it. The same holds
// for SetDoNotSell.
void SimulatedAdMediationSdk::SetHasUserConsent(bool consent) {
    EventsLog::Line line = EventsLog::Begin("ad_mediation");
    line["call"] = "set_has_user_consent";
    line["value"] = consent;
    Record(line);
}

void SimulatedAdMediationSdk::SetDoNotSell(bool doNotSell) {
    EventsLog::Line line = EventsLog::Begin("ad_mediation");
    line["call"] = "set_do_not_sell";
    line["value"] = doNotSell;
    Record(line);
}

// Builds the ad info passed to the callbacks. Revenue is the configured amount in all of them,
// including Loaded, so it is a price per impression and not proof of payment; RevenuePaid is what
// reports that.
MaxAdInfo SimulatedAdMediationSdk::Info(AdFormat format, const std::string& unitId, const std::string& placement) const {
    MaxAdInfo info;
    info.AdUnitIdentifier = unitId;
    info.AdFormat = InfoFormat(format);
    info.NetworkName = _config.networkName;
    info.NetworkPlacement = FormatText(format);
    info.Placement = placement;
    info.RevenuePrecision = "exact";
    info.CreativeIdentifier = "simulated-creative";
    info.Revenue = _config.revenuePerImpression;
    return info;
}

void SimulatedAdMediationSdk::Load(AdFormat format, const std::string& unitId) {
    EventsLog::Line line = Call("load", format);
    EventsLog::Secret(line, "unit_id", unitId);
    Record(line);
    StartLoad(format, unitId);
}

// Shared by Load and CreateBanner, so a banner's own first load leaves no "load" request in the
// log.
void SimulatedAdMediationSdk::StartLoad(AdFormat format, const std::string& unitId) {
    After(_config.loadLatency, [this, format, unitId] {
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        // The draw lies in [0, 1), so a rate of 1 fills every load and 0 fills none; at 0.3 a draw
        // of 0.25 fills and 0.3 does not. With failLoads set the draw is skipped and the random
        // sequence does not advance.
        const bool filled = !_config.failLoads && draw(_random) < _config.fillRate;
        // Initialization is checked when the load ends, not when it is asked for. With the default
        // latencies, a load requested right after InitializeSdk ends at 2 s, after the SDK became
        // ready at 1 s, and can fill. A failure leaves an earlier ready mark in place.
        if (!filled || !_initialized) {
            EventsLog::Line line = Callback("load_failed", format);
            line["code"] = 204;
            Record(line);
            Events(format).LoadFailed.Invoke(unitId, MaxErrorInfo{204, "No Fill", ""});
            return;
        }
        // Set before Loaded is raised, so a handler can call Show at once.
        _ready[{format, unitId}] = true;
        Record(Callback("loaded", format));
        Events(format).Loaded.Invoke(unitId, Info(format, unitId, {}));
    });
}

// Uses find because the method is const and a query should not add an entry; a pair never loaded
// counts as not ready.
bool SimulatedAdMediationSdk::IsReady(AdFormat format, const std::string& unitId) const {
    auto it = _ready.find({format, unitId});
    return it != _ready.end() && it->second;
}

// Logs and reports one paid impression, for full-screen ads and banners alike. The logged revenue
// and the one in the ad info come from the same setting.
void SimulatedAdMediationSdk::PayImpression(AdFormat format, const std::string& unitId, const std::string& placement) {
    EventsLog::Line line = Callback("revenue_paid", format);
    line["revenue"] = _config.revenuePerImpression;
    line["currency"] = "USD";
    line["network"] = _config.networkName;
    line["placement"] = placement;
    Record(line);
    Events(format).RevenuePaid.Invoke(unitId, Info(format, unitId, placement));
}

// Does nothing unless pauseOnShow is set or when no runtime is current. Focus is changed before
// the pause state in both directions.
void SimulatedAdMediationSdk::SetAppPaused(bool paused) {
    if (!_config.pauseOnShow) return;
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) {
        rt->SetApplicationFocus(!paused);
        rt->SetApplicationPaused(paused);
    }
}

void SimulatedAdMediationSdk::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    EventsLog::Line line = Call("show", format);
    EventsLog::Secret(line, "unit_id", unitId);
    line["placement"] = placement;
    Record(line);
    // Readiness must be read before the next line clears it. The mark is cleared even when the
    // display is going to fail, so a retry needs a new load.
    const bool ready = IsReady(format, unitId);
    _ready[{format, unitId}] = false;  // an ad is shown once
    if (!ready || _config.failDisplays) {
        // Queued with no delay so that the callback comes from the timers and not from inside
        // Show. This path pauses nothing, pays nothing and raises no Hidden.
        After(0.0, [this, format, unitId, placement] {
            EventsLog::Line failed = Callback("display_failed", format);
            failed["code"] = -23;
            Record(failed);
            Events(format).DisplayFailed.Invoke(unitId, MaxErrorInfo{-23, "Display failed", ""},
                                                Info(format, unitId, placement));
        });
        return;
    }
    After(0.0, [this, format, unitId, placement] {
        SetAppPaused(true);
        Record(Callback("displayed", format));
        Events(format).Displayed.Invoke(unitId, Info(format, unitId, placement));
        PayImpression(format, unitId, placement);
    });
    // Closing is timed from the call to Show: with the default 5 s, a show at 10 s is due to close
    // at 15 s. A reward comes before Hidden, so a Hidden handler can already know whether it was
    // earned. The application is resumed before Hidden is raised.
    After(_config.showSeconds, [this, format, unitId, placement] {
        if (format == AdFormat::Rewarded && _config.rewardEarned) {
            Record(Callback("reward_received", format));
            Events(format).RewardReceived.Invoke(unitId, MaxReward{"coins", 1}, Info(format, unitId, placement));
        }
        SetAppPaused(false);
        Record(Callback("hidden", format));
        Events(format).Hidden.Invoke(unitId, Info(format, unitId, placement));
    });
}

void SimulatedAdMediationSdk::CreateBanner(const std::string& unitId, AdViewPosition position) {
    EventsLog::Line line = Call("create_banner", AdFormat::Banner);
    EventsLog::Secret(line, "unit_id", unitId);
    line["position"] = std::string(engine::EnumName(position));
    Record(line);
    // Creating a banner again resets its state, so a placement set before this call is lost and a
    // shown banner counts as hidden. The ready mark of the unit is left alone.
    _banners[unitId] = Banner{};
    StartLoad(AdFormat::Banner, unitId);  // a banner view loads by itself
}

void SimulatedAdMediationSdk::SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                                      const std::string& value) {
    EventsLog::Line line = Call("set_banner_extra_parameter", AdFormat::Banner);
    EventsLog::Secret(line, "unit_id", unitId);
    line["key"] = key;
    line["value"] = value;
    Record(line);
}

void SimulatedAdMediationSdk::SetBannerWidth(const std::string& unitId, float width) {
    EventsLog::Line line = Call("set_banner_width", AdFormat::Banner);
    EventsLog::Secret(line, "unit_id", unitId);
    line["width"] = width;
    Record(line);
}

void SimulatedAdMediationSdk::SetBannerBackgroundColor(const std::string& unitId, engine::Color color) {
    EventsLog::Line line = Call("set_banner_background_color", AdFormat::Banner);
    EventsLog::Secret(line, "unit_id", unitId);
    line["color"] = {color.r, color.g, color.b, color.a};
    Record(line);
}

void SimulatedAdMediationSdk::StopBannerAutoRefresh(const std::string& unitId) {
    EventsLog::Line line = Call("stop_banner_auto_refresh", AdFormat::Banner);
    EventsLog::Secret(line, "unit_id", unitId);
    Record(line);
    _banners[unitId].autoRefresh = false;
}

// The placement is used by the next ShowBanner that pays; an impression already queued keeps its
// own copy. An unknown unit id gets a new banner entry here, as in the other calls that index
// _banners.
void SimulatedAdMediationSdk::SetBannerPlacement(const std::string& unitId, const std::string& placement) {
    EventsLog::Line line = Call("set_banner_placement", AdFormat::Banner);
    EventsLog::Secret(line, "unit_id", unitId);
    line["placement"] = placement;
    Record(line);
    _banners[unitId].placement = placement;
}

void SimulatedAdMediationSdk::ShowBanner(const std::string& unitId) {
    EventsLog::Line line = Call("show_banner", AdFormat::Banner);
    EventsLog::Secret(line, "unit_id", unitId);
    Record(line);
    Banner& b = _banners[unitId];
    // Showing a visible banner again pays nothing. After HideBanner the next show pays again,
    // because showing a banner does not consume its ready mark.
    if (b.shown) return;
    b.shown = true;
    if (IsReady(AdFormat::Banner, unitId)) {
        const std::string placement = b.placement;
        After(0.0, [this, unitId, placement] { PayImpression(AdFormat::Banner, unitId, placement); });
    }
}

void SimulatedAdMediationSdk::HideBanner(const std::string& unitId) {
    EventsLog::Line line = Call("hide_banner", AdFormat::Banner);
    EventsLog::Secret(line, "unit_id", unitId);
    Record(line);
    _banners[unitId].shown = false;
}

// For example, a width of 320 gives 50, 400 gives 62.5, and 728 gives 113.75, which is cut to 90.
float SimulatedAdMediationSdk::AdaptiveBannerHeight(float width) const {
    // Adaptive banners are about a sixth of the width tall, between 50 and 90 points.
    return std::clamp(width / 6.4f, 50.0f, 90.0f);
}

float SimulatedAdMediationSdk::ScreenDensity() const { return 2.625f; }

}  // namespace services
