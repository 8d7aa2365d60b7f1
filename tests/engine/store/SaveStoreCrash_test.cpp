// A writer killed at random moments must always leave a save that parses to one of the
// versions it wrote, and whatever it left behind must not confuse the next reader.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/store/AtomicFile.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

struct Versioned {
    int Version = -1;
    std::string Payload;

    template <class A>
    void Serialize(A& a) {
        a("Version", Version);
        a("Payload", Payload);
    }
};

// Several kilobytes that differ from one version to the next.
std::string PayloadFor(int version) {
    std::mt19937 gen(static_cast<unsigned>(version));
    std::string text(6000, ' ');
    for (char& c : text) c = static_cast<char>('a' + gen() % 26);
    return text;
}

Versioned Make(int version) { return {version, PayloadFor(version)}; }

[[noreturn]] void WriteForever(const std::filesystem::path& folder, int firstVersion) {
    engine::SaveStore store(folder);
    for (int v = firstVersion;; ++v) {
        if (!store.Save("crash", Make(v))) ::_exit(3);
    }
}

TEST(SaveStoreCrash, KilledWriterAlwaysLeavesAWrittenVersion) {
    store_test::ScratchFolder folder;
    ASSERT_TRUE(engine::SaveStore(folder.Path()).Save("crash", Make(0)));

    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 25'000);
    int lastSeen = 0;
    constexpr int Kills = 60;
    for (int i = 0; i < Kills; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(folder.Path(), lastSeen + 1);

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, status " << status;

        engine::SaveStore reader(folder.Path());  // also clears the dead writer's temporaries
        const auto loaded = reader.Load<Versioned>("crash");
        ASSERT_TRUE(loaded.Loaded()) << "after kill " << i << ": " << loaded.message;
        ASSERT_GE(loaded.value->Version, lastSeen);
        ASSERT_EQ(loaded.value->Payload, PayloadFor(loaded.value->Version)) << "version " << loaded.value->Version;
        lastSeen = loaded.value->Version;

        for (const std::string& name : store_test::Names(folder / "saves")) {
            ASSERT_EQ(name, "crash.json") << "left behind after kill " << i;
        }
    }
    // The writer did make progress between kills, so kills landed among real writes.
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
