// heli: the headless runner of the game.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"
#include "engine/data/AssetChecker.h"
#include "engine/data/AssetDatabase.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceSettings.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/battle/MissionController.h"
#include "game/battle/MissionListsCheck.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/foundation/scenes/SceneNames.h"
#include "tools/ToolCommands.h"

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
    std::string assetsDir;
    std::string scene;
};

constexpr std::string_view StartupScene = "Startup";

// $HELI_SOURCE_DIR/assets, else the assets folder of the source tree this program was built from.
std::string DefaultAssetsDir() {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    if (src && *src) return (std::filesystem::path(src) / "assets").string();
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

// "Tutorial_01, Tutorial_02, ..." for the refusal of an unknown --scene.
std::string SceneList() {
    std::string list;
    for (game::SceneNames scene : engine::EnumValues<game::SceneNames>()) {
        if (!list.empty()) list += ", ";
        list += engine::EnumName(scene);
    }
    return list;
}

// Two decimals, without printing -0.00.
float Centi(float v) { return std::nearbyint(v * 100.0f) / 100.0f + 0.0f; }

// The simulated display takes the phone's screen.
void UseDeviceScreen() {
    const engine::ScreenInfo info = engine::Device::Screen();
    engine::Screen::SetResolution(info.width, info.height);
    engine::Screen::SetDpi(info.dpi);
    engine::Screen::SetSafeArea(engine::Rect(info.safeArea.x, info.safeArea.y, info.safeArea.width, info.safeArea.height));
}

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
    // The root first: start-up hooks may read their settings from the assets.
    engine::AssetDatabase::SetRoot(o.assetsDir.empty() ? DefaultAssetsDir() : o.assetsDir);
    engine::StartupHooks::RunOnce();
    UseDeviceScreen();

    // One line per completed scene load, the start-up scene included.
    const int sceneLog = 0;
    engine::SceneManager::sceneLoaded.Add(engine::Delegate<engine::Scene&>::Closure(&sceneLog, [](engine::Scene& scene) {
        // fmt, not printf: the decimal point must not follow the locale.
        std::fputs(fmt::format("scene {} loaded at {:.2f} s\n", scene.name(), engine::Time::timeAsDouble()).c_str(), stdout);
    }));
    // And one per helicopter put into a scene, right after that scene's line.
    game::Helicopter::OnLoadHelicopter.Add(engine::Delegate<game::Helicopter&>::Closure(&sceneLog, [](game::Helicopter& h) {
        const engine::Vector3 p = h.transform()->position();
        const auto& setting = h.Setting();
        const std::string type = setting ? std::string(engine::EnumName(setting->Type)) : std::string("?");
        std::fputs(fmt::format("helicopter {} loaded at {:.2f}, {:.2f}, {:.2f}\n", type, Centi(p.x), Centi(p.y), Centi(p.z)).c_str(),
                   stdout);
    }));
    // And one when a mission starts.
    game::MissionController::OnInitializeMission.Add(
        engine::Delegate<const game::MissionData&, const game::MissionController::Conditions&>::Closure(
            &sceneLog, [](const game::MissionData& mission, const game::MissionController::Conditions&) {
                if (mission.Mission)
                    std::fputs(fmt::format("mission {} cycle {} started\n", mission.Mission->ID, mission.Cycle).c_str(), stdout);
            }));
    struct StopSceneLog {
        const int* token;
        ~StopSceneLog() {
            engine::SceneManager::sceneLoaded.RemoveTarget(token);
            game::Helicopter::OnLoadHelicopter.RemoveTarget(token);
            game::MissionController::OnInitializeMission.RemoveTarget(token);
        }
    } stopSceneLog{&sceneLog};
    game::GameSceneController::OverrideFirstScene(o.scene);
    if (!engine::SceneManager::LoadScene(StartupScene)) {
        std::fprintf(stderr, "the start-up scene '%s' could not be loaded from %s\n", std::string(StartupScene).c_str(),
                     engine::AssetDatabase::Root().string().c_str());
        engine::Device::Use(nullptr);
        return 1;
    }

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
    engine::AssetCheckReport report = engine::AssetChecker::Check(dir);
    // The scene flow loads scenes by name: every scene the game can name must have a file.
    engine::AppendUnique(report.problems, game::CheckSceneFiles(dir));
    // The spawner creates each helicopter from its setting's mission template.
    engine::AppendUnique(report.problems, game::CheckHelicopterTemplates(dir));
    engine::AppendUnique(report.problems, game::CheckMissionLists(dir));
    for (const auto& p : report.problems) std::printf("%s\n", p.ToString().c_str());
    std::printf("checked %d files in %s: %zu problem%s\n", report.Files(), dir.c_str(), report.problems.size(),
                report.problems.size() == 1 ? "" : "s");
    return report.Clean() ? 0 : 1;
}

// Developer tool: forgets every preference and the save file of the data directory.
int Reset(const std::string& dataDir) {
    if (!dataDir.empty()) engine::Application::SetDataPath(dataDir);
    const bool deleted = game::Initializer::DeleteSaveFile();
    std::printf("%s %s\n", deleted ? "reset" : "could not reset", engine::Application::DataPath().string().c_str());
    return deleted ? 0 : 1;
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
    playCmd->add_option("--assets", play.assetsDir,
                        "The assets folder (default: $HELI_SOURCE_DIR/assets, else the source tree's assets)");

    playCmd->add_option("--scene", play.scene, "Load this scene after start-up instead of the one the game chooses")
        ->check(CLI::Validator(
            [](std::string& v) {
                return engine::EnumFromName<game::SceneNames>(v) ? std::string()
                                                                 : "unknown scene: " + v + " (scenes: " + SceneList() + ")";
            },
            "SCENE"));

    std::string assetsDir;
    CLI::App* checkCmd = app.add_subcommand("check-assets", "Check every data asset, scene, prefab and localisation sheet");
    checkCmd->add_option("--assets", assetsDir, "The assets folder (default: $HELI_SOURCE_DIR/assets, else ./assets)");

    std::string resetDataDir;
    CLI::App* resetCmd = app.add_subcommand("reset", "Delete the preferences and the save file");
    resetCmd->add_option("--data-dir", resetDataDir, "Where preferences, saves and logs are kept");

    game::ToolCommands tools(app);

    CLI11_PARSE(app, argc, argv);
    if (auto rc = tools.Run()) return *rc;
    if (playCmd->parsed()) return Play(play);
    if (checkCmd->parsed()) return CheckAssets(assetsDir);
    if (resetCmd->parsed()) return Reset(resetDataDir);
    return 0;
}
