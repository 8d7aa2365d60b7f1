/*
 * Keeps two records of what it is given: `calls`, one text line per call in the order the calls
 * came, and a typed list per kind of report with the data behind it. Tests read the first for
 * order across methods and the second for exact values. Reports are recorded whether or not
 * Activate came before.
 */
#include "services/analytics/FakeAppAnalyticsSdk.h"

#include <algorithm>

namespace services {

void FakeAppAnalyticsSdk::Activate(const AppAnalyticsConfig& c) {
    config = c;
    ++activations;
    // With `activateOnCall` false, a repeated Activate also switches an activated SDK back off.
    activated = activateOnCall;
    calls.push_back("Activate");
}

void FakeAppAnalyticsSdk::ReportEvent(const std::string& name) {
    events.push_back({name, {}, true});
    calls.push_back("ReportEvent " + name);
}

void FakeAppAnalyticsSdk::ReportEvent(const std::string& name, const std::string& jsonParameters) {
    events.push_back({name, jsonParameters, false});
    calls.push_back("ReportEvent " + name + " " + jsonParameters);
}

void FakeAppAnalyticsSdk::ReportAdRevenue(const AnalyticsAdRevenue& r) {
    adRevenues.push_back(r);
    calls.push_back("ReportAdRevenue " + r.Revenue.ToString() + " " + r.Currency);
}

void FakeAppAnalyticsSdk::ReportRevenue(const AnalyticsRevenue& r) {
    revenues.push_back(r);
    calls.push_back("ReportRevenue " + std::to_string(r.PriceMicros) + " " + r.Currency);
}

void FakeAppAnalyticsSdk::ReportExternalAttribution(const std::string& source,
                                                    const std::map<std::string, std::string>& info) {
    // Holds the info alone; the source survives in the text line.
    attributions.push_back(info);
    calls.push_back("ReportExternalAttribution " + source);
}

std::vector<std::string> FakeAppAnalyticsSdk::EventNames() const {
    std::vector<std::string> names;
    for (const Event& e : events) names.push_back(e.name);
    return names;
}

int FakeAppAnalyticsSdk::Count(const std::string& call) const {
    // Compares whole lines: "ReportEvent" does not match "ReportEvent new_session".
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace services
