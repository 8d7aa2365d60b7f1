#pragma once
// The app-analytics SDK as `heli` simulates it: every call is a line of events.jsonl ("sdk":
// "app_analytics"), event parameters as the JSON object they were sent as, and the API key,
// purchase payload, receipt, signature and transaction id only as "<name>_set".
#include <memory>

#include "services/EventsLog.h"
#include "services/analytics/IAppAnalyticsSdk.h"

namespace services {

class SimulatedAppAnalyticsSdk final : public IAppAnalyticsSdk {
public:
    explicit SimulatedAppAnalyticsSdk(std::shared_ptr<EventsLog> events) : _events(std::move(events)) {}

    void Activate(const AppAnalyticsConfig& config) override;
    bool IsActivated() const override { return _activated; }
    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const std::string& jsonParameters) override;
    void ReportAdRevenue(const AnalyticsAdRevenue& revenue) override;
    void ReportRevenue(const AnalyticsRevenue& revenue) override;
    void SendEventsBuffer() override;
    void ReportExternalAttribution(const std::string& source, const std::map<std::string, std::string>& info) override;

private:
    void Record(const EventsLog::Line& line);
    std::shared_ptr<EventsLog> _events;
    bool _activated = false;
};

}  // namespace services
