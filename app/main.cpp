// heli: the headless runner of the game.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/AssetCheck.h"
#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/HouseAdCloser.h"
#include "app/PlayLog.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceSettings.h"
#include "engine/render/Screen.h"
#include "engine/store/SaveStore.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/foundation/scenes/SceneNames.h"
#include "services/SimulatedServices.h"
#include "tools/ToolCommands.h"

namespace {

using heli_app::PlayOptions;

// $HELI_SOURCE_DIR/assets, else the assets folder of the source tree this program was built from.
std::string DefaultAssetsDir() {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    if (src && *src) return (std::filesystem::path(src) / "assets").string();
    return (std::filesystem::path(HELI_SOURCE_ROOT) / "assets").string();
}

// "Tutorial_01, Tutorial_02, ..." for the refusal of an unknown --scene.
// The scenes `--scene` may name.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (game::SceneNames scene : engine::EnumValues<game::SceneNames>()) names.emplace_back(engine::EnumName(scene));
    return names;
}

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

// Refuses to start on a data folder, or a saves folder in it, that cannot hold the save (the
// game would run on and lose it).
bool UseDataFolder(const std::optional<std::string>& dir) {
    if (dir) engine::Application::SetDataPath(*dir);
    const std::filesystem::path folder = dir ? std::filesystem::path(*dir) : engine::Application::DefaultDataPath();
    struct Folder {
        const char* what;
        std::filesystem::path path;
    };
    for (const Folder& f : {Folder{"data", folder}, Folder{"saves", engine::SaveStore::FolderIn(folder)}}) {
        const std::string problem = heli_app::PrepareDataFolder(f.path);
        if (problem.empty()) continue;
        std::fprintf(stderr, "heli: the %s folder '%s' cannot be used: %s\n", f.what, f.path.string().c_str(), problem.c_str());
        return false;
    }
    return true;
}

// "save failed N times: <why the last failed>" when any write of the record was lost this run.
std::optional<std::string> SaveFailureLine() {
    const game::SaveSystem* save = game::SaveSystem::Instance();
    if (!save || save->FailedSaves() == 0) return std::nullopt;
    return fmt::format("save failed {} time{}: {}", save->FailedSaves(), save->FailedSaves() == 1 ? "" : "s",
                       save->LastSaveFailure());
}

// The wall clock of a reproducible run: the given start plus the simulated real time, in UTC.
class SimulatedWallClock final : public engine::IWallClock {
public:
    explicit SimulatedWallClock(engine::DateTime start) : _start(start) {}
    engine::DateTime UtcNow() override { return _start.AddSeconds(engine::Time::realtimeSinceStartupAsDouble()); }
    engine::TimeSpan LocalOffset() override { return {}; }

private:
    engine::DateTime _start;
};

// The autoplayer never plays on the player's own data: a fresh scratch folder unless told,
// and never the default folder. Empty when it may not run.
std::optional<std::string> AutoplayDataFolder(const std::optional<std::string>& dir) {
    if (!dir) {
        std::string folder = (std::filesystem::temp_directory_path() / "heli-autoplay-XXXXXX").string();
        if (!::mkdtemp(folder.data())) {
            std::fprintf(stderr, "heli: no scratch folder for the autoplayer could be made in %s\n",
                         std::filesystem::temp_directory_path().string().c_str());
            return std::nullopt;
        }
        std::fprintf(stderr, "heli: autoplaying in the scratch folder %s\n", folder.c_str());
        return folder;
    }
    std::error_code ec;
    const auto given = std::filesystem::weakly_canonical(std::filesystem::absolute(*dir), ec);
    const auto player = std::filesystem::weakly_canonical(engine::Application::DefaultDataPath(), ec);
    if (given == player) {
        std::fprintf(stderr, "heli: --autoplay refuses the player's data folder %s; name another with --data-dir\n",
                     dir->c_str());
        return std::nullopt;
    }
    return dir;
}

// Plays until the autoplayer is done or stuck; the frames run.
int RunAutoplay(engine::Runtime& runtime, const heli_app::Autoplayer& player) {
    int frames = 0;
    const engine::Ref<const heli_app::Autoplayer> alive(&player);
    while (alive && !player.Finished() && !player.TimedOut()) {
        runtime.Step();
        ++frames;
    }
    return frames;
}

