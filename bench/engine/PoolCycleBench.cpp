// One frame in which 1,000 pooled projectiles are released and acquired again, beside a number
// of inactive pooled objects (the argument) that should cost nothing. Counts heap allocations per
// steady-state frame (expected: none).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"

namespace {

class Projectile : public engine::Behaviour {
public:
    int flights = 0;
    float travelled = 0;

protected:
    void OnEnable() override { ++flights; }
    void Update() override { travelled += 1.0f; }
};

// Waits in the pool all the time: its hooks never run.
class Idle : public engine::Behaviour {
public:
    float value = 0;

protected:
    void Update() override { value += 1.0f; }
    void LateUpdate() override { value -= 1.0f; }
    void FixedUpdate() override { value += 0.5f; }
};

// Sends every projectile back to the pool and fires it again, once per frame.
class Launcher : public engine::Behaviour {
public:
    engine::Prefab projectile;
    int count = 0;

protected:
    void Start() override {
        _live.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) _live.emplace_back(Fire(i));
    }
    void Update() override {
        auto& pool = engine::ObjectPool::Current();
        for (int i = 0; i < count; ++i) {
            pool.Release(_live[static_cast<size_t>(i)].TryGet());
            _live[static_cast<size_t>(i)] = Fire(i);
        }
    }

private:
    engine::GameObject* Fire(int i) {
        const engine::Vector3 at{static_cast<float>(i % 100), 1.0f, static_cast<float>(i / 100)};
        return engine::ObjectPool::Current().Get(projectile, at, engine::QuaternionIdentity);
    }
    std::vector<engine::Ref<engine::GameObject>> _live;
};

engine::Prefab MakePrefab(const char* name, bool idle) {
    return engine::Prefab(name, [name, idle] {
        auto* go = engine::GameObject::Create(name);
        if (idle) go->AddComponent<Idle>();
        else go->AddComponent<Projectile>();
        return go;
    });
}

void BM_PoolCycle1000(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    auto& pool = engine::ObjectPool::Current();
    pool.Prewarm(MakePrefab("Idle", true), static_cast<int>(state.range(0)));
    const engine::Prefab projectile = MakePrefab("Projectile", false);
    pool.Prewarm(projectile, 1000);
    auto* launcher = engine::GameObject::Create("Launcher")->AddComponent<Launcher>();
    launcher->projectile = projectile;
    launcher->count = 1000;
    rt.StepFrames(5);  // starts run, buffers grow to their steady size
    StepCountingAllocations(state, rt);
    state.counters["objects"] = static_cast<double>(rt.ObjectCount());
}
BENCHMARK(BM_PoolCycle1000)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
