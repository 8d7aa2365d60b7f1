#pragma once
// The provider over the app-analytics SDK (AppMetrica): the one that receives the game's
// events. Every report is flushed at once. Activated at set-up whatever the masks say; sends
// only while its bit is in EnabledProviders and the SDK reports that it is activated.
#include <map>
#include <memory>
#include <string>

#include "kit/IAnalyticsProvider.h"
#include "services/analytics/IAppAnalyticsSdk.h"

namespace quorvel {

class AppMetricaAnalytics final : public IAnalyticsProvider {
public:
    static constexpr const char* APPMETRICA_FIRST_LAUNCH = "Quorvel_AppMetrica_FirstLaunch";

    // Uses the SDK bound in services::AppAnalyticsSdk.
    AppMetricaAnalytics();
    explicit AppMetricaAnalytics(std::shared_ptr<services::IAppAnalyticsSdk> sdk) : _sdk(std::move(sdk)) {}

    bool Enabled() const;
    bool IsInitialized() const override { return _initialized; }
    void Initialize(const AnalyticsSettings& settings) override;
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::optional<std::string>& value) override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SendAdRevenue(const std::string& name, AdRevenueData record) override;
    void SendIapRevenue(const std::string& name, const IapRevenueData& record) override;
    void OnAppFocus(bool) override {}
    void SendIapRevenueNonValidated(const std::string& name, const IapRevenueData& record) override;

    // Attribution imported from another service (Tenjin), while the SDK is activated.
    void ReportExternalAttribution(const std::string& source, const std::map<std::string, std::string>& info);

    // True once per install: the stored flag is cleared by the first read.
    static bool IsFirstLaunch();
    // One JSON object, keys in insertion order.
    static std::string ToJson(const AnalyticsParameters& parameters);

private:
    services::AnalyticsRevenue Revenue(const IapRevenueData& record) const;

    std::shared_ptr<services::IAppAnalyticsSdk> _sdk;
    bool _initialized = false;
};

}  // namespace quorvel
