// One frame with 1,000 running tweens: plain values through a getter and setter, transform
// moves, and the same moves grouped ten to a sequence. Also counts heap allocations per
// steady-state frame (expected: none).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/Tweens.h"

namespace {

// Starts a runtime, fills it with endlessly yo-yoing tweens of one kind, lets it settle and hands
// it to the counting step loop. Three thin benchmark functions pick the kind, and Run does
// everything else from the benchmark's range argument. Setup stays outside the measured frames, so
// creating objects and tweens is not part of the result.
enum class Kind { Values, Transforms, Sequences };

void Run(benchmark::State& state, Kind kind) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    engine::TweenSettings::SetTweensCapacity(1250, 1450);
    const int count = static_cast<int>(state.range(0));
    // Sized once and never grown, because each tween's lambdas keep a raw pointer to their
    // element; a reallocation would leave them dangling.
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    engine::Sequence seq;
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case Kind::Values: {
                float* v = &values[static_cast<size_t>(i)];
                // Durations differ by a millisecond each, from 1.0 s to 1.999 s for 1000 tweens,
                // which spreads the loop turns over many frames.
                engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            }
            case Kind::Transforms: {
                auto* t = engine::GameObject::Create("T")->transform();
                engine::DOMove(t, {1.0f, 2.0f, 3.0f}, 1.0f + 0.001f * i)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            }
            case Kind::Sequences: {
                if (i % 10 == 0) {
                    // The previous group is complete only when the next begins, so its looping is
                    // set here. At i = 0 there is none yet.
                    if (seq.Assigned()) seq.SetLoops(-1, engine::LoopType::Yoyo);
                    seq = engine::Sequences::Create();
                }
                auto* t = engine::GameObject::Create("T")->transform();
                seq.Append(engine::DOLocalMoveY(t, 3.0f, 0.1f));
                break;
            }
        }
    }
    // The last group has no successor to finish it inside the loop.
    if (seq.Assigned()) seq.SetLoops(-1, engine::LoopType::Yoyo);
    rt.StepFrames(3);
    const int64_t frames = StepCountingAllocations(state, rt);
    // Rate plus invert yields elapsed time divided by count × frames: 1000 tweens over 500 frames
    // divide it by 500,000.
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Frame1kValueTweens(benchmark::State& state) { Run(state, Kind::Values); }
void BM_Frame1kTransformTweens(benchmark::State& state) { Run(state, Kind::Transforms); }
void BM_Frame1kTweensIn100Sequences(benchmark::State& state) { Run(state, Kind::Sequences); }
BENCHMARK(BM_Frame1kValueTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1kTransformTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1kTweensIn100Sequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
