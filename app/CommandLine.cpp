/*
 * Turns the arguments of `heli` into a CommandLine value, refusing bad ones before anything runs.
 * The numeric options are first kept as text: small Check functions judge that text during CLI11's
 * parse and answer with an empty string or a message, and only after a successful parse is the
 * text converted into PlayOptions. The conversions dereference their results without testing them,
 * so each relies on its check being at least as strict as the conversion and the target type. Help
 * and refusals both come back with `exit` set and their text in `output` and `errors`, so a caller
 * must look at `exit` before it uses the rest. PrepareDataFolder stands apart from the parse and
 * is the one function here that touches the disk.
 */
#include "app/CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/device/DeviceSettings.h"

namespace heli_app {
namespace {

// The whole text as a number; nothing when it is not one (leading '+', spaces, hexadecimal or
// trailing characters included).
template <class T>
std::optional<T> Number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars ignores the locale, so a decimal point is read the same way on every system.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The `ptr != end` test refuses a partial read: "12x" parses as 12 but stops at the x, and
    // "1.5" read as a whole number stops at the point. A value too large for T arrives as an error
    // in `ec`, so it is refused too, not clamped.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Shown as the user wrote it, shortened: a number with hundreds of digits says nothing more.
std::string Quoted(const std::string& text) {
    // Up to 40 characters are shown whole; from 41 on, the first 37 plus three dots again make 40.
    if (text.size() <= 40) return "'" + text + "'";
    return "'" + text.substr(0, 37) + "...'";
}

// Adapts a check to CLI11, where an empty string means accepted and any other text is the error.
// CLI11 lets a validator rewrite the argument; passing it on as const keeps the text exactly as
// typed for the later conversion. `name` is the label of the value in the help.
CLI::Validator Check(std::string (*check)(const std::string&), const char* name) {
    return CLI::Validator([check](std::string& v) { return check(v); }, name);
}

}  // namespace

std::optional<double> PlainNumber(const std::string& text) {
    const auto v = Number<double>(text);
    // from_chars accepts "inf" and "nan" for floating-point types, so finiteness needs its own
    // test.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<long long> PlainWholeNumber(const std::string& text) { return Number<long long>(text); }

// Both bounds are accepted. The missing value is tested first, since the comparisons dereference
// it.
std::string CheckNumberIn(const std::string& text, double min, double max, std::string_view what) {
    const auto v = PlainNumber(text);
    if (!v || *v < min || *v > max) return fmt::format("expected {} from {} to {}, got {}", what, min, max, Quoted(text));
    return {};
}

// Works on long long so that a number beyond int is still compared with the caller's bounds;
// "3000000000" for a frame count is read correctly and then refused as above the int maximum.
std::string CheckWholeNumberIn(const std::string& text, long long min, long long max, std::string_view what) {
    const auto v = PlainWholeNumber(text);
    if (!v || *v < min || *v > max) return fmt::format("expected {} from {} to {}, got {}", what, min, max, Quoted(text));
    return {};
}

// Not expressed through CheckNumberIn because the lower bound is exclusive: "0" is refused while
// "0.001" passes. The upper bound, 31536000 seconds, is itself accepted.
std::string CheckSeconds(const std::string& text) {
    const auto v = Number<double>(text);
    if (!v || !std::isfinite(*v) || *v <= 0 || *v > MaxSeconds)
        return fmt::format("expected a number of seconds above 0 and at most a simulated year ({:.0f}), got {}", MaxSeconds,
                           Quoted(text));
    return {};
}

std::string CheckFrames(const std::string& text) {
    // The int maximum as upper bound is what lets ParseCommandLine narrow the number to int
    // without changing it.
    return CheckWholeNumberIn(text, 1, std::numeric_limits<int>::max(), "a whole number of frames");
}

std::string CheckFrameDelta(const std::string& text) {
    return CheckNumberIn(text, MinFrameDelta, MaxFrameDelta, "a frame time in seconds");
}

// The type's own range is the whole check: "18446744073709551615" passes and one more overflows
// and is refused. A long long would lose the upper half of the seeds.
std::string CheckSeed(const std::string& text) {
    // Digits only: from_chars takes no sign for unsigned numbers, so "-1" is refused too.
    if (!Number<uint64_t>(text))
        return fmt::format("expected a whole number from 0 to {}, got {}", std::numeric_limits<uint64_t>::max(), Quoted(text));
    return {};
}

// Looks only at the text; whether the folder exists or can be used is not examined here.
std::string CheckFolderName(const std::string& text) {
    if (text.empty()) return "expected a folder, got an empty name";
    return {};
}

// Has side effects even when it returns a reason: the folder and its missing parents may already
// have been created. An existing folder is no error for create_directories, so repeated calls
// work.
std::string PrepareDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fmt::format("it cannot be created ({})", ec.message());
    if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder";
    // Writing is the only sure test (permissions, read-only mounts, full disks).
    const std::filesystem::path probe = folder / fmt::format(".heli-write-check.{}", ::getpid());
    // O_EXCL makes the open fail if the name already exists, so the probe can neither overwrite
    // nor later unlink a file that was there before. The process id in the name keeps runs started
    // at the same time on one machine apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fmt::format("files cannot be written in it ({})", std::strerror(errno));
    const bool written = ::write(fd, "ok", 2) == 2;
    // Saved at once because close and unlink may change errno before the message is built.
    const int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return fmt::format("files cannot be written in it ({})", std::strerror(err));
    return {};
}

std::string CheckMissions(const std::string& text) {
    return CheckWholeNumberIn(text, 1, 1'000'000, "a whole number of missions");
}

// Zero is allowed, unlike for missions, and means the same as leaving the option out. The limit of
// 1000 also keeps the later cast to int exact.
std::string CheckPurchases(const std::string& text) {
    const auto v = Number<long long>(text);
    if (!v || *v < 0 || *v > 1000) return fmt::format("expected a whole number of purchases from 0 to 1000, got {}", Quoted(text));
    return {};
}

// A time that parses but is not marked as UTC is refused too. The parsed value is dropped;
// PlayOptions carries the text, to be parsed again by its user.
std::string CheckStartTime(const std::string& text) {
    const auto t = engine::DateTime::ParseIso8601(text);
    if (!t || t->Kind() != engine::DateTimeKind::Utc)
        return fmt::format("expected a UTC time in ISO 8601 such as 2026-01-01T00:00:00Z, got {}", Quoted(text));
    return {};
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& sceneNames,
                             const std::function<void(CLI::App&)>& addCommands) {
    CommandLine line;
    CLI::App app{"heli - a helicopter action game, run headless on a simulated clock", "heli"};
    // Exactly one command has to be given, counting those that `addCommands` registers; none at
    // all is a parse error.
    app.require_subcommand(1);

    // CLI11 holds references to these strings and fills them during the parse, so they have to
    // live until the conversions below are done.
    std::string seconds, frames, dt, seed, dataDir, assetsDir;
    PlayOptions& play = line.play;
    CLI::App* playCmd = app.add_subcommand("play", "Run the game");
    // The default named in the help is not filled in here: with neither --seconds nor --frames,
    // both optionals stay empty for the reader of PlayOptions to interpret.
    auto* secondsOpt = playCmd->add_option("--seconds", seconds, "Simulated seconds (unscaled) to run; default 10")
                           ->check(Check(&CheckSeconds, "SECONDS"));
    auto* framesOpt = playCmd->add_option("--frames", frames, "Number of frames to run")
                          ->check(Check(&CheckFrames, "FRAMES"))
                          ->excludes(secondsOpt);
    auto* dtOpt = playCmd->add_option("--dt", dt, "Frame delta in seconds (default 1/60)")->check(Check(&CheckFrameDelta, "SECONDS"));
    auto* seedOpt = playCmd->add_option("--seed", seed, "Random seed (default: from the operating system)")
                        ->check(Check(&CheckSeed, "N"));
    auto* dataDirOpt = playCmd->add_option("--data-dir", dataDir, "Where preferences, saves and logs are kept")
                           ->check(Check(&CheckFolderName, "DIR"));
    // Builds a validator from a lookup whose result tests true for a known name. Only the test is
    // used: the option keeps the name as text, and whoever uses it looks it up again.
    auto known = [](auto parse, const char* what) {
        return CLI::Validator(
            [parse, what](std::string& v) { return parse(v) ? std::string() : std::string("unknown ") + what + ": " + v; },
            what);
    };
    playCmd->add_option("--device-language", play.deviceLanguage, "The phone's language by English name (e.g. Russian)")
        ->check(known(&engine::DeviceSettings::LanguageFromName, "language"));
    playCmd->add_option("--region", play.region, "The phone's region, ISO 3166 two letters (e.g. RU)")
        ->check(known(&engine::DeviceSettings::RegionFromCode, "region"));
    playCmd->add_option("--platform", play.platform, "Android, IOS or Desktop (default Android)")
        ->check(known(&engine::DeviceSettings::PlatformFromName, "platform"));
    playCmd->add_flag("--offline", play.offline, "Start with no network");
    playCmd->add_flag("--real-network", play.realNetwork,
                      "Send outside requests (connectivity probe, ...) to the real internet instead of the simulated one");
    playCmd->add_option("--scene", play.scene, "Load this scene after start-up instead of the one the game chooses")
        ->check(CLI::Validator(
            [&sceneNames](std::string& v) {
                // An empty list of names means that any scene is accepted, so a misspelt one is
                // not caught here.
                if (sceneNames.empty() || std::find(sceneNames.begin(), sceneNames.end(), v) != sceneNames.end())
                    return std::string();
                std::string list;
                for (const std::string& name : sceneNames) list += (list.empty() ? "" : ", ") + name;
                return "unknown scene: " + v + " (scenes: " + list + ")";
            },
            "SCENE"));
    auto* assetsOpt = playCmd->add_option("--assets", assetsDir,
                                          "The assets folder (default: $HELI_SOURCE_DIR/assets, else the source tree's assets)")
                          ->check(Check(&CheckFolderName, "DIR"));

    std::string missions, maxMissionSeconds, maxStageSeconds, startTime, purchases;
    // Autoplay ends by mission ends or timeouts, so a run length given beside it is refused. The
    // options below that need this flag are refused without it.
    auto* autoplayOpt = playCmd->add_flag("--autoplay", play.autoplay,
                                          "The play-test bot plays the campaign from boot (in a scratch data folder "
                                          "unless --data-dir); excludes --seconds and --frames")
                            ->excludes(secondsOpt)
                            ->excludes(framesOpt);
    auto* missionsOpt = playCmd->add_option("--missions", missions, "With --autoplay: stop after this many mission ends")
                            ->check(Check(&CheckMissions, "N"))
                            ->needs(autoplayOpt);
    // The default of 600 lives in PlayOptions and is repeated in this help text, as is the 120 of
    // the next option; change both places together.
    auto* maxMissionOpt =
        playCmd->add_option("--max-mission-seconds", maxMissionSeconds,
                            "With --autoplay: game seconds before a stuck mission ends the run as a timeout (default 600)")
            ->check(Check(&CheckSeconds, "SECONDS"))
            ->needs(autoplayOpt);
    auto* maxStageOpt =
        playCmd->add_option("--max-stage-seconds", maxStageSeconds,
                            "With --autoplay: game seconds a tutorial stage may stay open before it ends the run as a "
                            "timeout (default 120)")
            ->check(Check(&CheckSeconds, "SECONDS"))
            ->needs(autoplayOpt);
    auto* buyOpt = playCmd->add_option("--buy", purchases,
                                       "With --autoplay: paid items the bot may buy in the hub once nothing else is "
                                       "affordable (the cheapest currency pack first); default 0")
                       ->check(Check(&CheckPurchases, "N"))
                       ->needs(autoplayOpt);
    auto* startTimeOpt = playCmd->add_option("--start-time", startTime,
                                             "The wall clock at start, ISO 8601 UTC (e.g. 2026-01-01T00:00:00Z); it then "
                                             "runs on the simulated clock, so runs repeat exactly with --seed")
                             ->check(Check(&CheckStartTime, "TIME"));

    std::string checkDir;
    CLI::App* checkCmd = app.add_subcommand("check-assets", "Check every data asset, scene, prefab and localisation sheet");
    auto* checkDirOpt = checkCmd->add_option("--assets", checkDir, "The assets folder (default: $HELI_SOURCE_DIR/assets, else ./assets)")
                            ->check(Check(&CheckFolderName, "DIR"));

    std::string resetDir;
    CLI::App* resetCmd = app.add_subcommand("reset", "Delete the preferences and the save file");
    auto* resetDirOpt = resetCmd->add_option("--data-dir", resetDir, "Where preferences, saves and logs are kept")
                            ->check(Check(&CheckFolderName, "DIR"));

    // Has to come before the parse, or the added commands would be unknown words. Such a command
    // leaves `command` at None.
    if (addCommands) addCommands(app);

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        line.exitCode = app.exit(e, out, err);
        line.exit = true;
        line.output = out.str();
        line.errors = err.str();
        return line;
    }
    // The checks above passed, so these conversions succeed.
    if (*secondsOpt) play.seconds = Number<double>(seconds);
    if (*framesOpt) play.frames = static_cast<int>(*Number<long long>(frames));
    if (*dtOpt) play.dt = *Number<double>(dt);
    if (*seedOpt) play.seed = Number<uint64_t>(seed);
    if (*dataDirOpt) play.dataDir = dataDir;
    if (*assetsOpt) play.assetsDir = assetsDir;
    if (*missionsOpt) play.missions = static_cast<int>(*Number<long long>(missions));
    if (*maxMissionOpt) play.maxMissionSeconds = *Number<double>(maxMissionSeconds);
    if (*maxStageOpt) play.maxStageSeconds = *Number<double>(maxStageSeconds);
    if (*buyOpt) play.purchases = static_cast<int>(*Number<long long>(purchases));
    if (*startTimeOpt) play.startTime = startTime;
    if (*checkDirOpt) line.checkAssetsDir = checkDir;
    if (*resetDirOpt) line.resetDataDir = resetDir;
    if (playCmd->parsed()) line.command = Command::Play;
    else if (checkCmd->parsed()) line.command = Command::CheckAssets;
    else if (resetCmd->parsed()) line.command = Command::Reset;
    return line;
}

}  // namespace heli_app
