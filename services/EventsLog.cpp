/*
 * Builds JSON lines in memory and appends each to the log file, which is reopened for every write
 * under a mutex.
 */
#include "services/EventsLog.h"

#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace services {

EventsLog::EventsLog(std::filesystem::path file) : _file(std::move(file)) {}

EventsLog::Line EventsLog::Begin(std::string_view sdk) {
    Line line;
    // Milliseconds are enough to read the order of events; fewer digits keep lines short.
    line["t"] = std::round(engine::Time::realtimeSinceStartupAsDouble() * 1000.0) / 1000.0;
    line["sdk"] = sdk;
    return line;
}

EventsLog::Line EventsLog::Call(std::string_view sdk, std::string_view call) {
    Line line = Begin(sdk);
    line["call"] = call;
    return line;
}

void EventsLog::Secret(Line& line, std::string_view name, std::string_view value) {
    // An empty value gives false: name "key" with "" adds only "key_set": false.
    line[std::string(name) + "_set"] = !value.empty();
}

void EventsLog::Write(const Line& line) {
    std::lock_guard lock(_mutex);
    std::error_code ec;
    if (!_file.parent_path().empty()) std::filesystem::create_directories(_file.parent_path(), ec);
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    // The replace handler swaps invalid UTF-8 for a substitute character, where dump would
    // otherwise throw.
    if (out) out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // A file that did not open also lands here; later calls still try to write.
    if (!out && !_failed) {
        _failed = true;
        engine::Log::Errorf("services: cannot write {}", _file.string());
    }
}

}  // namespace services
