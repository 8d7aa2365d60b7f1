#pragma once
// A provider that accepts everything and sends nothing: the base of the placeholders.
#include "kit/IAnalyticsProvider.h"

namespace quorvel {

class PlaceholderAnalytics : public IAnalyticsProvider {
public:
    bool IsInitialized() const override { return _initialized; }
    // Marks the provider initialised.
    void Initialize(const AnalyticsSettings&) override { _initialized = true; }
    void SendEvent(const std::string&) override {}
    void SendEvent(const std::string&, const std::optional<std::string>&) override {}
    void SendEvent(const std::string&, const AnalyticsParameters&) override {}
    void SendAdRevenue(const std::string&, AdRevenueData) override {}
    void SendIapRevenue(const std::string&, const IapRevenueData&) override {}
    void OnAppFocus(bool) override {}
    void SendIapRevenueNonValidated(const std::string&, const IapRevenueData&) override {}

private:
    bool _initialized = false;
};

}  // namespace quorvel