int Play(const PlayOptions& o) {
    std::optional<std::string> dataDir = o.dataDir;
    if (o.autoplay && !(dataDir = AutoplayDataFolder(o.dataDir))) return 1;
    if (!UseDataFolder(dataDir)) return 1;
    std::optional<SimulatedWallClock> clock;
    if (o.startTime) {
        clock.emplace(*engine::DateTime::ParseIso8601(*o.startTime));
        engine::WallClock::Set(&*clock);
    }
    struct RestoreClock {
        ~RestoreClock() { engine::WallClock::Set(nullptr); }
    } restoreClock;
    engine::Log::SetFile(engine::Application::DataPath() / "heli.log");
    engine::DesktopDevice device(MakeDeviceSettings(o));
    engine::Device::Use(&device);

    engine::RuntimeOptions ro;
    ro.frameDelta = o.dt;
    ro.seed = o.seed;
    engine::Runtime runtime(ro);
    // The root first: start-up hooks may read their settings from the assets.
    engine::AssetDatabase::SetRoot(o.assetsDir ? *o.assetsDir : DefaultAssetsDir());
    // The phone's SDKs and internet are simulated (no traffic leaves the machine) unless
    // --real-network; bound before the kit's start-up hook uses them.
    const auto simulated = services::SimulatedServices::Start(
        {engine::AssetDatabase::FullPath(services::SimulatedServices::SettingsPath), engine::Application::DataPath(),
         o.offline, o.realNetwork},
        runtime);
    // The phone's browser shows the simulated internet's pages (a payment page lets its payment go on).
    device.SetBrowser([services = simulated.get()](const std::string& url) { services->OpenInBrowser(url); });
    struct ForgetBrowser {
        engine::DesktopDevice& device;
        ~ForgetBrowser() { device.SetBrowser(nullptr); }
    } forgetBrowser{device};
    engine::StartupHooks::RunOnce();
    UseDeviceScreen();
    // Offline, interstitials become the house ad; someone has to close it.
    heli::HouseAdCloser::Create();

    // The progress lines.
    heli_app::PlayLog playLog;
    game::GameSceneController::OverrideFirstScene(o.scene);
    heli_app::Autoplayer* autoplayer =
        o.autoplay ? heli_app::Autoplayer::Create({o.missions, o.maxMissionSeconds, o.maxStageSeconds, o.purchases}) : nullptr;
    if (!engine::SceneManager::LoadScene(game::StartupSceneName)) {
        std::fprintf(stderr, "the start-up scene '%s' could not be loaded from %s\n", std::string(game::StartupSceneName).c_str(),
                     engine::AssetDatabase::Root().string().c_str());
        engine::Device::Use(nullptr);
        return 1;
    }

    int frames = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    if (autoplayer) {
        frames = RunAutoplay(runtime, *autoplayer);
    } else if (o.frames) {
        runtime.StepFrames(*o.frames);
        frames = *o.frames;
    } else {
        frames = runtime.StepSeconds(o.seconds.value_or(10.0));
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    playLog.PrintEnd(frames);
    int rc = 0;
    if (autoplayer) {
        if (autoplayer->TimedOut()) {
            std::printf("%s\n", autoplayer->TimeoutLine().c_str());
            rc = 1;
        }
        for (const std::string& line : autoplayer->TotalsLines()) std::printf("%s\n", line.c_str());
        std::fflush(stdout);  // the campaign line comes last, also when both streams go to one place
        // Measured on the machine's clock, so it differs from run to run: stderr keeps stdout
        // repeatable.
        const double game = engine::Time::timeAsDouble();
        std::fputs(fmt::format("campaign: {} missions, {:.2f} s of game time in {:.2f} s ({:.0f}x real time)\n",
                               autoplayer->MissionEnds(), game, wallSeconds, wallSeconds > 0 ? game / wallSeconds : 0.0)
                       .c_str(),
                   stderr);
    }
    // Progress that never reached the store is the run's verdict: the last line, and a failure.
    if (const std::optional<std::string> failed = SaveFailureLine()) {
        std::printf("%s\n", failed->c_str());
        rc = 1;
    }
    std::fflush(stdout);
    engine::Device::Use(nullptr);
    return rc;
}

// Checks every asset, scene, prefab and sheet; prints each problem. Exit 1 when any.
int CheckAssets(const std::optional<std::string>& given) {
    std::string dir = given.value_or("");
    if (!given) {
        const char* src = std::getenv("HELI_SOURCE_DIR");
        dir = (src && *src) ? (std::filesystem::path(src) / "assets").string() : "assets";
    }
    const heli_app::AssetCheck check = heli_app::CheckAssets(dir);
    const engine::AssetCheckReport& report = check.report;
    for (const auto& p : report.Listed()) std::printf("%s\n", p.ToString().c_str());
    // Warnings are printed but do not fail the check.
    for (const auto& w : check.warnings) std::printf("warning: %s\n", w.ToString().c_str());
    std::printf("checked %d files in %s: %zu problem%s\n", report.Files(), dir.c_str(), report.problems.size(),
                report.problems.size() == 1 ? "" : "s");
    return report.Clean() ? 0 : 1;
}

// Developer tool: forgets every preference and the save file of the data directory.
int Reset(const std::optional<std::string>& dataDir) {
    if (dataDir) engine::Application::SetDataPath(*dataDir);
    const bool deleted = game::Initializer::DeleteSaveFile();
    std::printf("%s %s\n", deleted ? "reset" : "could not reset", engine::Application::DataPath().string().c_str());
    return deleted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    game::ToolCommands tools;
    const heli_app::CommandLine line =
        heli_app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), SceneNames(),
                                   [&tools](CLI::App& app) { tools.AddTo(app); });
    if (line.exit) {
        std::fputs(line.output.c_str(), stdout);
        std::fputs(line.errors.c_str(), stderr);
        return line.exitCode;
    }
    if (std::optional<int> rc = tools.Run()) return *rc;
    switch (line.command) {
        case heli_app::Command::Play: return Play(line.play);
        case heli_app::Command::CheckAssets: return CheckAssets(line.checkAssetsDir);
        case heli_app::Command::Reset: return Reset(line.resetDataDir);
        case heli_app::Command::None: break;
    }
    return 0;
}
