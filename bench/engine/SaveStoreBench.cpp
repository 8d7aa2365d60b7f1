// One whole save of a ~50 KB record, fsyncs included. The median is the figure to watch;
// run it on the disk the game will use (HELI_BENCH_DIR, default: the temp folder).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/store/SaveStore.h"

namespace {

// Fills a record with fixed content and times SaveStore::Save as it writes that record again and
// again under one name. The store reaches the data through the Serialize templates: BenchSave
// hands over its members, and the elements of its mission list have a Serialize of their own. One
// untimed save comes first, and the folder is removed after the loop.
ENGINE_ENUM(BenchKind, int, Scout, Gunship, Transport);

struct MissionResult {
    int Id = 0;
    bool Completed = false;
    float BestTime = 0.0f;
    int Stars = 0;
    std::string Name;

    template <class A>
    void Serialize(A& a) {
        a("Id", Id);
        a("Completed", Completed);
        a("BestTime", BestTime);
        a("Stars", Stars);
        a("Name", Name);
    }
};

struct BenchSave {
    int Coins = 0;
    std::vector<MissionResult> Missions;
    std::map<BenchKind, int> Levels;
    std::map<std::string, int> Counters;

    template <class A>
    void Serialize(A& a) {
        a("Coins", Coins);
        a("Missions", Missions);
        a("Levels", Levels);
        a("Counters", Counters);
    }
};

BenchSave MakeRecord() {
    BenchSave save;
    save.Coins = 123456;
    for (int i = 0; i < 300; ++i) {
        // The braces fill MissionResult in the order its members are declared, so moving a member
        // there changes what is stored here. For i = 5 the entry is completed (5 % 3 is 2), with a
        // best time of 14.35 and 1 star.
        save.Missions.push_back({i, i % 3 != 0, 12.5f + static_cast<float>(i) * 0.37f, i % 4,
                                 "Mission " + std::to_string(i) + " over the northern ridge"});
    }
    save.Levels = {{BenchKind::Scout, 3}, {BenchKind::Gunship, 7}, {BenchKind::Transport, 1}};
    for (int i = 0; i < 150; ++i) save.Counters["counter_" + std::to_string(i)] = i * 17;
    return save;
}

void SaveWholeRecord(benchmark::State& state) {
    const char* dir = std::getenv("HELI_BENCH_DIR");
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) /
                                         ("heli-save-bench-" + std::to_string(::getpid()));
    engine::SaveStore store(folder);
    const BenchSave record = MakeRecord();
    // This save has to succeed before the loop: file_size below throws if the file does not exist,
    // and the timed saves then all write over an existing record.
    if (!store.Save("bench", record)) {
        state.SkipWithError("cannot write the save folder");
        return;
    }
    const auto bytes = std::filesystem::file_size(store.PathFor("bench"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Save("bench", record));
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// Real time is used because waiting for the disk costs almost no CPU time. The 15 repetitions give
// the median its samples, and only the aggregates are printed.
BENCHMARK(SaveWholeRecord)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
