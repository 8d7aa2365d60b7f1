#pragma once
// The simulated phone services of the headless runner, read from assets/settings/services.json:
// the mediation, app-analytics, attribution and game-analytics SDKs (the last with the remote
// configuration values), the in-app update service, the platform store, and the internet with the
// web payment API on it. While it lives, the kit and the game find the simulated SDKs and the
// runtime's HTTP client answers outside addresses from the simulation ("--real-network" keeps
// libcurl; "--offline" makes every request fail). Destroy it before the runtime.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "services/EventsLog.h"
#include "services/SimulatedInternet.h"
#include "services/ads/SimulatedAdMediationSdk.h"
#include "services/analytics/SimulatedAppAnalyticsSdk.h"
#include "services/attribution/SimulatedAttributionSdk.h"
#include "services/payments/SimulatedPaymentApi.h"
#include "services/store/SimulatedStoreSdk.h"
#include "services/gameanalytics/SimulatedGameAnalyticsSdk.h"
#include "services/update/SimulatedInAppUpdateSdk.h"

namespace services {

class SimulatedServices {
public:
    static constexpr std::string_view SettingsPath = "settings/services.json";

    struct Options {
        std::filesystem::path settingsFile;
        std::filesystem::path dataDir;  // events.jsonl goes here
        bool offline = false;
        bool realNetwork = false;
    };

    // What the settings file says, read as Start reads it: one problem line ("BLOCK.KEY: what
    // is wrong") for each thing it gets wrong; what a problem names keeps its default.
    struct Settings {
        SimulatedAdMediationConfig adMediation;
        SimulatedAttributionConfig attribution;
        SimulatedGameAnalyticsConfig gameAnalytics;
        SimulatedInAppUpdateConfig inAppUpdate;
        SimulatedStoreConfig store;
        SimulatedPaymentApiConfig paymentApi;
        SimulatedInternet internet;
        std::vector<std::string> problems;
    };
    static Settings ReadSettings(const std::filesystem::path& settingsFile);

    // Problems in the file are logged; what they name keeps its defaults.
    static std::unique_ptr<SimulatedServices> Start(const Options& options, engine::Runtime& runtime);
    ~SimulatedServices();
    SimulatedServices(const SimulatedServices&) = delete;
    SimulatedServices& operator=(const SimulatedServices&) = delete;

    const std::shared_ptr<EventsLog>& Events() const { return _events; }
    const std::shared_ptr<SimulatedAdMediationSdk>& AdMediation() const { return _adMediation; }
    const std::shared_ptr<SimulatedAppAnalyticsSdk>& AppAnalytics() const { return _appAnalytics; }
    const std::shared_ptr<SimulatedAttributionSdk>& Attribution() const { return _attribution; }
    const std::shared_ptr<SimulatedGameAnalyticsSdk>& GameAnalytics() const { return _gameAnalytics; }
    const std::shared_ptr<SimulatedInAppUpdateSdk>& InAppUpdate() const { return _inAppUpdate; }
    const std::shared_ptr<SimulatedInternet>& Internet() const { return _internet; }
    const std::shared_ptr<SimulatedStoreSdk>& Store() const { return _store; }
    const std::shared_ptr<SimulatedPaymentApi>& PaymentApi() const { return _paymentApi; }
    // The phone's browser opened `url` (a line of events.jsonl, without its query); a payment
    // page lets its payment go on.
    void OpenInBrowser(const std::string& url);
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    SimulatedServices() = default;
    engine::Runtime* _runtime = nullptr;
    std::shared_ptr<EventsLog> _events;
    std::shared_ptr<SimulatedAdMediationSdk> _adMediation;
    std::shared_ptr<SimulatedAppAnalyticsSdk> _appAnalytics;
    std::shared_ptr<SimulatedAttributionSdk> _attribution;
    std::shared_ptr<SimulatedGameAnalyticsSdk> _gameAnalytics;
    std::shared_ptr<SimulatedInAppUpdateSdk> _inAppUpdate;
    std::shared_ptr<SimulatedInternet> _internet;
    std::shared_ptr<SimulatedStoreSdk> _store;
    std::shared_ptr<SimulatedPaymentApi> _paymentApi;
    std::vector<std::string> _problems;
};

}  // namespace services
