// Frames of a battlefield of N pickup trucks firing at a helicopter that circles over them:
// cost per frame and heap allocations per steady frame (goal: none, cost linear in N).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "bench/engine/AllocationCounter.h"
#include "bench/game/TruckGrid.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/Quaternion.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/combat/helicopter/Helicopter.h"

namespace {

// Circles the middle of the battlefield at a fixed height.
class Circler final : public engine::Behaviour {
public:
    float radius = 30.0f;
    engine::Vector3 centre{0.0f};

protected:
    void Update() override {
        const float a = engine::Time::time() * 0.5f;
        transform()->SetPosition(centre + engine::Vector3(std::cos(a) * radius, 20.0f, std::sin(a) * radius));
    }
};

std::filesystem::path AssetsRoot() {
    if (const char* src = std::getenv("HELI_SOURCE_DIR"); src && *src) return std::filesystem::path(src) / "assets";
    return std::filesystem::path(HELI_SOURCE_ROOT) / "assets";
}

void BM_EnemyFrames(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    engine::AssetDatabase::SetRoot(AssetsRoot());
    game::EnemyRegistry::Clear();
    const engine::PrefabRef truck = engine::AssetDatabase::LoadPrefabRef("prefabs/battle/enemies/Pickup.json");
    if (!truck) {
        state.SkipWithError("prefabs/battle/enemies/Pickup.json did not load");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    PlaceTruckGrid(truck, count, 6.0f, 1.0e9f);
    engine::GameObject* heli = engine::GameObject::Create("Helicopter");
    heli->AddComponent<Circler>();
    rt.StepFrames(1);
    auto* helicopter = heli->AddComponent<game::Helicopter>();
    helicopter->SetEnemyTargetPoint(heli->transform());
    game::Helicopter::OnLoadHelicopter.Invoke(*helicopter);
    rt.StepFrames(1200);  // twenty seconds, more than one orbit (12.6 s): every pool has grown to its peak
    const int64_t frames = StepCountingAllocations(state, rt);
    state.counters["enemies"] = static_cast<double>(game::EnemyRegistry::EnemyCount());
    state.counters["ns_per_enemy"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    game::EnemyRegistry::Clear();
}
BENCHMARK(BM_EnemyFrames)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
