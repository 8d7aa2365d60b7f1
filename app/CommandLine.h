#pragma once
// The command line of `heli`: its commands and options, checked before anything runs. Every
// refusal says in words what was expected and ends the program with a non-zero status.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace heli_app {

struct PlayOptions {
    std::optional<double> seconds;
    std::optional<int> frames;
    double dt = 1.0 / 60.0;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::string deviceLanguage;
    std::string region;
    std::string platform;
    bool offline = false;
    bool realNetwork = false;
    std::optional<std::string> assetsDir;
    std::string scene;  // empty: the scene the game chooses
    // The play-test bot plays the campaign (see Autoplayer).
    bool autoplay = false;
    std::optional<int> missions;      // mission ends to play; none: to the end of the campaign
    double maxMissionSeconds = 600.0;  // game seconds a mission may take before it counts as stuck
    double maxStageSeconds = 120.0;    // game seconds a tutorial stage may stay open before it counts as stuck
    int purchases = 0;                 // paid items the bot may buy in the hub (never without --buy)
    std::optional<std::string> startTime;  // ISO 8601 UTC wall clock at start; none: the system's
};

enum class Command { None, Play, CheckAssets, Reset };

struct CommandLine {
    Command command = Command::None;
    PlayOptions play;
    std::optional<std::string> checkAssetsDir;
    std::optional<std::string> resetDataDir;

    // Filled when the program should end at once (help, or a refused command line).
    bool exit = false;
    int exitCode = 0;
    std::string output;  // for stdout
    std::string errors;  // for stderr
};

// The longest simulated run: a year.
inline constexpr double MaxSeconds = 365.0 * 24.0 * 3600.0;
inline constexpr double MinFrameDelta = 1e-4;
inline constexpr double MaxFrameDelta = 1.0;

// `args` without the program's name; `sceneNames` are the scenes `--scene` may name (none: any);
// `addCommands` adds further commands (the design tools), which run their own callbacks.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& sceneNames = {},
                             const std::function<void(CLI::App&)>& addCommands = {});

// A plain decimal number: digits with an optional '-', point and exponent, finite; no '+',
// spaces, hexadecimal or trailing characters. Nothing when the text is not one.
std::optional<double> PlainNumber(const std::string& text);
std::optional<long long> PlainWholeNumber(const std::string& text);

// Each returns "" when `text` is acceptable, else what was expected, as
// "expected WHAT from MIN to MAX, got 'TEXT'".
std::string CheckNumberIn(const std::string& text, double min, double max, std::string_view what);
std::string CheckWholeNumberIn(const std::string& text, long long min, long long max, std::string_view what);
std::string CheckSeconds(const std::string& text);
std::string CheckFrames(const std::string& text);
std::string CheckFrameDelta(const std::string& text);
std::string CheckSeed(const std::string& text);
std::string CheckFolderName(const std::string& text);
std::string CheckMissions(const std::string& text);
std::string CheckPurchases(const std::string& text);
std::string CheckStartTime(const std::string& text);

// Creates the data folder when it is missing and makes sure files can be written in it;
// returns "" when it can be used, else why not.
std::string PrepareDataFolder(const std::filesystem::path& folder);

}  // namespace heli_app
