#pragma once
// The in-app update service as `heli` simulates it: the simulated phone has no update unless
// services.json ("inAppUpdate") offers one. Every call and every answer is a line of
// events.jsonl ("sdk": "in_app_update"); answers come after a latency of real time.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/EventsLog.h"
#include "services/ServiceClock.h"
#include "services/update/IInAppUpdateSdk.h"

namespace services {

struct SimulatedInAppUpdateConfig {
    double answerLatency = 0.5;    // real seconds from a call to its answer
    bool updateAvailable = false;
    int availableVersionCode = 0;  // what the store would install
    bool failInfo = false;         // the information cannot be read (no network, no store)

    static SimulatedInAppUpdateConfig FromJson(const nlohmann::ordered_json& block, std::vector<std::string>& problems);
};

class SimulatedInAppUpdateSdk final : public IInAppUpdateSdk, public ServiceClock::Client {
public:
    SimulatedInAppUpdateSdk(SimulatedInAppUpdateConfig config, std::shared_ptr<EventsLog> events);
    // Registers with the runtime's service clock, which delivers the answers.
    static std::shared_ptr<SimulatedInAppUpdateSdk> Create(SimulatedInAppUpdateConfig config,
                                                           std::shared_ptr<EventsLog> events);

    SimulatedInAppUpdateConfig& Config() { return _config; }
    void Tick(double realtime) override;

    std::shared_ptr<AppUpdateOperation> GetAppUpdateInfo() override;
    std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) override;

private:
    struct Pending {
        double due = 0.0;
        bool start = false;  // a started update, else an information request
        AppUpdateOptions options;
        std::shared_ptr<AppUpdateOperation> operation;
    };
    std::shared_ptr<AppUpdateOperation> Queue(bool start, const AppUpdateOptions& options);
    void Answer(const Pending& p);
    void Record(const EventsLog::Line& line);

    SimulatedInAppUpdateConfig _config;
    std::shared_ptr<EventsLog> _events;
    std::vector<Pending> _pending;
};

}  // namespace services
