#pragma once
// The engine log: levels, one on/off switch, stderr and a file sink, and an in-memory
// capture for tests. Texts are UTF-8 and written as given (colour tags included).
#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Logs an exception that an engine dispatcher caught; `where` names the call that threw.
    static void Exception(const std::exception& e, std::string_view where);
    static void UnknownException(std::string_view where);
    // Logs the exception now being handled (call inside a catch block), whatever its type.
    static void CurrentException(std::string_view where);

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    static void Write(LogLevel level, std::string_view text);

    // The platform log switch: when off, nothing is written anywhere (captures included).
    static void SetEnabled(bool on);
    static bool Enabled();
    static void SetStderr(bool on);
    // Appends to this file from now on; an empty path closes the file sink.
    static void SetFile(const std::filesystem::path& path);
};

// Collects every entry written while it lives (tests). Captures nest; each sees all entries.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Add(const LogEntry& e);
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
