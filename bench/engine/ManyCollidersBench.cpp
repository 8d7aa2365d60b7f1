// One object with many colliders (the same box over and over, the worst case for a
// broadphase): the cost of bringing them into the world, and of a frame after the object moved.
// Both should grow linearly with the count (see the complexity lines of the report).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

struct Pile {
    explicit Pile(int colliders) {
        Log::SetStderr(false);
        runtime = std::make_unique<Runtime>(RuntimeOptions{1.0 / 50.0, 7});
        object = GameObject::Create("Pile");
        for (int i = 0; i < colliders; ++i) object->AddComponent<BoxCollider>();
    }
    std::unique_ptr<Runtime> runtime;
    GameObject* object = nullptr;
};

// The first sync after the colliders were added.
void BM_AddManyColliders(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto pile = std::make_unique<Pile>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        PhysicsWorld::Current().SyncTransforms();
        state.PauseTiming();
        pile.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddManyColliders)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

// A frame after code moved the object.
void BM_MoveManyColliders(benchmark::State& state) {
    Pile pile(static_cast<int>(state.range(0)));
    pile.runtime->Step();
    float x = 0;
    for (auto _ : state) {
        pile.object->transform()->SetPosition({x += 0.01f, 0, 0});
        pile.runtime->Step();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MoveManyColliders)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
