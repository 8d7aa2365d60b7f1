/*
 * Turns one settings file into a set of simulated SDKs and puts them where the rest of the program
 * looks them up. Start reads the settings, adjusts them for offline mode, creates the objects
 * around one shared event log, binds the SDKs to their global slots and, if asked to, takes over
 * the HTTP client's transport. The destructor undoes the bindings, so the returned object has to
 * be kept for as long as the simulation is wanted.
 */
#include "services/SimulatedServices.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/IDevice.h"
#include "engine/net/HttpClient.h"
#include "services/ads/IAdMediationSdk.h"

namespace services {

// Always returns usable settings. If the file cannot be opened, `doc` stays null: the key loop
// runs zero times, every block is passed on as null, and the single problem line tells why.
SimulatedServices::Settings SimulatedServices::ReadSettings(const std::filesystem::path& settingsFile) {
    Settings settings;
    nlohmann::ordered_json doc;
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) {
        settings.problems.push_back("cannot be read");
    } else {
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next check catches together with valid JSON of another kind, such as a list.
        doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            settings.problems.push_back("is not a JSON object");
            doc = nlohmann::ordered_json::object();
        }
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "adMediation" && key != "attribution" && key != "gameAnalytics" && key != "inAppUpdate" &&
            key != "internet" && key != "store" && key != "paymentApi")
            settings.problems.push_back(key + ": unknown block");
    }
    // A missing block becomes null, which the block readers can tell apart from a block of the
    // wrong type.
    const auto block = [&](const char* name) { return doc.contains(name) ? doc[name] : nlohmann::ordered_json(); };
    settings.adMediation = SimulatedAdMediationConfig::FromJson(block("adMediation"), settings.problems);
    settings.attribution = SimulatedAttributionConfig::FromJson(block("attribution"), settings.problems);
    settings.gameAnalytics = SimulatedGameAnalyticsConfig::FromJson(block("gameAnalytics"), settings.problems);
    settings.inAppUpdate = SimulatedInAppUpdateConfig::FromJson(block("inAppUpdate"), settings.problems);
    settings.internet = SimulatedInternet::FromJson(block("internet"), settings.problems);
    settings.store = SimulatedStoreConfig::FromJson(block("store"), settings.problems);
    settings.paymentApi = SimulatedPaymentApiConfig::FromJson(block("paymentApi"), settings.problems);
    return settings;
}

std::unique_ptr<SimulatedServices> SimulatedServices::Start(const Options& options, engine::Runtime& runtime) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SimulatedServices> s(new SimulatedServices());
    s->_runtime = &runtime;

    Settings settings = ReadSettings(options.settingsFile);
    s->_problems = std::move(settings.problems);
    s->_events = std::make_shared<EventsLog>(options.dataDir / EventsLog::FileName);
    // Offline overrides must come before the configuration is moved into its SDK; a change made
    // afterwards would not reach it.
    if (options.offline) settings.adMediation.failLoads = true;  // no network, no fill
    s->_adMediation = SimulatedAdMediationSdk::Create(std::move(settings.adMediation), s->_events);
    s->_appAnalytics = std::make_shared<SimulatedAppAnalyticsSdk>(s->_events);
    if (options.offline) settings.attribution.answer = SimulatedAttributionConfig::Answer::Never;  // no server to ask
    // Needs the mediation SDK as an argument, so that one has to be created first.
    s->_attribution = SimulatedAttributionSdk::Create(std::move(settings.attribution), s->_events, s->_adMediation);
    if (options.offline) settings.gameAnalytics.offline = true;  // the remote configuration never arrives
    s->_gameAnalytics = SimulatedGameAnalyticsSdk::Create(std::move(settings.gameAnalytics), s->_events);
    if (options.offline) settings.inAppUpdate.failInfo = true;  // the store cannot be asked
    s->_inAppUpdate = SimulatedInAppUpdateSdk::Create(settings.inAppUpdate, s->_events);
    s->_internet = std::make_shared<SimulatedInternet>(std::move(settings.internet));
    if (options.offline) s->_internet->SetOnline(false);
    if (options.offline) settings.store.failInitialize = true;  // the store cannot be reached
    s->_store = SimulatedStoreSdk::Create(std::move(settings.store), s->_events, options.dataDir);
    s->_paymentApi = std::make_shared<SimulatedPaymentApi>(std::move(settings.paymentApi), s->_events);
    // The payment API is reached through the simulated internet, which asks it before looking in
    // the answer table.
    s->_internet->AddServer(s->_paymentApi);
    for (const std::string& p : s->_problems) engine::Log::Errorf("{}: {}", options.settingsFile.string(), p);

    // Slots are filled only once all the SDKs exist, so nobody can find a half-built set through
    // them.
    AdMediationSdk::Use(s->_adMediation);
    AppAnalyticsSdk::Use(s->_appAnalytics);
    AttributionSdk::Use(s->_attribution);
    StoreSdk::Use(s->_store);
    GameAnalyticsSdk::Use(s->_gameAnalytics);
    InAppUpdateSdk::Use(s->_inAppUpdate);
    // --real-network alone talks to the real internet; offline always fails.
    if (!options.realNetwork || options.offline) runtime.System<engine::HttpClient>().SetTransport(s->_internet);
    return s;
}

SimulatedServices::~SimulatedServices() {
    // Each slot is emptied only if it still holds this object's SDK; one bound later by someone
    // else stays in place.
    if (AdMediationSdk::Current() == _adMediation) AdMediationSdk::Use(nullptr);
    if (AppAnalyticsSdk::Current() == _appAnalytics) AppAnalyticsSdk::Use(nullptr);
    if (AttributionSdk::Current() == _attribution) AttributionSdk::Use(nullptr);
    if (StoreSdk::Current() == _store) StoreSdk::Use(nullptr);
    if (GameAnalyticsSdk::Current() == _gameAnalytics) GameAnalyticsSdk::Use(nullptr);
    if (InAppUpdateSdk::Current() == _inAppUpdate) InAppUpdateSdk::Use(nullptr);
    // The stored pointer is used only while it is still the current runtime. The second test rules
    // out the case where both are null.
    if (_runtime == engine::Runtime::TryCurrent() && _runtime) {
        if (auto* client = _runtime->FindSystem<engine::HttpClient>()) client->SetTransport(nullptr);
    }
}

void SimulatedServices::OpenInBrowser(const std::string& url) {
    EventsLog::Line line = EventsLog::Begin("browser");
    line["call"] = "open_url";
    // The log gets the shortened form, while the payment API below receives the full address.
    line["url"] = engine::UrlForLog(url);
    if (_events) _events->Write(line);
    // Called after the write, so the browser's line precedes any line the payment API logs in
    // response.
    if (_paymentApi) _paymentApi->OpenedInBrowser(url);
}

}  // namespace services
