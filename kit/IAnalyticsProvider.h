#pragma once
// One analytics service behind the Analytics fan-out.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Event.h"
#include "engine/store/OrderedMap.h"
#include "kit/AdRevenueData.h"
#include "kit/AnalyticsSettings.h"
#include "kit/IapRevenueData.h"

namespace quorvel {

using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
// Event parameters; written to a service as one JSON object, in insertion order.
using AnalyticsParameters = engine::OrderedMap<std::string, AnalyticsValue>;

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    engine::Event<> OnInitialized;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const AnalyticsSettings& settings) = 0;
    virtual void SendEvent(const std::string& name) = 0;
    // No value: the plain event.
    virtual void SendEvent(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void SendEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SendAdRevenue(const std::string& name, AdRevenueData record) = 0;
    virtual void SendIapRevenue(const std::string& name, const IapRevenueData& record) = 0;
    virtual void OnAppFocus(bool focus) = 0;
    virtual void SendIapRevenueNonValidated(const std::string& name, const IapRevenueData& record) = 0;
};

}  // namespace quorvel
