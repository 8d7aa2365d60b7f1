/*
 * Translates the game's events, ad revenue and purchases into the structures of the AppMetrica SDK
 * and reports them. Initialize copies the settings into a configuration and activates the SDK;
 * after that each send method tests Enabled, builds its report, passes it on and asks the SDK to
 * send its buffer. Nothing is held for later here, so an event sent before activation, or while
 * the provider is masked out, is lost. Both purchase reports start from the fields that Revenue
 * fills.
 */
#include "kit/AppMetricaAnalytics.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Json.h"
#include "kit/Analytics.h"
#include "kit/Save.h"

namespace quorvel {
namespace {

// App-open ads are reported as interstitials. With no default case a compiler can warn about a new
// AdType; Other is left for a value outside the listed ones.
services::AnalyticsAdType AdTypeOf(AdType type) {
    switch (type) {
        case AdType::Interstitial: return services::AnalyticsAdType::Interstitial;
        case AdType::Rewarded: return services::AnalyticsAdType::Rewarded;
        case AdType::Banner: return services::AnalyticsAdType::Banner;
        case AdType::AppOpen: return services::AnalyticsAdType::Interstitial;
    }
    return services::AnalyticsAdType::Other;
}

}  // namespace

AppMetricaAnalytics::AppMetricaAnalytics() : _sdk(services::AppAnalyticsSdk::Current()) {}

// The mask is read from Analytics::Settings on each call, so changing it takes effect with the
// next event.
bool AppMetricaAnalytics::Enabled() const {
    return AnalyticsProviderTypes::Contains(Analytics::Settings.EnabledProviders, AnalyticsProviderType::AppMetrica) && _sdk &&
           _sdk->IsActivated();
}

bool AppMetricaAnalytics::IsFirstLaunch() {
    const bool first = Save::GetInt(APPMETRICA_FIRST_LAUNCH, 1) == 1;
    if (first) Save::SetInt(APPMETRICA_FIRST_LAUNCH, 0);
    return first;
}

void AppMetricaAnalytics::Initialize(const AnalyticsSettings& settings) {
    if (_sdk) {
        services::AppAnalyticsConfig config;
        config.ApiKey = settings.AppMetrica.ApiKey;
        config.CrashReporting = settings.AppMetrica.CrashReporting;
        config.SessionTimeout = settings.AppMetrica.SessionTimeout;
        config.LocationTracking = settings.AppMetrica.LocationTracking;
        config.Logs = AnalyticsProviderTypes::Contains(settings.LoggedProviders, AnalyticsProviderType::AppMetrica);
        // On a new install the missing flag reads as 1, so this is false; on the next start it
        // reads 0 and this is true. IsFirstLaunch changes the flag, so an earlier call elsewhere
        // would make a new install count as an update.
        config.FirstActivationAsUpdate = !IsFirstLaunch();
        config.DataSendingEnabled = settings.AppMetrica.DataSendingEnabled;
        config.RevenueAutoTrackingEnabled = settings.AppMetrica.RevenueAutoTrackingEnabled;
        _sdk->Activate(config);
    } else {
        engine::Log::Error("Quorvel analytics: no app-analytics SDK is bound; AppMetrica events are dropped");
    }
    OnInitialized.Invoke();
    _initialized = true;
}

std::string AppMetricaAnalytics::ToJson(const AnalyticsParameters& parameters) {
    engine::JsonObjectBuilder json;
    for (const auto& [key, value] : parameters) {
        std::visit([&json, &key](const auto& v) { json.Set(key, v); }, value);
    }
    return json.ToString();
}

void AppMetricaAnalytics::SendEvent(const std::string& name) {
    if (!Enabled()) return;
    _sdk->ReportEvent(name);
    _sdk->SendEventsBuffer();
}

void AppMetricaAnalytics::SendEvent(const std::string& name, const std::optional<std::string>& value) {
    if (!value) return SendEvent(name);
    // The value becomes a key with an empty text: name "level" with value "3" sends the one
    // parameter "3": "".
    SendEvent(name, AnalyticsParameters{{*value, std::string()}});
}

void AppMetricaAnalytics::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!Enabled()) return;
    _sdk->ReportEvent(name, ToJson(parameters));
    _sdk->SendEventsBuffer();
}

void AppMetricaAnalytics::SendAdRevenue(const std::string&, AdRevenueData record) {
    if (!Enabled()) return;
    services::AnalyticsAdRevenue revenue;
    revenue.Revenue = record.AdRevenue;
    revenue.Currency = record.Currency;
    revenue.AdType = AdTypeOf(record.AdType);
    revenue.AdNetwork = record.AdNetwork;
    revenue.AdUnitId = record.AdUnitId;
    revenue.AdUnitName = record.AdUnitName;
    revenue.AdPlacementId = record.AdPlacementId;
    revenue.AdPlacementName = record.Placement;
    revenue.Precision = record.Precision;
    revenue.Payload = record.Payload;
    _sdk->ReportAdRevenue(revenue);
    _sdk->SendEventsBuffer();
    Analytics::Log("Report " + record.ToString(), AnalyticsProviderType::AppMetrica);
}

services::AnalyticsRevenue AppMetricaAnalytics::Revenue(const IapRevenueData& record) const {
    services::AnalyticsRevenue revenue;
    // The price goes out in millionths: 4.99 becomes 4990000.
    revenue.PriceMicros = record.LocalizedPrice.MultiplyBy1e6();
    revenue.Currency = record.CurrencyCode;
    revenue.ProductId = record.ProductID;
    // Anything below 2 is sent as 1, so 0 or a negative count becomes 1 and 3 stays 3.
    revenue.Quantity = record.Quantity < 2 ? 1 : record.Quantity;
    revenue.Payload = record.Payload;
    return revenue;
}

void AppMetricaAnalytics::SendIapRevenue(const std::string&, const IapRevenueData& record) {
    if (!Enabled()) return;
    services::AnalyticsRevenue revenue = Revenue(record);
    revenue.HasReceipt = true;
    revenue.ReceiptData = record.Data;
    // On iOS the receipt data goes with the transaction id, on other platforms with the signature.
    if (engine::Device::GetPlatform() == engine::Platform::IOS) revenue.TransactionId = record.TransactionID;
    else revenue.Signature = record.Signature;
    _sdk->ReportRevenue(revenue);
    _sdk->SendEventsBuffer();
}

// Sends the same price, product and quantity but sets no receipt fields, so record.Data and the
// signature are not part of this report.
void AppMetricaAnalytics::SendIapRevenueNonValidated(const std::string&, const IapRevenueData& record) {
    if (!Enabled()) return;
    _sdk->ReportRevenue(Revenue(record));
    _sdk->SendEventsBuffer();
}

void AppMetricaAnalytics::ReportExternalAttribution(const std::string& source,
                                                    const std::map<std::string, std::string>& info) {
    // Tests activation only, not Enabled, so attribution is passed on even while AppMetrica is off
    // in EnabledProviders.
    if (_sdk && _sdk->IsActivated()) _sdk->ReportExternalAttribution(source, info);
}

}  // namespace quorvel
