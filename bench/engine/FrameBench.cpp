// One frame of 10,000 behaviours (and of 1,000, which fit in the caches), each with an Update
// and one routine that waits a frame; and the same without routines. Also counts heap
// allocations per steady-state frame (expected: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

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

void ReportPerBehaviour(benchmark::State& state, int count, int64_t frames) {
    state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Frame10kBehaviours(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
    rt.StepFrames(3);  // starts, routines started, buffers grown
    const int64_t frames = StepCountingAllocations(state, rt);
    ReportPerBehaviour(state, count, frames);
}
BENCHMARK(BM_Frame10kBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame without the routines: what the Update pass alone costs.
class Turner : public engine::Behaviour {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

void BM_Frame10kUpdatesOnly(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("T")->AddComponent<Turner>();
    rt.StepFrames(3);
    const int64_t frames = StepCountingAllocations(state, rt);
    ReportPerBehaviour(state, count, frames);
}
BENCHMARK(BM_Frame10kUpdatesOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
