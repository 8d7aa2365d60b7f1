#pragma once
// The mediation SDK as `heli` simulates it: ready after a latency, units filled after a
// latency at a fill rate, loads or displays failed on demand, every show ended by "hidden"
// or "display failed", a revenue per impression, and optionally the application paused while
// an ad covers it. Every call and callback is a line in events.jsonl (ids and keys redacted).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/EventsLog.h"
#include "services/ServiceClock.h"
#include "services/ServiceTimers.h"
#include "services/ads/IAdMediationSdk.h"

namespace services {

struct SimulatedAdMediationConfig {
    double initLatency = 1.0;   // real seconds until the SDK reports ready
    double loadLatency = 2.0;   // real seconds until a load is filled or fails
    double fillRate = 1.0;      // 0..1: share of loads that are filled
    bool failLoads = false;
    bool failDisplays = false;
    double showSeconds = 5.0;   // how long an ad stays on screen
    bool rewardEarned = true;   // rewarded ads are watched to the end
    double revenuePerImpression = 0.002;  // US dollars
    std::string networkName = "SimulatedNetwork";
    bool pauseOnShow = false;   // the app goes to the background while an ad is up
    std::uint64_t seed = 1;

    // Problems are added to `problems`; their fields keep the defaults.
    static SimulatedAdMediationConfig FromJson(const nlohmann::ordered_json& block, std::vector<std::string>& problems);
};

class SimulatedAdMediationSdk final : public IAdMediationSdk,
                                      public ServiceClock::Client,
                                      public std::enable_shared_from_this<SimulatedAdMediationSdk> {
public:
    SimulatedAdMediationSdk(SimulatedAdMediationConfig config, std::shared_ptr<EventsLog> events);

    // Registers with the runtime's service clock, which delivers what has come due.
    static std::shared_ptr<SimulatedAdMediationSdk> Create(SimulatedAdMediationConfig config,
                                                           std::shared_ptr<EventsLog> events);

    SimulatedAdMediationConfig& Config() { return _config; }
    void Tick(double realtime) override;

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool doNotSell) override;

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
    float AdaptiveBannerHeight(float width) const override;
    float ScreenDensity() const override;

private:
    struct Banner {
        bool autoRefresh = true;
        bool shown = false;
        std::string placement;
    };
    using Key = std::pair<AdFormat, std::string>;

    void After(double seconds, std::function<void()> fire);
    void StartLoad(AdFormat format, const std::string& unitId);
    MaxAdInfo Info(AdFormat format, const std::string& unitId, const std::string& placement) const;
    void PayImpression(AdFormat format, const std::string& unitId, const std::string& placement);
    void SetAppPaused(bool paused);
    EventsLog::Line Call(std::string_view name, AdFormat format);
    EventsLog::Line Callback(std::string_view name, AdFormat format);
    void Record(const EventsLog::Line& line);
    double Now() const;

    SimulatedAdMediationConfig _config;
    std::shared_ptr<EventsLog> _events;
    std::mt19937_64 _random;
    bool _initialized = false;
    bool _initializing = false;
    std::map<Key, bool> _ready;
    std::map<std::string, Banner> _banners;
    ServiceTimers _timers;
};

}  // namespace services
