#pragma once
// The game-analytics SDK as the game uses it (the GameAnalytics calls it needs, nothing more):
// start, design events with a value, and the remote configuration with its readiness.
// SimulatedGameAnalyticsSdk serves `heli`, FakeGameAnalyticsSdk serves tests.
#include <string>

#include "services/SdkSlot.h"

namespace services {

struct GameAnalyticsConfig {
    std::string GameKey;
    std::string SecretKey;
    std::string Build;
};

class IGameAnalyticsSdk {
public:
    virtual ~IGameAnalyticsSdk() = default;

    // Starts the SDK; the remote configuration is fetched from then on.
    virtual void Initialize(const GameAnalyticsConfig& config) = 0;
    // An event id of up to five parts joined by ':' ("Missions:ID_M1:Cycle_0:Try_1:Win").
    virtual void NewDesignEvent(const std::string& eventId, float value) = 0;
    // True once the remote configuration has arrived.
    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote value of `key`, or `defaultValue` when there is none (or none yet).
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) = 0;
};

// The SDK the game talks to; none until Use() is given one (nothing is then sent, and the
// remote configuration is never ready).
class GameAnalyticsSdk final : public SdkSlot<IGameAnalyticsSdk> {};

}  // namespace services
