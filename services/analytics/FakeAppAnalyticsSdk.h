#pragma once
// The app-analytics SDK for tests: every call recorded, as text ("ReportEvent new_session",
// "ReportEvent inter_show {"Level":""}", "SendEventsBuffer") and as the records it was given.
#include <string>
#include <vector>

#include "services/analytics/IAppAnalyticsSdk.h"

namespace services {

class FakeAppAnalyticsSdk final : public IAppAnalyticsSdk {
public:
    struct Event {
        std::string name;
        std::string parameters;  // JSON text; empty for a plain event
        bool plain = true;
    };

    std::vector<std::string> calls;
    std::vector<Event> events;
    std::vector<AnalyticsAdRevenue> adRevenues;
    std::vector<AnalyticsRevenue> revenues;
    std::vector<std::map<std::string, std::string>> attributions;
    AppAnalyticsConfig config;
    bool activated = false;
    bool activateOnCall = true;  // false: Activate is recorded but the SDK stays off
    int activations = 0;

    void Activate(const AppAnalyticsConfig& c) override;
    bool IsActivated() const override { return activated; }
    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const std::string& jsonParameters) override;
    void ReportAdRevenue(const AnalyticsAdRevenue& revenue) override;
    void ReportRevenue(const AnalyticsRevenue& revenue) override;
    void SendEventsBuffer() override { calls.push_back("SendEventsBuffer"); }
    void ReportExternalAttribution(const std::string& source, const std::map<std::string, std::string>& info) override;

    // Names of the events reported, in order.
    std::vector<std::string> EventNames() const;
    int Count(const std::string& call) const;
};

}  // namespace services
