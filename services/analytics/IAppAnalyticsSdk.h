#pragma once
// The app-analytics SDK as the kit uses it (the AppMetrica calls it needs, nothing more).
// SimulatedAppAnalyticsSdk serves `heli`, FakeAppAnalyticsSdk serves tests.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Enum.h"
#include "engine/net/Decimal.h"
#include "services/SdkSlot.h"

namespace services {

struct AppAnalyticsConfig {
    std::string ApiKey;
    bool CrashReporting = true;
    int SessionTimeout = 10;
    bool LocationTracking = false;
    bool Logs = false;
    bool FirstActivationAsUpdate = false;
    bool DataSendingEnabled = true;
    bool RevenueAutoTrackingEnabled = true;
};

ENGINE_ENUM(AnalyticsAdType, int, Interstitial, Rewarded, Banner, Other);

struct AnalyticsAdRevenue {
    engine::Decimal Revenue;
    std::string Currency;
    AnalyticsAdType AdType = AnalyticsAdType::Other;
    std::string AdNetwork;
    std::string AdUnitId;
    std::string AdUnitName;
    std::string AdPlacementId;
    std::string AdPlacementName;
    std::string Precision;
    std::map<std::string, std::string> Payload;
};

// A purchase. Payload, receipt data, signature and transaction id never reach a log.
struct AnalyticsRevenue {
    std::int64_t PriceMicros = 0;
    std::string Currency;
    std::string ProductId;
    int Quantity = 1;
    std::string Payload;
    bool HasReceipt = false;
    std::string ReceiptData;
    std::string Signature;
    std::string TransactionId;
};

class IAppAnalyticsSdk {
public:
    virtual ~IAppAnalyticsSdk() = default;

    virtual void Activate(const AppAnalyticsConfig& config) = 0;
    virtual bool IsActivated() const = 0;
    virtual void ReportEvent(const std::string& name) = 0;
    // The parameters as one JSON object text.
    virtual void ReportEvent(const std::string& name, const std::string& jsonParameters) = 0;
    virtual void ReportAdRevenue(const AnalyticsAdRevenue& revenue) = 0;
    virtual void ReportRevenue(const AnalyticsRevenue& revenue) = 0;
    // Sends what is buffered now instead of in the next batch.
    virtual void SendEventsBuffer() = 0;
    virtual void ReportExternalAttribution(const std::string& source, const std::map<std::string, std::string>& info) = 0;
};

// The SDK the kit talks to; none until Use() is given one (analytics then send nothing).
class AppAnalyticsSdk final : public SdkSlot<IAppAnalyticsSdk> {};

}  // namespace services
