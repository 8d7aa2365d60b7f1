#pragma once
// The game-analytics SDK as `heli` simulates it: every call is a line of events.jsonl ("sdk":
// "game_analytics", the game and secret keys only as "<name>_set"); the remote configuration
// arrives a latency after the start with the configured values, or never (offline).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/EventsLog.h"
#include "services/ServiceClock.h"
#include "services/gameanalytics/IGameAnalyticsSdk.h"

namespace services {

struct SimulatedGameAnalyticsConfig {
    double remoteConfigLatency = 2.0;  // real seconds from the start to the remote configuration
    std::map<std::string, std::string> remoteConfigs;
    bool offline = false;  // the remote configuration never arrives

    static SimulatedGameAnalyticsConfig FromJson(const nlohmann::ordered_json& block, std::vector<std::string>& problems);
};

class SimulatedGameAnalyticsSdk final : public IGameAnalyticsSdk, public ServiceClock::Client {
public:
    SimulatedGameAnalyticsSdk(SimulatedGameAnalyticsConfig config, std::shared_ptr<EventsLog> events);
    // Registers with the runtime's service clock, which delivers the remote configuration.
    static std::shared_ptr<SimulatedGameAnalyticsSdk> Create(SimulatedGameAnalyticsConfig config,
                                                             std::shared_ptr<EventsLog> events);

    void Tick(double realtime) override;

    void Initialize(const GameAnalyticsConfig& config) override;
    void NewDesignEvent(const std::string& eventId, float value) override;
    bool IsRemoteConfigsReady() const override { return _ready; }
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) override;

private:
    void Record(const EventsLog::Line& line);

    SimulatedGameAnalyticsConfig _config;
    std::shared_ptr<EventsLog> _events;
    bool _initialized = false;
    bool _ready = false;
    double _readyAt = 0.0;
};

}  // namespace services
