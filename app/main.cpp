// heli: the headless runner of the game.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"
#include "engine/data/AssetChecker.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceSettings.h"

namespace {

struct PlayOptions {
    std::optional<double> seconds;
    std::optional<int> frames;
    double dt = 1.0 / 60.0;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string deviceLanguage;
    std::string region;
    std::string platform;
    bool offline = false;
};

// The simulated phone: the environment's locale unless the command line says otherwise.
engine::DeviceSettings MakeDeviceSettings(const PlayOptions& o) {
    engine::DeviceSettings d = engine::DeviceSettings::FromEnvironment();
    if (!o.deviceLanguage.empty()) d.language = *engine::DeviceSettings::LanguageFromName(o.deviceLanguage);
    if (!o.region.empty()) d.region = *engine::DeviceSettings::RegionFromCode(o.region);
    if (!o.platform.empty()) d.platform = *engine::DeviceSettings::PlatformFromName(o.platform);
    if (o.offline) d.reachability = engine::NetworkReachability::None;
    return d;
}

int Play(const PlayOptions& o) {
    if (!o.dataDir.empty()) engine::Application::SetDataPath(o.dataDir);
    engine::Log::SetFile(engine::Application::DataPath() / "heli.log");
    engine::DesktopDevice device(MakeDeviceSettings(o));
    engine::Device::Use(&device);

    engine::RuntimeOptions ro;
    ro.frameDelta = o.dt;
    ro.seed = o.seed;
    engine::Runtime runtime(ro);
    engine::StartupHooks::RunOnce();

    int frames = 0;
    if (o.frames) {
        runtime.StepFrames(*o.frames);
        frames = *o.frames;
    } else {
        frames = runtime.StepSeconds(o.seconds.value_or(10.0));
    }
    std::printf("ran %d frames, %.2f s of game time\n", frames, engine::Time::timeAsDouble());
    engine::Device::Use(nullptr);
    return 0;
}

// Checks every asset, scene, prefab and sheet; prints each problem. Exit 1 when any.
int CheckAssets(std::string dir) {
    if (dir.empty()) {
        const char* src = std::getenv("HELI_SOURCE_DIR");
        dir = (src && *src) ? (std::filesystem::path(src) / "assets").string() : "assets";
    }
    const engine::AssetCheckReport report = engine::AssetChecker::Check(dir);
    for (const auto& p : report.problems) std::printf("%s\n", p.ToString().c_str());
    std::printf("checked %d files in %s: %zu problem%s\n", report.Files(), dir.c_str(), report.problems.size(),
                report.problems.size() == 1 ? "" : "s");
    return report.Clean() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"heli - a helicopter action game, run headless on a simulated clock"};
    app.require_subcommand(1);

    PlayOptions play;
    CLI::App* playCmd = app.add_subcommand("play", "Run the game");
    auto* secondsOpt = playCmd->add_option("--seconds", play.seconds, "Simulated seconds (unscaled) to run; default 10")
                           ->check(CLI::PositiveNumber);
    playCmd->add_option("--frames", play.frames, "Number of frames to run")->check(CLI::PositiveNumber)->excludes(secondsOpt);
    playCmd->add_option("--dt", play.dt, "Frame delta in seconds (default 1/60)")->check(CLI::Range(1e-4, 1.0));
    playCmd->add_option("--seed", play.seed, "Random seed (default: from the operating system)");
    playCmd->add_option("--data-dir", play.dataDir, "Where preferences, saves and logs are kept");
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

    std::string assetsDir;
    CLI::App* checkCmd = app.add_subcommand("check-assets", "Check every data asset, scene, prefab and localisation sheet");
    checkCmd->add_option("--assets", assetsDir, "The assets folder (default: $HELI_SOURCE_DIR/assets, else ./assets)");

    CLI11_PARSE(app, argc, argv);
    if (playCmd->parsed()) return Play(play);
    if (checkCmd->parsed()) return CheckAssets(assetsDir);
    return 0;
}
