#pragma once
// The kit's analytics entry: named events, ad revenue and purchase revenue go to the providers
// that a mask selects and EnabledProviders allows (AppMetrica, Facebook, Firebase, Tenjin, in
// this order). It also turns the ad provider's lifecycle into AppMetrica events and a store
// receipt into a revenue record. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/AdRevenueData.h"
#include "kit/AdType.h"
#include "kit/AnalyticsProviderType.h"
#include "kit/AnalyticsSettings.h"
#include "kit/IAnalyticsProvider.h"
#include "kit/IapRevenueData.h"
#include "kit/StoreProduct.h"

namespace quorvel {

class IAdsProvider;

class Analytics {
public:
    static constexpr const char* IAP_REVENUE_EVENT = "revenue";
    static constexpr const char* AD_REVENUE_EVENT = "ad_impression";
    static constexpr AdType TrackedAdTypes = AdType::Interstitial | AdType::Rewarded | AdType::AppOpen;

    // Read from a store receipt's JSON object.
    struct Receipt {
        std::string Store;
        std::string TransactionID;
        std::string Payload;
    };

    using ProviderEntry = std::pair<AnalyticsProviderType, std::shared_ptr<IAnalyticsProvider>>;

    static inline AnalyticsSettings Settings;
    // In registration order; fixed for the run once Initialize has run.
    static inline std::vector<ProviderEntry> Providers;

    static void Initialize(const AnalyticsSettings& settings);
    // Back to the state before Initialize (providers and ad hooks go).
    static void Reset();
    static std::shared_ptr<IAnalyticsProvider> Provider(AnalyticsProviderType type);

    static void SendEvent(AnalyticsProviderType mask, const std::string& name);
    static void SendEvent(AnalyticsProviderType mask, const std::string& name, const std::string& value);
    static void SendEvent(AnalyticsProviderType mask, const std::string& name, const AnalyticsParameters& parameters);
    // The keys must be distinct: a repeated key sends nothing and logs an error.
    static void SendEvent(AnalyticsProviderType mask, const std::string& name,
                          const std::vector<std::pair<std::string, AnalyticsValue>>& pairs);
    static void SendAdRevenue(AnalyticsProviderType mask, const std::string& name, const AdRevenueData& record);
    static void SendIapRevenue(AnalyticsProviderType mask, const std::string& name, const IapRevenueData& record);

    // A store purchase: its receipt read into a revenue record for IapRevenueReceivers. A test
    // store's receipt ("fake") or one that cannot be read sends nothing; never throws.
    static void SendIapRevenue(const StoreProduct& product, const std::string& receipt);
    static void SendIapRevenue(AnalyticsProviderType mask, const StoreProduct& product, const std::string& receipt);
    static void SendIapRevenue(const StoreProduct& product);
    static void SendIapRevenue(AnalyticsProviderType mask, const StoreProduct& product);
    // A web payment: to AppMetrica alone, the product id followed by the suffix; never throws.
    static void SendIapRevenueNonValidated(const StoreProduct* product, const std::string& paymentSuffix);
    // AppMetrica alone (when enabled): the mask does not select providers.
    static void SendIapRevenueNonValidated(AnalyticsProviderType mask, const std::string& name, const IapRevenueData& record);

    static void ExecuteOnProviders(AnalyticsProviderType mask, const std::function<void(IAnalyticsProvider&)>& action);
    static void Log(std::string_view message, AnalyticsProviderType type);
    static void LogError(std::string_view message, AnalyticsProviderType type);
    // "inter", "reward", "banner", "appopen"; anything else is an argument error.
    static std::string AdTypeToString(AdType type);
    static bool IsTrackedAdType(AdType type) { return AdTypes::Contains(TrackedAdTypes, type); }

    // The record of a store purchase, or nothing when the receipt does not allow one.
    static std::optional<IapRevenueData> ReadIapRevenue(const StoreProduct& product, const std::string& receipt);

private:
    static void Subscribe(IAdsProvider& provider);
    static void Unsubscribe(IAdsProvider& provider);
    static void OnAdRevenue(AdType type, AdRevenueData record);
    static void OnAdLoaded(AdType type);
    static void OnAdStarted(AdType type, const std::string& placement);
    static void OnAdRequestFailed(AdType type, const std::string& placement);
    static void OnAdError(AdType type, const std::string& placement, const std::string& message);
    static void OnAdCompleted(AdType type, const std::string& placement);
    static void OnLocalAdCompleted(const std::string& placement);

    static inline std::weak_ptr<IAdsProvider> _adsProvider;
};

}  // namespace quorvel
