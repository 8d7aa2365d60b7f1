/*
 * Tests a small typed key-value store kept in prefs.json inside a given folder. Changes reach the
 * disk at once, so the tests keep opening a second store over the same folder to see what was
 * really written. A value remembers its type, and asking for it as another type gives the caller's
 * fallback. A file that does not have the expected shape is moved aside under a stamped name, made
 * predictable by the fixed clock, and the store starts empty. The static front end forwards to
 * whichever store it was last given.
 */
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::PlayerPrefs;
using engine::PreferenceStore;
using store_test::Names;
using store_test::ReadText;
using store_test::ScratchFolder;
using store_test::WriteText;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::Set(&clock); }
    // The global clock pointer must not outlive the clock member.
    void TearDown() override { engine::WallClock::Set(nullptr); }

    engine::FakeWallClock clock{engine::DateTime(2026, 12, 27, 15, 3, 22, engine::DateTimeKind::Utc)};
    ScratchFolder folder;
};

TEST_F(PreferenceStoreTest, EachTypeReadsBackOnlyAsItself) {
    PreferenceStore prefs(folder.Path());
    prefs.SetInt("level", -42);
    prefs.SetFloat("volume", 0.35f);
    // Text outside ASCII has to survive the trip through the file unchanged.
    prefs.SetString("name", "Ястреб");

    // Each row holds the answers of all three getters for one key. 7, 9.5 and def are the
    // fallbacks, so they mark the types the key does not have.
    struct Row {
        const char* key;
        bool has;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Row rows[] = {
        {"level", true, -42, 9.5f, "def"},
        {"volume", true, 7, 0.35f, "def"},
        {"name", true, 7, 9.5f, "Ястреб"},
        {"missing", false, 7, 9.5f, "def"},
    };
    // A fresh store over the same folder sees exactly what was set: nothing waits for Save().
    PreferenceStore reopened(folder.Path());
    // The first store is still open here, so the second one cannot depend on anything written when
    // the first is destroyed.
    for (const PreferenceStore* store : {&prefs, &reopened}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.key);
            EXPECT_EQ(store->HasKey(row.key), row.has);
            EXPECT_EQ(store->GetInt(row.key, 7), row.asInt);
            EXPECT_EQ(store->GetFloat(row.key, 9.5f), row.asFloat);
            EXPECT_EQ(store->GetString(row.key, "def"), row.asString);
        }
    }
}

TEST_F(PreferenceStoreTest, ChangingTypeAndDeletingAreDurable) {
    PreferenceStore prefs(folder.Path());
    prefs.SetInt("k", 1);
    prefs.SetString("k", "now a string");
    prefs.SetInt("gone", 5);
    prefs.SetInt("also gone", 6);
    prefs.DeleteKey("gone");
    // Deleting an unknown key is allowed and changes nothing.
    prefs.DeleteKey("never there");
    {
        PreferenceStore reopened(folder.Path());
        // The string replaced the integer under the same key, so the integer getter falls back to
        // -1 and not to the old 1.
        EXPECT_EQ(reopened.GetInt("k", -1), -1);
        EXPECT_EQ(reopened.GetString("k"), "now a string");
        EXPECT_FALSE(reopened.HasKey("gone"));
        EXPECT_TRUE(reopened.HasKey("also gone"));
    }
    prefs.DeleteAll();
    EXPECT_FALSE(PreferenceStore(folder.Path()).HasKey("also gone"));
    // DeleteAll leaves the file itself in place, and the many writes before it leave no temporary
    // files.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, ExtremeFloatsRoundTrip) {
    // JSON has no number form for infinity or NaN, so these values need a representation of their
    // own in the file.
    const float values[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(), -0.0f, 0.1f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    {
        PreferenceStore prefs(folder.Path());
        for (std::size_t i = 0; i < std::size(values); ++i) prefs.SetFloat("f" + std::to_string(i), values[i]);
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetInt("intMin", std::numeric_limits<int>::min());
    }
    PreferenceStore reopened(folder.Path());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The fallback of 123 is not among the values, so a lost entry cannot pass for a correct
        // one.
        const float got = reopened.GetFloat("f" + std::to_string(i), 123.0f);
        EXPECT_EQ(got, values[i]) << i;
        // Needed for -0.0, which compares equal to 0.0 and would hide a lost sign.
        EXPECT_EQ(std::signbit(got), std::signbit(values[i])) << i;
    }
    // NaN is unequal even to itself, so it cannot go through the comparison in the loop.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 1.0f)));
    EXPECT_EQ(reopened.GetInt("intMin"), std::numeric_limits<int>::min());
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Apart from the first, these are all valid JSON of the wrong shape: a value without its type,
    // an integer above the 32-bit maximum of 2147483647, a type that is not supported, and an
    // array in place of the top object.
    const char* bad[] = {"not json", R"({"k": 5})", R"({"k": {"int": 5000000000}})", R"({"k": {"bool": true}})",
                         R"([1])"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Each text gets its own folder. In a shared one the fixed clock would give the same
        // stamped name again, and the later files would get a counter.
        ScratchFolder own;
        WriteText(own / "prefs.json", text);
        engine::LogCapture log;
        PreferenceStore prefs(own.Path());
        EXPECT_FALSE(prefs.HasKey("k"));
        EXPECT_TRUE(prefs.Writable());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (own / "prefs.json").string()));
        // Only the moved file is present, so opening a store and asking for a key does not yet
        // create a new prefs.json.
        EXPECT_EQ(Names(own.Path()), std::vector<std::string>{"prefs.json.corrupt-20261227T150322Z"});

        prefs.SetInt("fresh", 1);  // writes a new file; the old one stays as it was
        EXPECT_EQ(ReadText(own / "prefs.json.corrupt-20261227T150322Z"), text);
        EXPECT_EQ(PreferenceStore(own.Path()).GetInt("fresh"), 1);
    }
}

TEST_F(PreferenceStoreTest, PlayerPrefsUsesTheStoreItIsGiven) {
    PreferenceStore a(folder / "a");
    PreferenceStore b(folder / "b");
    PlayerPrefs::Use(&a);
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::Use(&b);
    // Switching stores carries nothing over from the previous one.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetString("who", "b");
    // Detached before a and b go out of scope, because the front end would otherwise keep a
    // pointer to a destroyed store.
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(a.GetInt("coins"), 10);
    EXPECT_EQ(b.GetString("who"), "b");
    EXPECT_FALSE(a.HasKey("who"));
}

}  // namespace
