// The frames of the autoplayed campaign, booted as `heli play --autoplay` boots it: the cost of
// one frame over a whole mission (Mission_001, after the tutorials and the hub), and the heap
// allocations of a steady frame in it. `game_x_real_time` is the simulated seconds per second
// of the benchmark's own time.
#include <benchmark/benchmark.h>

#include "../engine/AllocationCounter.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplayer.h"
#include "app/HouseAdCloser.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceSettings.h"
#include "game/battle/MissionController.h"
#include "services/SimulatedServices.h"

namespace {

constexpr int SteadyFrames = 600;     // 10 s of a mission, after its first 5
constexpr int MissionFrames = 1800;   // 30 s: most of Mission_001 as the bot plays it

std::filesystem::path AssetsDir() {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    if (src && *src) return std::filesystem::path(src) / "assets";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// One booted game for the program, played by the autoplayer up to the start of a mission.
struct Campaign {
    std::filesystem::path data;
    engine::DesktopDevice device{engine::DeviceSettings::FromEnvironment()};
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<services::SimulatedServices> services;
    heli_app::Autoplayer* player = nullptr;
    std::string missionStarted;

    Campaign() {
        engine::Log::SetStderr(false);
        std::string folder = (std::filesystem::temp_directory_path() / "heli-bench-XXXXXX").string();
        if (::mkdtemp(folder.data())) data = folder;
        engine::Application::SetDataPath(data);
        engine::Device::Use(&device);
        engine::RuntimeOptions options;
        options.seed = 1;
        runtime = std::make_unique<engine::Runtime>(options);
        engine::AssetDatabase::SetRoot(AssetsDir());
        services = services::SimulatedServices::Start(
            {engine::AssetDatabase::FullPath(services::SimulatedServices::SettingsPath), data, false, false}, *runtime);
        engine::StartupHooks::RunOnce();
        heli::HouseAdCloser::Create();
        player = heli_app::Autoplayer::Create({});
        game::MissionController::OnInitializeMission.Add(
            engine::Delegate<const game::MissionData&, const game::MissionController::Conditions&>::Closure(
                this, [this](const game::MissionData& m, const game::MissionController::Conditions&) {
                    missionStarted = m.Mission ? m.Mission->ID : std::string("?");
                }));
        engine::SceneManager::LoadScene("Startup");
    }
    ~Campaign() {
        game::MissionController::OnInitializeMission.RemoveTarget(this);
        engine::Device::Use(nullptr);
        std::error_code ec;
        if (!data.empty()) std::filesystem::remove_all(data, ec);
    }

    // Plays until `mission` has started; false when it does not within 20 simulated minutes.
    bool PlayTo(const std::string& mission) {
        for (int i = 0; i < 60 * 60 * 20 && missionStarted != mission; ++i) runtime->Step();
        return missionStarted == mission;
    }

    static Campaign& Get() {
        static Campaign campaign;
        return campaign;
    }
};

void Report(benchmark::State& state, int64_t frames) {
    state.SetItemsProcessed(frames);
    state.counters["game_x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) * Campaign::Get().runtime->FrameDelta(), benchmark::Counter::kIsRate);
}

void BM_AutoplayedMissionFrame(benchmark::State& state) {
    Campaign& c = Campaign::Get();
    if (!c.PlayTo("Mission_001")) {
        state.SkipWithError("the autoplayer did not reach Mission_001");
        return;
    }
    Report(state, StepCountingAllocations(state, *c.runtime));
}
BENCHMARK(BM_AutoplayedMissionFrame)->Iterations(MissionFrames)->Unit(benchmark::kMicrosecond);

void BM_AutoplayedSteadyFrame(benchmark::State& state) {
    Campaign& c = Campaign::Get();
    if (!c.PlayTo("Mission_002")) {
        state.SkipWithError("the autoplayer did not reach Mission_002");
        return;
    }
    c.runtime->StepFrames(300);  // the mission's opening: spawns, first targets, buffers grown
    Report(state, StepCountingAllocations(state, *c.runtime));
}
BENCHMARK(BM_AutoplayedSteadyFrame)->Iterations(SteadyFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
