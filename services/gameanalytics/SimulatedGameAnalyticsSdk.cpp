/*
 * Plays a game-analytics service whose remote configuration arrives after a delay. The first
 * Initialize fixes the arrival time, a later Tick from the service clock passes it and marks the
 * configuration ready, and from then on lookups use the configured values instead of the caller's
 * default. Calls that do something are logged along the way, if there is a log.
 */
#include "services/gameanalytics/SimulatedGameAnalyticsSdk.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace services {
namespace {
constexpr std::string_view Sdk = "game_analytics";

EventsLog::Line Call(std::string_view name) { return EventsLog::Call(Sdk, name); }
}  // namespace

// Starts from the defaults and overwrites only what is valid, so one bad entry costs just itself
// and a line in `problems`. A null block counts as not configured and is not reported.
SimulatedGameAnalyticsConfig SimulatedGameAnalyticsConfig::FromJson(const nlohmann::ordered_json& b,
                                                                    std::vector<std::string>& problems) {
    SimulatedGameAnalyticsConfig c;
    if (!b.is_object()) {
        if (!b.is_null()) problems.push_back("gameAnalytics: not an object");
        return c;
    }
    for (const auto& [key, value] : b.items()) {
        if (key != "remoteConfigLatency" && key != "remoteConfigs") problems.push_back("gameAnalytics." + key + ": unknown setting");
    }
    if (auto it = b.find("remoteConfigLatency"); it != b.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0 && it->get<double>() <= 3600.0)
            c.remoteConfigLatency = it->get<double>();
        else problems.push_back("gameAnalytics.remoteConfigLatency: not a number in 0..3600");
    }
    if (auto it = b.find("remoteConfigs"); it != b.end()) {
        if (!it->is_object()) {
            problems.push_back("gameAnalytics.remoteConfigs: not an object");
        } else {
            for (const auto& [key, value] : it->items()) {
                // The service hands out every value as text; a number here would be a typo.
                if (value.is_string()) c.remoteConfigs[key] = value.get<std::string>();
                else problems.push_back("gameAnalytics.remoteConfigs." + key + ": not a text");
            }
        }
    }
    return c;
}

SimulatedGameAnalyticsSdk::SimulatedGameAnalyticsSdk(SimulatedGameAnalyticsConfig config, std::shared_ptr<EventsLog> events)
    : _config(std::move(config)), _events(std::move(events)) {}

std::shared_ptr<SimulatedGameAnalyticsSdk> SimulatedGameAnalyticsSdk::Create(SimulatedGameAnalyticsConfig config,
                                                                             std::shared_ptr<EventsLog> events) {
    auto sdk = std::make_shared<SimulatedGameAnalyticsSdk>(std::move(config), std::move(events));
    // The clock is what calls Tick. With no current runtime the caller has to do so, or the remote
    // configuration stays unready.
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) rt->System<ServiceClock>().Add(sdk);
    return sdk;
}

void SimulatedGameAnalyticsSdk::Record(const EventsLog::Line& line) {
    if (_events) _events->Write(line);
}

void SimulatedGameAnalyticsSdk::Tick(double realtime) {
    // Lets exactly one tick through: the first at or after the arrival time. Started at 5.0 with a
    // latency of 2.0, a tick at 6.9 does nothing and one at 7.0 delivers. The _ready test keeps
    // later ticks from logging the arrival again.
    if (!_initialized || _ready || _config.offline || realtime < _readyAt) return;
    _ready = true;
    EventsLog::Line line = EventsLog::Begin(Sdk);
    line["callback"] = "remote_configs_updated";
    line["configs"] = _config.remoteConfigs;
    Record(line);
}

void SimulatedGameAnalyticsSdk::Initialize(const GameAnalyticsConfig& config) {
    EventsLog::Line line = Call("initialize");
    EventsLog::Secret(line, "game_key", config.GameKey);
    EventsLog::Secret(line, "secret_key", config.SecretKey);
    line["build"] = config.Build;
    Record(line);
    // Without this return a repeated start would push _readyAt further into the future.
    if (_initialized) return;  // the SDK starts once; the fetch already runs
    _initialized = true;
    _readyAt = engine::Time::realtimeSinceStartupAsDouble() + _config.remoteConfigLatency;
}

void SimulatedGameAnalyticsSdk::NewDesignEvent(const std::string& eventId, float value) {
    EventsLog::Line line = Call("new_design_event");
    line["event_id"] = eventId;
    // NaN and infinity have no JSON form, so they are logged as 0.
    line["value"] = std::isfinite(value) ? value : 0.0f;
    Record(line);
}

std::string SimulatedGameAnalyticsSdk::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) {
    // The default stands both before the configuration is ready and when it lacks the key. The log
    // line holds default and result side by side, so a lookup made too early can be told by
    // comparing it with the arrival line.
    std::string value = defaultValue;
    if (_ready) {
        if (const auto it = _config.remoteConfigs.find(key); it != _config.remoteConfigs.end()) value = it->second;
    }
    EventsLog::Line line = Call("get_remote_configs_value_as_string");
    line["key"] = key;
    line["default"] = defaultValue;
    line["value"] = value;
    Record(line);
    return value;
}

}  // namespace services
