// Checking scene files full of problems: N objects with an unknown component each (N problems),
// and one object with N components of one type. Both should grow linearly with N.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"

namespace bench {

using namespace engine;

// Builds two JSON scene documents in memory and times SceneLoader::CheckScene on each; no file is
// read and no scene is loaded. Marker gives one document a registered type with a matching field,
// while the other document names a type the loader does not know. Each document is built once
// before its timed loop, and its size goes to the library, which fits a growth curve through the
// runs for 2000 and 8000.
class Marker : public Behaviour {
public:
    int value = 0;
    void Fields(FieldVisitor& v) override { v("_value", value); }
};
ENGINE_COMPONENT(Marker);

Json ManyProblems(int n) {
    Json objects = Json::array();
    for (int i = 0; i < n; ++i)
        objects.push_back({{"name", "O" + std::to_string(i)}, {"components", Json::array({{{"type", "NoSuchType"}}})}});
    return Json{{"objects", objects}};
}

// The key "_value" must stay the one Marker::Fields visits, or the check would meet a different
// case. For n = 3 the single object holds three Markers with the values 0, 1 and 2.
Json ManyComponents(int n) {
    Json comps = Json::array();
    for (int i = 0; i < n; ++i) comps.push_back({{"type", "Marker"}, {"fields", {{"_value", i}}}});
    return Json{{"objects", Json::array({{{"name", "Crowded"}, {"components", comps}}})}};
}

void BM_CheckSceneWithProblems(benchmark::State& state) {
    Log::SetStderr(false);
    Runtime rt;
    const Json doc = ManyProblems(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The list starts empty in each iteration, so AppendUnique faces the same work every time
        // and its cost is part of the measure.
        std::vector<AssetError> all;
        AppendUnique(all, SceneLoader::CheckScene(doc, "scenes/Big.json"));
        benchmark::DoNotOptimize(all.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckSceneWithProblems)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CheckObjectWithManyComponents(benchmark::State& state) {
    Log::SetStderr(false);
    Runtime rt;
    const Json doc = ManyComponents(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto errors = SceneLoader::CheckScene(doc, "scenes/Crowded.json");
        benchmark::DoNotOptimize(errors.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckObjectWithManyComponents)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace bench

BENCHMARK_MAIN();
