#include "services/SimulatedServices.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/IDevice.h"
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
        if (key != "adMediation" && key != "attribution" && key != "internet" && key != "store" && key != "paymentApi" &&
            key != "remoteConfig")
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
    s->_internet = std::make_shared<SimulatedInternet>(SimulatedInternet::FromJson(block("internet"), s->_problems));
    if (options.offline) s->_internet->SetOnline(false);
    SimulatedStoreConfig storeConfig = SimulatedStoreConfig::FromJson(block("store"), s->_problems);
    if (options.offline) storeConfig.failInitialize = true;  // the store cannot be reached
    s->_store = SimulatedStoreSdk::Create(std::move(storeConfig), s->_events, options.dataDir);
    s->_paymentApi = std::make_shared<SimulatedPaymentApi>(
        SimulatedPaymentApiConfig::FromJson(block("paymentApi"), s->_problems), s->_events);
    s->_internet->AddServer(s->_paymentApi);
    s->ReadRemoteValues(block("remoteConfig"));
    for (const std::string& p : s->_problems) engine::Log::Errorf("{}: {}", options.settingsFile.string(), p);

    AdMediationSdk::Use(s->_adMediation);
    AppAnalyticsSdk::Use(s->_appAnalytics);
    AttributionSdk::Use(s->_attribution);
    StoreSdk::Use(s->_store);
    // --real-network alone talks to the real internet; offline always fails.
    if (!options.realNetwork || options.offline) runtime.System<engine::HttpClient>().SetTransport(s->_internet);
    return s;
}

SimulatedServices::~SimulatedServices() {
    if (AdMediationSdk::Current() == _adMediation) AdMediationSdk::Use(nullptr);
    if (AppAnalyticsSdk::Current() == _appAnalytics) AppAnalyticsSdk::Use(nullptr);
    if (AttributionSdk::Current() == _attribution) AttributionSdk::Use(nullptr);
    if (StoreSdk::Current() == _store) StoreSdk::Use(nullptr);
    if (_runtime == engine::Runtime::TryCurrent() && _runtime) {
        if (auto* client = _runtime->FindSystem<engine::HttpClient>()) client->SetTransport(nullptr);
    }
}

void SimulatedServices::ReadRemoteValues(const nlohmann::ordered_json& block) {
    if (block.is_null()) return;
    if (!block.is_object()) {
        _problems.push_back("remoteConfig: not an object");
        return;
    }
    for (const auto& [key, value] : block.items()) {
        if (value.is_string()) _remoteValues[key] = value.get<std::string>();
        else _problems.push_back("remoteConfig." + key + ": not a text");
    }
}

void SimulatedServices::OpenInBrowser(const std::string& url) {
    EventsLog::Line line = EventsLog::Begin("browser");
    line["call"] = "open_url";
    line["url"] = engine::UrlForLog(url);
    if (_events) _events->Write(line);
    if (_paymentApi) _paymentApi->OpenedInBrowser(url);
}

}  // namespace services
