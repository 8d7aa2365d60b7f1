// Loading a scene file of 2,000 objects with 5 components each (written here, into a temporary
// assets folder): parsing, the check that runs before anything is unloaded, and the full load
// (check, build, references, hooks).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneFiles.h"

namespace bench {

using namespace engine;

// Generates one scene text, writes it to a temporary assets folder and times three stages on it:
// parsing, checking and loading. The component types below cover different kinds of field:
// numbers, vectors, text, references, a list and a color. Files() prepares the folder on its first
// call, so each benchmark calls it before anything else. Parsing works on the text in memory,
// while the check and the load find the file by the scene name "Bench".
class Mover : public Behaviour {
public:
    float speed = 1;
    Vector3 direction{0, 0, 1};
    void Fields(FieldVisitor& v) override { v("_speed", speed); v("_direction", direction); }
};
ENGINE_COMPONENT(Mover);

class Stats : public Behaviour {
public:
    // The generated scene sets _hp and _title but leaves _armour out, so a field missing from the
    // data is part of the load.
    int hp = 100, armour = 0;
    std::string title;
    void Fields(FieldVisitor& v) override { v("_hp", hp); v("_armour", armour); v("_title", title); }
};
ENGINE_COMPONENT(Stats);

// Both references come from text in the scene: for object 0, _target is "#o7" and _stats is
// "#o7/Stats", the Stats component on that same object.
class Follower : public Behaviour {
public:
    Ref<Transform> target;
    Ref<Stats> stats;
    void Fields(FieldVisitor& v) override { v("_target", target); v("_stats", stats); }
};
ENGINE_COMPONENT(Follower);

class Path : public Behaviour {
public:
    std::vector<Vector3> points;
    bool loop = false;
    void Fields(FieldVisitor& v) override { v("_points", points); v("_loop", loop); }
};
ENGINE_COMPONENT(Path);

class Tint : public Behaviour {
public:
    Color color;
    float fade = 0;
    // Not visited by Fields, so it is no scene data; Awake raises it, which gives the creation
    // hook some work to do.
    int awakened = 0;
    void Fields(FieldVisitor& v) override { v("_color", color); v("_fade", fade); }

protected:
    void Awake() override { ++awakened; }
};
ENGINE_COMPONENT(Tint);

constexpr int kObjects = 2000;
// kChildren + 1 must divide kObjects evenly. With 8 children, 2000 / 9 gives 222 roots and 1998
// objects, and references to o1998 and o1999 would name objects that are not in the file.
constexpr int kChildren = 9;  // 200 roots with 9 children each

std::string SceneText() {
    Json objects = Json::array();
    for (int r = 0; r < kObjects / (kChildren + 1); ++r) {
        const auto object = [](int n) {
            const std::string id = "o" + std::to_string(n);
            // Object 5 refers to #o12, which comes later in the file; object 1995 wraps round to
            // #o2, which came long before it. References can therefore be resolved only once the
            // objects they name exist.
            const std::string next = "#o" + std::to_string((n + 7) % kObjects);  // forward and backward
            return Json{{"name", "Object " + std::to_string(n)},
                        {"id", id},
                        {"transform", {{"position", {n, 0, -n}}, {"rotation", {0, n % 360, 0}}}},
                        {"components",
                         {{{"type", "Mover"}, {"fields", {{"_speed", 1.5 + n}, {"_direction", {1, 0, 0}}}}},
                          {{"type", "Stats"}, {"fields", {{"_hp", n}, {"_title", "unit"}}}},
                          {{"type", "Follower"}, {"fields", {{"_target", next}, {"_stats", next + "/Stats"}}}},
                          {{"type", "Path"}, {"fields", {{"_points", {{0, 0, 0}, {1, 2, 3}}}, {"_loop", true}}}},
                          {{"type", "Tint"}, {"fields", {{"_color", "#FF8000FF"}, {"_fade", 0.5}}}}}}};
        };
        // Each root takes a block of ten numbers: for r = 3 the root is o30 and its children are
        // o31 to o39. The blocks do not overlap, so every id is unique.
        const int base = r * (kChildren + 1);
        Json root = object(base);
        root["children"] = Json::array();
        for (int c = 1; c <= kChildren; ++c) root["children"].push_back(object(base + c));
        objects.push_back(std::move(root));
    }
    return Json{{"objects", objects}}.dump();
}

struct Fixture {
    std::filesystem::path root;
    std::string text;
    Fixture() {
        Log::SetStderr(false);
        root = std::filesystem::temp_directory_path() / ("heli_scene_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        text = SceneText();
        // The directories must exist by now, since a stream does not create them. The stream is a
        // temporary that closes at the end of this statement, so the file is complete before a
        // benchmark reads it.
        std::ofstream(root / "scenes" / "Bench.json") << text;
        AssetDatabase::SetRoot(root);
        SceneFiles::Install();
    }
    ~Fixture() { std::filesystem::remove_all(root); }
};

// The fixture is built on the first call and shared by the benchmarks; its destructor removes the
// folder when the program exits.
Fixture& Files() {
    static Fixture f;
    return f;
}

void BM_ParseScene(benchmark::State& state) {
    const std::string& text = Files().text;
    for (auto _ : state) {
        std::vector<AssetError> errors;
        auto doc = ParseJson(text, "scenes/Bench.json", errors);
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseScene)->Unit(benchmark::kMillisecond);

// Read and check, as a load does before it unloads the current scene.
void BM_CheckScene(benchmark::State& state) {
    // Called for its effect alone: a filter may run this benchmark by itself, and the file and the
    // asset root must still be in place.
    Files();
    Runtime rt;
    for (auto _ : state) {
        // Drops what the previous iteration left in the database, so that reading the file stays
        // part of the measure.
        AssetDatabase::Clear();
        auto problems = SceneFiles::Check("Bench");
        // Only the first problem is reported, and the loop ends after this iteration.
        if (!problems.empty()) state.SkipWithError(problems.front().ToString().c_str());
    }
}
BENCHMARK(BM_CheckScene)->Unit(benchmark::kMillisecond);

// Read, check, unload the previous copy, build, resolve and run the creation and enable hooks.
void BM_LoadScene(benchmark::State& state) {
    Files();
    Runtime rt;
    size_t objects = 0;
    for (auto _ : state) {
        AssetDatabase::Clear();
        if (!SceneManager::LoadScene("Bench")) state.SkipWithError("the scene did not load");
        // Counted before the step below, so the number shows the scene as the load left it. The
        // value of the last iteration is the one reported.
        objects = rt.ObjectCount();
        // Starts run outside the measure, so the next load unloads a settled scene.
        state.PauseTiming();
        rt.Step();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["components"] = static_cast<double>(rt.BehaviourCount());
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace bench

BENCHMARK_MAIN();
