/*
 * Answers in-app update calls from settings, with no store behind them. GetAppUpdateInfo and
 * StartUpdate log the call and return an open operation at once; Queue keeps it in _pending with
 * the realtime at which its answer is due. Tick takes out what has fallen due and hands it to
 * Answer, which reads _config at that moment, logs the outcome and completes the operation. An
 * operation therefore stays open until a Tick reaches its due time.
 */
#include "services/update/SimulatedInAppUpdateSdk.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace services {

SimulatedInAppUpdateConfig SimulatedInAppUpdateConfig::FromJson(const nlohmann::ordered_json& b,
                                                                std::vector<std::string>& problems) {
    // Starts from the defaults and overwrites a field only with a value that passes its check, so
    // a bad setting costs one problem line and the rest of the block still counts.
    SimulatedInAppUpdateConfig c;
    if (!b.is_object()) {
        // A null block means nothing was configured and is no problem; a list or a text is one.
        if (!b.is_null()) problems.push_back("inAppUpdate: not an object");
        return c;
    }
    for (const auto& [key, value] : b.items()) {
        if (key != "answerLatency" && key != "updateAvailable" && key != "availableVersionCode" && key != "failInfo")
            problems.push_back("inAppUpdate." + key + ": unknown setting");
    }
    if (auto it = b.find("answerLatency"); it != b.end()) {
        // The type is tested first because get<double>() throws on a text or a list.
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0 && it->get<double>() <= 3600.0)
            c.answerLatency = it->get<double>();
        else problems.push_back("inAppUpdate.answerLatency: not a number in 0..3600");
    }
    // Pairs each key with a pointer to its field, so both flags share one check.
    for (auto [name, flag] : {std::pair{"updateAvailable", &c.updateAvailable}, std::pair{"failInfo", &c.failInfo}}) {
        if (auto it = b.find(name); it != b.end()) {
            if (it->is_boolean()) *flag = it->get<bool>();
            else problems.push_back(std::string("inAppUpdate.") + name + ": not a boolean");
        }
    }
    if (auto it = b.find("availableVersionCode"); it != b.end()) {
        // The range is compared on the JSON value, before the conversion to int: 3000000000 is
        // reported, not narrowed into some other number.
        if (it->is_number_integer() && *it >= 0 && *it <= 2100000000) c.availableVersionCode = it->get<int>();
        else problems.push_back("inAppUpdate.availableVersionCode: not a whole number in 0..2100000000");
    }
    return c;
}

SimulatedInAppUpdateSdk::SimulatedInAppUpdateSdk(SimulatedInAppUpdateConfig config, std::shared_ptr<EventsLog> events)
    : _config(config), _events(std::move(events)) {}

std::shared_ptr<SimulatedInAppUpdateSdk> SimulatedInAppUpdateSdk::Create(SimulatedInAppUpdateConfig config,
                                                                         std::shared_ptr<EventsLog> events) {
    auto sdk = std::make_shared<SimulatedInAppUpdateSdk>(config, std::move(events));
    // With no current runtime the object is not registered, and whoever holds it has to call Tick
    // for answers to come.
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) rt->System<ServiceClock>().Add(sdk);
    return sdk;
}

void SimulatedInAppUpdateSdk::Record(const EventsLog::Line& line) {
    if (_events) _events->Write(line);
}

std::shared_ptr<AppUpdateOperation> SimulatedInAppUpdateSdk::Queue(bool start, const AppUpdateOptions& options) {
    auto operation = std::make_shared<AppUpdateOperation>();
    // The due time is fixed here: a call at 10.0 with a latency of 0.5 is due at 10.5, even if the
    // latency is changed through Config() meanwhile.
    _pending.push_back({engine::Time::realtimeSinceStartupAsDouble() + _config.answerLatency, start, options, operation});
    return operation;
}

std::shared_ptr<AppUpdateOperation> SimulatedInAppUpdateSdk::GetAppUpdateInfo() {
    EventsLog::Line line = EventsLog::Begin("in_app_update");
    line["call"] = "get_app_update_info";
    Record(line);
    return Queue(false, {});
}

std::shared_ptr<AppUpdateOperation> SimulatedInAppUpdateSdk::StartUpdate(const AppUpdateInfo& info,
                                                                         const AppUpdateOptions& options) {
    EventsLog::Line line = EventsLog::Begin("in_app_update");
    line["call"] = "start_update";
    line["type"] = std::string(engine::EnumName(options.Type));
    line["availability"] = std::string(engine::EnumName(info.Availability));
    Record(line);
    return Queue(true, options);
}

void SimulatedInAppUpdateSdk::Tick(double realtime) {
    // Due entries leave _pending before the first one is answered. Code reacting to an answer may
    // make a new call, and a push_back during the erase would invalidate its iterators.
    std::vector<Pending> due;
    std::erase_if(_pending, [&](Pending& p) {
        if (p.due > realtime) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (const Pending& p : due) Answer(p);
}

void SimulatedInAppUpdateSdk::Answer(const Pending& p) {
    EventsLog::Line line = EventsLog::Begin("in_app_update");
    line["callback"] = p.start ? "update_result" : "app_update_info";
    AppUpdateError error = AppUpdateError::NoError;
    AppUpdateInfo info;
    // failInfo spoils information requests alone: with updateAvailable also set, a started update
    // still succeeds.
    if (!p.start && _config.failInfo) {
        error = AppUpdateError::NetworkError;
    } else if (p.start && !_config.updateAvailable) {
        error = AppUpdateError::UpdateUnavailable;
    } else {
        info.Availability = _config.updateAvailable ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
        // Having no update is a successful answer to an information request, with version code 0
        // whatever availableVersionCode says.
        info.AvailableVersionCode = _config.updateAvailable ? _config.availableVersionCode : 0;
        info.IsImmediateAllowed = info.IsFlexibleAllowed = _config.updateAvailable;
    }
    line["success"] = error == AppUpdateError::NoError;
    if (error != AppUpdateError::NoError) {
        line["error"] = std::string(engine::EnumName(error));
    } else if (!p.start) {
        line["availability"] = std::string(engine::EnumName(info.Availability));
        line["available_version_code"] = info.AvailableVersionCode;
    } else {
        line["type"] = std::string(engine::EnumName(p.options.Type));
    }
    // Logged before the operation completes, so lines written in reaction to the answer come after
    // it.
    Record(line);
    if (error == AppUpdateError::NoError) p.operation->Succeed(info);
    else p.operation->Fail(error);
}

}  // namespace services
