/*
 * Stands in for an attribution service by writing calls to a shared events log and making up
 * answers from a configuration. Requests go straight to the log, while the attribution answer
 * waits in a timer queue that moves only when Tick is called, which is the job of the service
 * clock Create registers with. Paid impressions take a third path: delegates on the mediation
 * SDK's events, added on subscription and taken off by the destructor. The log may be null; calls
 * then still work but leave no lines.
 */
#include "services/attribution/SimulatedAttributionSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace services {

// A bad setting does not stop the read: it adds a line to `problems` and keeps its default, and
// the other settings are still taken. A null block gives the defaults without a complaint, any
// other non-object gives them with one.
SimulatedAttributionConfig SimulatedAttributionConfig::FromJson(const nlohmann::ordered_json& b,
                                                                std::vector<std::string>& problems) {
    SimulatedAttributionConfig c;
    if (!b.is_object()) {
        if (!b.is_null()) problems.push_back("attribution: not an object");
        return c;
    }
    for (const auto& [key, value] : b.items()) {
        if (key != "answerLatency" && key != "answer" && key != "info") problems.push_back("attribution." + key + ": unknown setting");
    }
    if (auto it = b.find("answerLatency"); it != b.end()) {
        // is_number has to be tested first, because get<double> throws on text. Both ends are
        // allowed: 0 and 3600 are taken, while -1 and 3601 leave the default of 3.0.
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0 && it->get<double>() <= 3600.0)
            c.answerLatency = it->get<double>();
        else problems.push_back("attribution.answerLatency: not a number in 0..3600");
    }
    if (auto it = b.find("answer"); it != b.end()) {
        const auto answer = it->is_string() ? engine::EnumFromName<Answer>(it->get<std::string>()) : std::nullopt;
        if (answer) c.answer = *answer;
        else problems.push_back("attribution.answer: one of Dictionary, Organic, Never");
    }
    if (auto it = b.find("info"); it != b.end()) {
        if (!it->is_object()) {
            problems.push_back("attribution.info: not an object");
        } else {
            // A given dictionary replaces the default one instead of adding to it:
            // {"campaign_name": "x"} leaves no ad_network, and {} leaves nothing. Entries that are
            // not text are reported and skipped.
            c.info.clear();
            for (const auto& [key, value] : it->items()) {
                if (value.is_string()) c.info[key] = value.get<std::string>();
                else problems.push_back("attribution.info." + key + ": not a text");
            }
        }
    }
    return c;
}

SimulatedAttributionSdk::SimulatedAttributionSdk(SimulatedAttributionConfig config, std::shared_ptr<EventsLog> events,
                                                 std::shared_ptr<IAdMediationSdk> mediation)
    : _config(std::move(config)), _events(std::move(events)), _mediation(mediation) {}

// The delegates hold a bare `this`, so they must be removed before the object goes. The mediation
// SDK is held weakly and may have gone first; there is then nothing to remove.
SimulatedAttributionSdk::~SimulatedAttributionSdk() {
    if (auto mediation = _mediation.lock()) {
        for (AdFormat f : engine::EnumValues<AdFormat>()) mediation->Events(f).RevenuePaid.RemoveTarget(this);
    }
}

std::shared_ptr<SimulatedAttributionSdk> SimulatedAttributionSdk::Create(SimulatedAttributionConfig config,
                                                                         std::shared_ptr<EventsLog> events,
                                                                         std::shared_ptr<IAdMediationSdk> mediation) {
    auto sdk = std::make_shared<SimulatedAttributionSdk>(std::move(config), std::move(events), std::move(mediation));
    // Without a current runtime the SDK is still returned, but no clock drives it: attribution
    // answers then come only if the caller calls Tick.
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) rt->System<ServiceClock>().Add(sdk);
    return sdk;
}

void SimulatedAttributionSdk::Tick(double realtime) { _timers.RunDue(realtime); }

void SimulatedAttributionSdk::Answer(const AttributionCallback& callback) {
    // Works on a copy, so that an organic answer does not strip ad_network from the configuration.
    // With the default dictionary, organic leaves just campaign_name.
    AttributionInfo info = _config.info;
    if (_config.answer == SimulatedAttributionConfig::Answer::Organic) info.erase("ad_network");
    EventsLog::Line line = EventsLog::Begin("attribution");
    line["callback"] = "attribution_info";
    line["info"] = info;
    // Written before the callback runs, so that lines the callback causes come after this one.
    Record(line);
    if (callback) callback(info);
}

EventsLog::Line SimulatedAttributionSdk::Call(std::string_view name) { return EventsLog::Call("attribution", name); }

void SimulatedAttributionSdk::Record(const EventsLog::Line& line) {
    if (_events) _events->Write(line);
}

