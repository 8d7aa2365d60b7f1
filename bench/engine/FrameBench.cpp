// One frame of 10,000 behaviours, each with an Update and one routine that waits a frame.
// Also counts heap allocations per steady-state frame (expected: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // counting replacement of global new/delete

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    int ticks = 0;

protected:
    void Start() override { StartRoutine(Tick()); }
    void Update() override { angle += 1.0f; }

private:
    engine::Routine Tick() {
        while (true) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

void BM_Frame10kBehaviours(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
    rt.StepFrames(3);  // starts, routines started, buffers grown
    long before = g_allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        rt.Step();
        ++frames;
    }
    const long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame10kBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
