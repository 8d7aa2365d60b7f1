// Damaged save and preference files: each one is unreadable, moved aside as it was, logged, and
// the store starts fresh; nothing hangs, overflows or silently drops part of the file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoredJson.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/ParamNames.h"

namespace {

using store_test::Names;
using store_test::ReadText;
using store_test::ScratchFolder;
using store_test::WriteText;
namespace fs = std::filesystem;

// A minimal record. Its default of 0 differs from the 1, 7 and 900 in the damaged texts.
struct Wallet {
    int Coins = 0;
    template <class A>
    void Serialize(A& a) {
        a("Coins", Coins);
    }
};

// Depth 2 gives [[]], so the depth is the number of arrays open at the innermost point.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// A file far above any real record, yet valid JSON.
std::string Huge() { return R"({"Coins": 7, "Pad": ")" + std::string(static_cast<size_t>(engine::AtomicFile::MaxReadBytes), 'x') + "\"}"; }

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Marks the case whose content must not be read by the test: opening a pipe that has no writer
    // blocks.
    bool fifo = false;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// NestedOneLevelTooDeep puts the permitted number of arrays inside an object, and the object adds
// the one level too many. In the cases with a NUL or a trailing value the text starts with a
// complete JSON value, so a parser that stopped there would accept the file and silently lose the
// 900 behind it.
const Damage kDamages[] = {
    {"NestedFarTooDeep", [](const fs::path& p) { WriteText(p, Nested(150000)); }},
    {"NestedOneLevelTooDeep", [](const fs::path& p) { WriteText(p, "{\"Coins\": " + Nested(engine::MaxJsonNesting) + "}"); }},
    {"NulBeforeARealRecord", [](const fs::path& p) { WriteText(p, std::string("{}\0{\"Coins\": 900}", 18)); }},
    {"TrailingValue", [](const fs::path& p) { WriteText(p, R"({"Coins": 1} {"Coins": 900})"); }},
    {"TrailingGarbage", [](const fs::path& p) { WriteText(p, "{\"Coins\": 1}\n  x"); }},
    {"LargerThanTheLimit", [](const fs::path& p) { WriteText(p, Huge()); }},
    {"Fifo", [](const fs::path& p) { fs::create_directories(p.parent_path()); ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override { engine::WallClock::Set(&clock); }
    // Clears the global pointer while the clock member still exists.
    void TearDown() override { engine::WallClock::Set(nullptr); }

    // The damaged file went aside unchanged under the corrupt name, and the name is free again.
    void ExpectMovedAside(const fs::path& original, const std::string& before, const fs::path& moved) {
        // symlink_status does not follow links, so even a dangling link left under the old name
        // would count as still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(original)));
        // The name has no counter, because each test has its own folder and nothing holds the
        // stamped name yet.
        EXPECT_EQ(moved.filename().string(), original.filename().string() + ".corrupt-20261227T150322Z");
        // A pipe is recognised by its type alone, since reading it back would hang the test.
        if (GetParam().fifo) EXPECT_TRUE(fs::is_fifo(moved));
        else EXPECT_EQ(ReadText(moved), before);
    }

    engine::FakeWallClock clock{engine::DateTime(2026, 12, 27, 15, 3, 22, engine::DateTimeKind::Utc)};
    ScratchFolder folder;
};

TEST_P(DamagedFile, SaveIsMovedAsideAndTheRecordStartsFresh) {
    const fs::path path = folder / "saves/w.json";
    GetParam().make(path);
    // Read before the store touches the file, because afterwards the path is gone and only the
    // moved copy can be compared.
    const std::string before = GetParam().fifo ? "" : ReadText(path);
    engine::LogCapture log;
    engine::SaveStore store(folder.Path());
    const auto loaded = store.Load<Wallet>("w");
    EXPECT_TRUE(loaded.Unreadable());
    // Fatal on failure, since movedTo is used below.
    ASSERT_TRUE(loaded.movedAside);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string()));
    ExpectMovedAside(path, before, loaded.movedTo);
    // The second load reports absent instead of unreadable: the damage is reported once, and then
    // the record is simply new.
    EXPECT_TRUE(store.Load<Wallet>("w").Absent());
    EXPECT_TRUE(store.Save("w", Wallet{5}));
}

TEST_P(DamagedFile, PreferencesAreMovedAsideAndStartEmpty) {
    const fs::path path = folder / "prefs.json";
    GetParam().make(path);
    const std::string before = GetParam().fifo ? "" : ReadText(path);
    // Capturing starts before the store is built, so an error logged during construction is caught
    // as well.
    engine::LogCapture log;
    engine::PreferenceStore prefs(folder.Path());
    EXPECT_FALSE(prefs.HasKey("Coins"));
    // Moving the old file aside frees its name, so the store may write again without overwriting
    // the damaged content.
    EXPECT_TRUE(prefs.Writable());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string()));
    ExpectMovedAside(path, before, folder / "prefs.json.corrupt-20261227T150322Z");
    prefs.SetInt("fresh", 1);
    // Read through a second store, so the value must have come from the new file and not from the
    // memory of the first store.
    EXPECT_EQ(engine::PreferenceStore(folder.Path()).GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedFile, ::testing::ValuesIn(kDamages),
                         heli::test::ByCaseName());

TEST(StoredJson, NestingUpToTheLimitAndWhitespaceAfterTheValueAreAccepted) {
    std::string problem;
    EXPECT_TRUE(engine::ParseStoredJson(Nested(engine::MaxJsonNesting), problem)) << problem;
    EXPECT_TRUE(engine::ParseStoredJson(" {\"a\": \"[[[{\"} \r\n\t", problem)) << problem;  // brackets in strings do not count
    // One array more than the accepted case above, which pins the limit to an exact depth.
    EXPECT_FALSE(engine::ParseStoredJson(Nested(engine::MaxJsonNesting + 1), problem));
    // The number is spelled out here, so a change of the nesting limit needs a change of this text
    // too.
    EXPECT_NE(problem.find("deeper than 256"), std::string::npos) << problem;
}

}  // namespace
