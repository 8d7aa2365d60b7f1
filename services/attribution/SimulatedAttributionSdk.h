#pragma once
// The attribution SDK as `heli` simulates it: every call is a line of events.jsonl ("sdk":
// "attribution", the API key, receipt and signature only as "<name>_set"); subscribed to the
// simulated mediation SDK, it hears every paid impression; the attribution answer comes after
// a latency with the configured dictionary, as organic (no "ad_network"), or never.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/EventsLog.h"
#include "services/ServiceClock.h"
#include "services/ServiceTimers.h"
#include "services/ads/IAdMediationSdk.h"
#include "services/attribution/IAttributionSdk.h"

namespace services {

struct SimulatedAttributionConfig {
    ENGINE_NESTED_ENUM(Answer, int, Dictionary, Organic, Never);

    double answerLatency = 3.0;  // real seconds from the request to the answer
    Answer answer = Answer::Dictionary;
    std::map<std::string, std::string> info{{"ad_network", "simulated_network"}, {"campaign_name", "simulated"}};

    static SimulatedAttributionConfig FromJson(const nlohmann::ordered_json& block, std::vector<std::string>& problems);
};

class SimulatedAttributionSdk final : public IAttributionSdk,
                                      public ServiceClock::Client,
                                      public std::enable_shared_from_this<SimulatedAttributionSdk> {
public:
    SimulatedAttributionSdk(SimulatedAttributionConfig config, std::shared_ptr<EventsLog> events,
                            std::shared_ptr<IAdMediationSdk> mediation);
    ~SimulatedAttributionSdk() override;
    // Registers with the runtime's service clock, which delivers the attribution answer.
    static std::shared_ptr<SimulatedAttributionSdk> Create(SimulatedAttributionConfig config,
                                                           std::shared_ptr<EventsLog> events,
                                                           std::shared_ptr<IAdMediationSdk> mediation);

    SimulatedAttributionConfig& Config() { return _config; }
    void Tick(double realtime) override;

    std::shared_ptr<IAttributionSdk> GetInstance(const std::string& apiKey) override;
    void DebugLogs() override;
    void OptInOutUsingCMP() override;
    void SetAppStoreType(AttributionStoreType type) override;
    void Connect() override;
    void SubscribeAppLovinImpressions() override;
    void AppLovinImpressionFromJson(const std::string& json) override;
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::string& value) override;
    void Transaction(const std::string& productId, const std::string& currency, int quantity, double unitPrice,
                     const std::string& transactionId, const std::string& receipt, const std::string& signature) override;
    void GetAttributionInfo(AttributionCallback callback) override;
    void UpdatePostbackConversionValue(int value) override;
    void UpdatePostbackConversionValue(int value, const std::string& coarseValue) override;

private:
    void Answer(const AttributionCallback& callback);
    void Record(const EventsLog::Line& line);
    static EventsLog::Line Call(std::string_view name);

    SimulatedAttributionConfig _config;
    std::shared_ptr<EventsLog> _events;
    std::weak_ptr<IAdMediationSdk> _mediation;
    bool _subscribed = false;
    ServiceTimers _timers;
};

}  // namespace services
