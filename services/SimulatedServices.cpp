#include "services/SimulatedServices.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "services/ads/IAdMediationSdk.h"

namespace services {

std::unique_ptr<SimulatedServices> SimulatedServices::Start(const Options& options, engine::Runtime& runtime) {
    std::unique_ptr<SimulatedServices> s(new SimulatedServices());
    s->_runtime = &runtime;

    nlohmann::ordered_json doc;
    std::ifstream in(options.settingsFile, std::ios::binary);
    if (!in) {
        s->_problems.push_back("cannot be read");
    } else {
        std::stringstream text;
        text << in.rdbuf();
        doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            s->_problems.push_back("is not a JSON object");
            doc = nlohmann::ordered_json::object();
        }
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "adMediation" && key != "attribution" && key != "gameAnalytics" && key != "inAppUpdate" &&
            key != "internet")
            s->_problems.push_back(key + ": unknown block");
    }
    const auto block = [&](const char* name) { return doc.contains(name) ? doc[name] : nlohmann::ordered_json(); };

    s->_events = std::make_shared<EventsLog>(options.dataDir / EventsLog::FileName);
    SimulatedAdMediationConfig adConfig = SimulatedAdMediationConfig::FromJson(block("adMediation"), s->_problems);
    if (options.offline) adConfig.failLoads = true;  // no network, no fill
    s->_adMediation = SimulatedAdMediationSdk::Create(std::move(adConfig), s->_events);
    s->_appAnalytics = std::make_shared<SimulatedAppAnalyticsSdk>(s->_events);
    SimulatedAttributionConfig attributionConfig = SimulatedAttributionConfig::FromJson(block("attribution"), s->_problems);
    if (options.offline) attributionConfig.answer = SimulatedAttributionConfig::Answer::Never;  // no server to ask
    s->_attribution = SimulatedAttributionSdk::Create(std::move(attributionConfig), s->_events, s->_adMediation);
    SimulatedGameAnalyticsConfig gameAnalyticsConfig = SimulatedGameAnalyticsConfig::FromJson(block("gameAnalytics"), s->_problems);
    if (options.offline) gameAnalyticsConfig.offline = true;  // the remote configuration never arrives
    s->_gameAnalytics = SimulatedGameAnalyticsSdk::Create(std::move(gameAnalyticsConfig), s->_events);
    SimulatedInAppUpdateConfig updateConfig = SimulatedInAppUpdateConfig::FromJson(block("inAppUpdate"), s->_problems);
    if (options.offline) updateConfig.failInfo = true;  // the store cannot be asked
    s->_inAppUpdate = SimulatedInAppUpdateSdk::Create(updateConfig, s->_events);
    s->_internet = std::make_shared<SimulatedInternet>(SimulatedInternet::FromJson(block("internet"), s->_problems));
    if (options.offline) s->_internet->SetOnline(false);
    for (const std::string& p : s->_problems) engine::Log::Errorf("{}: {}", options.settingsFile.string(), p);

    AdMediationSdk::Use(s->_adMediation);
    AppAnalyticsSdk::Use(s->_appAnalytics);
    AttributionSdk::Use(s->_attribution);
    GameAnalyticsSdk::Use(s->_gameAnalytics);
    InAppUpdateSdk::Use(s->_inAppUpdate);
    // --real-network alone talks to the real internet; offline always fails.
    if (!options.realNetwork || options.offline) runtime.System<engine::HttpClient>().SetTransport(s->_internet);
    return s;
}

SimulatedServices::~SimulatedServices() {
    if (AdMediationSdk::Current() == _adMediation) AdMediationSdk::Use(nullptr);
    if (AppAnalyticsSdk::Current() == _appAnalytics) AppAnalyticsSdk::Use(nullptr);
    if (AttributionSdk::Current() == _attribution) AttributionSdk::Use(nullptr);
    if (GameAnalyticsSdk::Current() == _gameAnalytics) GameAnalyticsSdk::Use(nullptr);
    if (InAppUpdateSdk::Current() == _inAppUpdate) InAppUpdateSdk::Use(nullptr);
    if (_runtime == engine::Runtime::TryCurrent() && _runtime) {
        if (auto* client = _runtime->FindSystem<engine::HttpClient>()) client->SetTransport(nullptr);
    }
}

}  // namespace services
