/*
 * Records calls for tests twice over, as text lines in call order and as structured records, and
 * answers remote configuration from fields the test fills in. No time passes here: a value becomes
 * visible as soon as the test sets the ready flag.
 */
#include "services/gameanalytics/FakeGameAnalyticsSdk.h"

#include <algorithm>

#include <fmt/format.h>

namespace services {

void FakeGameAnalyticsSdk::Initialize(const GameAnalyticsConfig& config) {
    configs.push_back(config);
    calls.push_back("Initialize");
}

void FakeGameAnalyticsSdk::NewDesignEvent(const std::string& eventId, float value) {
    designEvents.push_back({eventId, value});
    calls.push_back(fmt::format("NewDesignEvent {} {}", eventId, value));
}

std::string FakeGameAnalyticsSdk::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) {
    calls.push_back("GetRemoteConfigsValueAsString " + key);
    // Until the flag is set, even a key present in the map gives the default.
    if (!remoteConfigsReady) return defaultValue;
    const auto it = remoteConfigs.find(key);
    return it == remoteConfigs.end() ? defaultValue : it->second;
}

std::vector<std::string> FakeGameAnalyticsSdk::DesignEventIds() const {
    std::vector<std::string> ids;
    for (const DesignEvent& e : designEvents) ids.push_back(e.eventId);
    return ids;
}

// Compares whole lines: "NewDesignEvent" alone does not count "NewDesignEvent A:B 1".
int FakeGameAnalyticsSdk::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace services
