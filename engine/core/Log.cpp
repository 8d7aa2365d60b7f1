/*
 * Sends each log entry to stderr, an optional append-mode file and the captures registered at that
 * moment. One process-wide state, guarded by its own mutex, holds the switches, the file and the
 * capture list; the exception helpers format their text and end in the same write path. Each
 * capture guards its stored entries with a second mutex, so reading a capture never waits for the
 * sinks.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool toStderr = true;
    std::ofstream file;
    // Not owned: a capture adds itself on construction and removes itself on destruction.
    std::vector<LogCapture*> captures;
};

LogState& State() {
    // Built on first use, so static initialisers in other source files can already log.
    static LogState s;
    return s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Exception: return "exception: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<LogCapture*> captures;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return;
        if (s.toStderr) {
            // A string_view need not end in a null byte, so the length is passed explicitly, and
            // printf takes it as int.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        }
        if (s.file.is_open()) {
            s.file << Prefix(level) << text << '\n';
            s.file.flush();
        }
        captures = s.captures;
    }
    LogEntry entry{level, std::string(text)};
    for (LogCapture* c : captures) c->Add(entry);
}

void Log::Exception(const std::exception& e, std::string_view where) {
    Write(LogLevel::Exception, fmt::format("{}: {}", where, e.what()));
}

void Log::UnknownException(std::string_view where) {
    Write(LogLevel::Exception, fmt::format("{}: unknown exception", where));
}

// Rethrows the active exception to recover its type; with none being handled, the bare throw ends
// the program through std::terminate.
void Log::CurrentException(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& e) {
        Exception(e, where);
    } catch (...) {
        UnknownException(where);
    }
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

void Log::SetFile(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    LogState& s = State();
    // An open stream refuses a second open, so the old file is closed first. If opening fails,
    // is_open stays false and Write skips the file.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void LogCapture::Add(const LogEntry& e) {
    std::lock_guard lock(_mutex);
    _entries.push_back(e);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

// An empty fragment matches any text, so the result is then true as soon as one entry exists.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
