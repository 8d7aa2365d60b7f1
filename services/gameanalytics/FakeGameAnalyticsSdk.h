#pragma once
// The game-analytics SDK for tests: every call recorded as a line of text ("Initialize",
// "NewDesignEvent Tutorial:Tutorial_01:Step_0_Move 1"), design events as records; the test
// says when the remote configuration is ready and what it holds.
#include <map>
#include <string>
#include <vector>

#include "services/gameanalytics/IGameAnalyticsSdk.h"

namespace services {

class FakeGameAnalyticsSdk final : public IGameAnalyticsSdk {
public:
    struct DesignEvent {
        std::string eventId;
        float value = 0.0f;
    };

    std::vector<std::string> calls;
    std::vector<GameAnalyticsConfig> configs;
    std::vector<DesignEvent> designEvents;
    bool remoteConfigsReady = false;
    std::map<std::string, std::string> remoteConfigs;

    void Initialize(const GameAnalyticsConfig& config) override;
    void NewDesignEvent(const std::string& eventId, float value) override;
    bool IsRemoteConfigsReady() const override { return remoteConfigsReady; }
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) override;

    // Ids of the design events, in order.
    std::vector<std::string> DesignEventIds() const;
    int Count(const std::string& call) const;
};

}  // namespace services
