#pragma once
// The provider over the attribution SDK (Tenjin). It connects once the mediation SDK reports
// that it is ready, and only once; events wait in a queue until then, while ad revenue and
// purchases before the connection are dropped. Paid impressions reach Tenjin by its own
// subscription or as JSON; purchases are recorded as dollar transactions; the attribution is
// imported into AppMetrica, with "new_install" sent once per install.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "kit/ConversionValues.h"
#include "kit/IAnalyticsProvider.h"
#include "services/ads/IAdMediationSdk.h"
#include "services/attribution/IAttributionSdk.h"

namespace quorvel {

class TenjinAnalytics final : public IAnalyticsProvider, public std::enable_shared_from_this<TenjinAnalytics> {
public:
    static constexpr const char* INSTALLED = "Installed";

    // Uses the SDKs bound in services::AttributionSdk and services::AdMediationSdk.
    TenjinAnalytics();
    TenjinAnalytics(std::shared_ptr<services::IAttributionSdk> sdk, std::shared_ptr<services::IAdMediationSdk> mediation);
    ~TenjinAnalytics() override;
    TenjinAnalytics(const TenjinAnalytics&) = delete;
    TenjinAnalytics& operator=(const TenjinAnalytics&) = delete;

    bool Enabled() const;
    bool IsInitialized() const override { return _initialized; }
    void Initialize(const AnalyticsSettings& settings) override;
    // Runs once; later calls (the SDK reporting ready again, focus) do nothing.
    void Connect();
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::optional<std::string>& value) override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SendAdRevenue(const std::string& name, AdRevenueData record) override;
    void SendIapRevenue(const std::string& name, const IapRevenueData& record) override;
    void OnAppFocus(bool focus) override;
    void SendIapRevenueNonValidated(const std::string&, const IapRevenueData&) override {}

    void OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void ImportAttributionToAppMetrica();
    void TrySendEvent(std::function<void()> step);

    const std::shared_ptr<ConversionValues>& Conversion() const { return conversionValues; }
    size_t PostponedCount() const { return postponedActions.size(); }
    // The impression's JSON object for the attribution SDK.
    std::string ImpressionJson(const services::MaxAdInfo& info) const;

private:
    void OnConnected();
    void SubscribeJsonImpressions();
    void ImportStep();

    std::string apiKey;
    std::shared_ptr<services::IAttributionSdk> tenjinInstance;
    std::shared_ptr<ConversionValues> conversionValues;
    std::deque<std::function<void()>> postponedActions;

    std::shared_ptr<services::IAttributionSdk> _sdk;
    std::shared_ptr<services::IAdMediationSdk> _mediation;
    std::weak_ptr<IAnalyticsProvider> _appMetrica;
    AnalyticsSettings::TenjinSettings _settings;
    bool _logged = false;
    bool _initialized = false;
    bool _connectStarted = false;
    bool _jsonSubscribed = false;
    std::string _countryCode;
};

}  // namespace quorvel
