// One frame of 10,000 behaviours, each with an Update and one routine that waits a frame.
// Also counts heap allocations per steady-state frame (expected: none).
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

void BM_Frame10kBehaviours(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
    rt.StepFrames(3);  // starts, routines started, buffers grown
    const int64_t frames = StepCountingAllocations(state, rt);
    state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame10kBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
