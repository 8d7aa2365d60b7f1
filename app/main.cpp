// heli: the headless runner of the game.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/HouseAdCloser.h"
#include "engine/core/Application.h"
#include "engine/core/Enum.h"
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
#include "game/combat/weapons/projectiles/Projectile.h"
#include "game/battle/MissionController.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/battle/MissionListsCheck.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/foundation/scenes/SceneNames.h"
#include "services/SimulatedServices.h"
#include "tools/ToolCommands.h"

namespace {

using heli_app::PlayOptions;

constexpr std::string_view StartupScene = "Startup";

// $HELI_SOURCE_DIR/assets, else the assets folder of the source tree this program was built from.
std::string DefaultAssetsDir() {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    if (src && *src) return (std::filesystem::path(src) / "assets").string();
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

// "Tutorial_01, Tutorial_02, ..." for the refusal of an unknown --scene.
// The scenes `--scene` may name.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (game::SceneNames scene : engine::EnumValues<game::SceneNames>()) names.emplace_back(engine::EnumName(scene));
    return names;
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

// Refuses to start on a data folder that cannot hold the save (the game would run on and lose it).
bool UseDataFolder(const std::optional<std::string>& dir) {
    if (dir) engine::Application::SetDataPath(*dir);
    const std::filesystem::path folder = dir ? std::filesystem::path(*dir) : engine::Application::DefaultDataPath();
    const std::string problem = heli_app::PrepareDataFolder(folder);
    if (problem.empty()) return true;
    std::fprintf(stderr, "heli: the data folder '%s' cannot be used: %s\n", folder.string().c_str(), problem.c_str());
    return false;
}

int Play(const PlayOptions& o) {
    if (!UseDataFolder(o.dataDir)) return 1;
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
    engine::StartupHooks::RunOnce();
    UseDeviceScreen();
    // Offline, interstitials become the house ad; someone has to close it.
    heli::HouseAdCloser::Create();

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
    // And one when it ends, with its reward.
    game::MissionEndController::OnMissionWin.Add(
        engine::Delegate<const game::BattleStats&, const game::RewardResult&>::Closure(
            &sceneLog, [](const game::BattleStats& stats, const game::RewardResult& reward) {
                std::fputs(fmt::format("mission {} cycle {}: Win in {:.2f} s, reward {}\n", stats.MissionId,
                                       stats.CycleNumber, stats.BattleDuration, reward.Get(game::RewardTypes::Currency))
                               .c_str(),
                           stdout);
            }));
    game::MissionEndController::OnMissionLose.Add(
        engine::Delegate<const game::BattleStats&, game::LoseReasonTypes, const game::RewardResult&>::Closure(
            &sceneLog, [](const game::BattleStats& stats, game::LoseReasonTypes reason, const game::RewardResult& reward) {
                std::fputs(fmt::format("mission {} cycle {}: Lose_{} in {:.2f} s, reward {}\n", stats.MissionId,
                                       stats.CycleNumber, engine::EnumName(reason), stats.BattleDuration,
                                       reward.Get(game::RewardTypes::Currency))
                               .c_str(),
                           stdout);
            }));
    struct StopSceneLog {
        const int* token;
        ~StopSceneLog() {
            engine::SceneManager::sceneLoaded.RemoveTarget(token);
            game::Helicopter::OnLoadHelicopter.RemoveTarget(token);
            game::MissionController::OnInitializeMission.RemoveTarget(token);
            game::MissionEndController::OnMissionWin.RemoveTarget(token);
            game::MissionEndController::OnMissionLose.RemoveTarget(token);
        }
    } stopSceneLog{&sceneLog};
    game::GameSceneController::OverrideFirstScene(o.scene);
    // One line when a mission closes enemy registration and one per enemy death.
    const int enemyLog = 0;
    game::EnemyRegistry::OnAllEnemiesRegistered.Add(engine::Delegate<>::Closure(&enemyLog, [] {
        std::fputs(fmt::format("enemies registered: {}\n", game::EnemyRegistry::StartingEnemyCount()).c_str(), stdout);
    }));
    game::Enemy::OnEnemyDied.Add(engine::Delegate<game::IEnemy&>::Closure(&enemyLog, [](game::IEnemy& dead) {
        const auto* enemy = dynamic_cast<const game::Enemy*>(&dead);
        const std::string_view type =
            enemy && enemy->Config() ? engine::EnumName(enemy->Config()->Type) : std::string_view("?");
        std::fputs(fmt::format("enemy {} died at {:.2f} s\n", type, engine::Time::timeAsDouble()).c_str(), stdout);
    }));
    struct StopEnemyLog {
        const int* token;
        ~StopEnemyLog() {
            game::EnemyRegistry::OnAllEnemiesRegistered.RemoveTarget(token);
            game::Enemy::OnEnemyDied.RemoveTarget(token);
        }
    } stopEnemyLog{&enemyLog};
    // Launches per weapon type, printed at the end of a run in which a mission started.
    struct ShotLog {
        int counts[3] = {0, 0, 0};
        bool mission = false;
        ~ShotLog() {
            game::Projectile::OnProjectileLaunched.RemoveTarget(this);
            game::MissionController::OnInitializeMission.RemoveTarget(this);
        }
    } shotLog;
    game::Projectile::OnProjectileLaunched.Add(engine::Delegate<game::WeaponTypes>::Closure(&shotLog, [&shotLog](game::WeaponTypes type) {
        const auto i = static_cast<size_t>(type);
        if (i < 3) ++shotLog.counts[i];
    }));
    game::MissionController::OnInitializeMission.Add(
        engine::Delegate<const game::MissionData&, const game::MissionController::Conditions&>::Closure(
            &shotLog, [&shotLog](const game::MissionData&, const game::MissionController::Conditions&) { shotLog.mission = true; }));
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
    if (shotLog.mission)
        std::printf("shots: MachineGun %d, Rocket %d, AutoAimRocket %d\n", shotLog.counts[0], shotLog.counts[1],
                    shotLog.counts[2]);
    engine::Device::Use(nullptr);
    return 0;
}

// Checks every asset, scene, prefab and sheet; prints each problem. Exit 1 when any.
int CheckAssets(const std::optional<std::string>& given) {
    std::string dir = given.value_or("");
    if (!given) {
        const char* src = std::getenv("HELI_SOURCE_DIR");
        dir = (src && *src) ? (std::filesystem::path(src) / "assets").string() : "assets";
    }
    engine::AssetCheckReport report = engine::AssetChecker::Check(dir);
    // The scene flow loads scenes by name: every scene the game can name must have a file.
    engine::AppendUnique(report.problems, game::CheckSceneFiles(dir));
    // The spawner creates each helicopter from its setting's mission template.
    engine::AppendUnique(report.problems, game::CheckHelicopterTemplates(dir));
    engine::AppendUnique(report.problems, game::CheckMissionLists(dir));
    for (const auto& p : report.Listed()) std::printf("%s\n", p.ToString().c_str());
    // Warnings are printed but do not fail the check.
    for (const auto& w : game::CheckLandingOnlyMissions(dir)) std::printf("warning: %s\n", w.ToString().c_str());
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