std::shared_ptr<IAttributionSdk> SimulatedAttributionSdk::GetInstance(const std::string& apiKey) {
    EventsLog::Line line = Call("get_instance");
    EventsLog::Secret(line, "api_key", apiKey);
    Record(line);
    // The key selects nothing: the same object answers for each key. A shared_ptr must already own
    // it, as after Create, or shared_from_this throws bad_weak_ptr.
    return shared_from_this();
}

void SimulatedAttributionSdk::DebugLogs() { Record(Call("debug_logs")); }
void SimulatedAttributionSdk::OptInOutUsingCMP() { Record(Call("opt_in_out_using_cmp")); }

void SimulatedAttributionSdk::SetAppStoreType(AttributionStoreType type) {
    EventsLog::Line line = Call("set_app_store_type");
    line["store"] = std::string(engine::EnumName(type));
    Record(line);
}

void SimulatedAttributionSdk::Connect() { Record(Call("connect")); }

void SimulatedAttributionSdk::SubscribeAppLovinImpressions() {
    Record(Call("subscribe_applovin_impressions"));
    auto mediation = _mediation.lock();
    // The call is logged each time, but the delegates are added once; a second set would log each
    // paid impression twice. The flag is set only when there was a mediation SDK to subscribe to.
    if (_subscribed || !mediation) return;
    _subscribed = true;
    for (AdFormat format : engine::EnumValues<AdFormat>()) {
        mediation->Events(format).RevenuePaid.Add(engine::Delegate<const std::string&, const MaxAdInfo&>::Closure(
            this, [this](const std::string&, const MaxAdInfo& info) {
                EventsLog::Line line = EventsLog::Begin("attribution");
                line["callback"] = "applovin_impression";
                line["format"] = info.AdFormat;
                // JSON has no NaN or infinity, so such a revenue is written as 0.
                line["revenue"] = std::isfinite(info.Revenue) ? info.Revenue : 0.0;
                line["network"] = info.NetworkName;
                Record(line);
            }));
    }
}

void SimulatedAttributionSdk::AppLovinImpressionFromJson(const std::string& json) {
    EventsLog::Line line = Call("applovin_impression_from_json");
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object.
    // It takes the same branch as valid JSON of another kind, such as an array.
    const auto impression = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!impression.is_object()) {
        // Text the SDK cannot read may hold anything, ids included: only that it came is written.
        line["impression_readable"] = false;
        Record(line);
        return;
    }
    EventsLog::Line shown = EventsLog::Line::object();
    for (const auto& [key, value] : impression.items()) {
        // The ad unit id goes through Secret instead of being copied. Secret takes text, so null
        // becomes empty text and other kinds their JSON form.
        if (key != "ad_unit_id") shown[key] = value;
        else EventsLog::Secret(shown, key, value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump());
    }
    line["impression"] = std::move(shown);
    Record(line);
}

void SimulatedAttributionSdk::SendEvent(const std::string& name) {
    EventsLog::Line line = Call("send_event");
    line["name"] = name;
    Record(line);
}

void SimulatedAttributionSdk::SendEvent(const std::string& name, const std::string& value) {
    EventsLog::Line line = Call("send_event");
    line["name"] = name;
    line["value"] = value;
    Record(line);
}

void SimulatedAttributionSdk::Transaction(const std::string& productId, const std::string& currency, int quantity,
                                          double unitPrice, const std::string& transactionId, const std::string& receipt,
                                          const std::string& signature) {
    EventsLog::Line line = Call("transaction");
    line["product_id"] = productId;
    line["currency"] = currency;
    line["quantity"] = quantity;
    line["unit_price"] = std::isfinite(unitPrice) ? unitPrice : 0.0;
    EventsLog::Secret(line, "transaction_id", transactionId);
    EventsLog::Secret(line, "receipt", receipt);
    EventsLog::Secret(line, "signature", signature);
    Record(line);
}

void SimulatedAttributionSdk::GetAttributionInfo(AttributionCallback callback) {
    Record(Call("get_attribution_info"));
    // Never is decided here, at the request, and the callback is dropped. Organic is decided in
    // Answer, so a change of Config() during the wait still affects a pending request.
    if (_config.answer == SimulatedAttributionConfig::Answer::Never) return;
    // The start time has to be on the same clock as the time passed to Tick: a request at 10.0
    // with a latency of 3.0 falls due at 13.0. The callback is moved into the timer, since the
    // caller's copy may be gone by then.
    _timers.After(engine::Time::realtimeSinceStartupAsDouble(), _config.answerLatency,
                  [this, callback = std::move(callback)] { Answer(callback); });
}

void SimulatedAttributionSdk::UpdatePostbackConversionValue(int value) {
    EventsLog::Line line = Call("update_postback_conversion_value");
    line["value"] = value;
    Record(line);
}

void SimulatedAttributionSdk::UpdatePostbackConversionValue(int value, const std::string& coarseValue) {
    EventsLog::Line line = Call("update_postback_conversion_value");
    line["value"] = value;
    line["coarse"] = coarseValue;
    Record(line);
}

}  // namespace services
