#pragma once
// events.jsonl in the data folder: one JSON object per line for every call a simulated SDK
// received and every callback it made, so a person can read what the game sent. Each line
// starts with "t" (real seconds since start) and "sdk". Numbers are culture-invariant.
// Secrets never go in: Secret() writes only whether one was given ("sdk_key_set": true).
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

class EventsLog {
public:
    static constexpr std::string_view FileName = "events.jsonl";
    using Line = nlohmann::ordered_json;

    explicit EventsLog(std::filesystem::path file);

    // A line for `sdk` with its "t" stamp; fill in the rest and Write it.
    static Line Begin(std::string_view sdk);
    // The line of a call the SDK received: Begin, then "call".
    static Line Call(std::string_view sdk, std::string_view call);
    // The one way a key, id, receipt or signature appears: "<name>_set": true or false.
    static void Secret(Line& line, std::string_view name, std::string_view value);

    void Write(const Line& line);
    const std::filesystem::path& FilePath() const { return _file; }

private:
    std::filesystem::path _file;
    std::mutex _mutex;
    bool _failed = false;  // reported once
};

}  // namespace services
