/*
 * Checks how SaveStore turns structs into JSON records on disk and back, and what happens to a
 * record that cannot be read. The structs in savetest name their members in a Serialize template,
 * and the defaults in their initializers are what a load falls back on. Many tests plant raw text
 * with WriteText, load it, and then look at the value, the status, the log and the names left in
 * the folder. The fixture pins the wall clock, because the name given to a damaged file contains
 * the time. A separate test at the end covers the ordering of OrderedMap.
 */
#include "engine/store/SaveStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/math/Types.h"
#include "engine/store/OrderedMap.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace savetest {

// Gunship jumps to 3 and Transport follows as 4, so a number read from a file can be told from a
// position in the list: 3 must give Gunship, which is second.
ENGINE_ENUM(Heli, int, Scout, Gunship = 3, Transport);

struct Upgrade {
    int Level = 0;
    float Damage = 1.0f;

    // The string is the member's name in the JSON file. Renaming it makes existing files fall back
    // to the default for that member, since unknown names are skipped.
    template <class A>
    void Serialize(A& a) {
        a("Level", Level);
        a("Damage", Damage);
    }
    friend bool operator==(const Upgrade&, const Upgrade&) = default;
};

struct Profile {
    bool Tutorial = false;
    int Coins = 0;
    // A default other than zero, so that a test can tell a kept default from a value that was
    // merely zeroed.
    int Lives = 3;
    std::int64_t Big = 0;
    std::uint8_t Byte = 0;
    float MaxFloat = 0.0f;
    float LowestFloat = 0.0f;
    float Tenth = 0.0f;
    double Precise = 0.0;
    std::string Name;
    Heli Current = Heli::Scout;
    std::vector<int> Missions;
    std::array<bool, 3> Medals{};
    std::optional<int> BestTime;
    std::optional<std::string> Nickname;
    std::map<Heli, Upgrade> Upgrades;
    std::map<int, std::string> Slots;
    // Iteration order is unspecified here, yet the golden comparison is sensitive to order, so the
    // written record needs a fixed order for these keys.
    std::unordered_map<std::string, int> Counters;
    engine::OrderedMap<std::string, int> Rewards;
    engine::DateTime LastPlayed;
    engine::Vector3 Spawn{0.0f, 0.0f, 0.0f};
    engine::Vector2 Offset{0.0f, 0.0f};

    // The order of these calls is the member order in the written record, so moving a line breaks
    // the comparison with the golden file even though loading still works.
    template <class A>
    void Serialize(A& a) {
        a("Tutorial", Tutorial);
        a("Coins", Coins);
        a("Lives", Lives);
        a("Big", Big);
        a("Byte", Byte);
        a("MaxFloat", MaxFloat);
        a("LowestFloat", LowestFloat);
        a("Tenth", Tenth);
        a("Precise", Precise);
        a("Name", Name);
        a("Current", Current);
        a("Missions", Missions);
        a("Medals", Medals);
        a("BestTime", BestTime);
        a("Nickname", Nickname);
        a("Upgrades", Upgrades);
        a("Slots", Slots);
        a("Counters", Counters);
        a("Rewards", Rewards);
        a("LastPlayed", LastPlayed);
        a("Spawn", Spawn);
        a("Offset", Offset);
    }
    // A new field joins this comparison by itself, but it must also be added to Serialize, or a
    // value other than the default is lost in the round trip.
    friend bool operator==(const Profile&, const Profile&) = default;
};

// Both defaults differ from zero, so reading null back as the default shows up clearly.
struct Floats {
    float F = 2.5f;
    double D = -1.0;

    template <class A>
    void Serialize(A& a) {
        a("F", F);
        a("D", D);
    }
};

}  // namespace savetest

namespace {

using engine::LoadStatus;
using engine::SaveStore;
using savetest::Heli;
using savetest::Profile;
using store_test::Names;
using store_test::ReadText;
using store_test::ScratchFolder;
using store_test::WriteText;

// Points into the source tree, not the scratch folder. HELI_SOURCE_ROOT must be a string supplied
// by the build.
std::filesystem::path GoldenFile(const std::string& name) {
    return std::filesystem::path(HELI_SOURCE_ROOT) / "tests" / "engine" / "store" / "golden" / name;
}

// These values have to stay in step with golden/profile.json. Lives and Nickname are left alone,
// so the record also covers an untouched default and an empty optional.
Profile SampleProfile() {
    Profile p;
    p.Tutorial = true;
    p.Coins = 1250;
    // The magnitude is 2^53 + 1, so a trip through double would come back as -9007199254740992.
    p.Big = -9007199254740993;  // not representable as a double
    p.Byte = 255;
    p.MaxFloat = std::numeric_limits<float>::max();
    p.LowestFloat = std::numeric_limits<float>::lowest();
    p.Tenth = 0.1f;
    p.Precise = 0.30000000000000004;
    // Quotes, a newline and multi-byte UTF-8 must all survive JSON escaping.
    p.Name = "Pilot \"Ace\" \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n";
    p.Current = Heli::Gunship;
    p.Missions = {1, 2, 5};
    p.Medals = {true, false, true};
    p.BestTime = 93;
    // Listed out of order on purpose: std::map sorts by enum value, so Scout (0) comes before
    // Transport (4).
    p.Upgrades = {{Heli::Transport, {2, 1.5f}}, {Heli::Scout, {1, 0.75f}}};
    p.Slots = {{-1, "none"}, {0, "first"}, {12, "twelfth"}};
    p.Counters = {{"kills", 40}, {"deaths", 2}, {"assists", 7}};
    // Gold, Ammo, Fuel is not alphabetical, so a sorted record would fail the golden comparison.
    p.Rewards["Gold"] = 100;
    p.Rewards["Ammo"] = 30;
    p.Rewards["Fuel"] = 5;
    // A tick is 100 ns, so this adds 0.1234567 s, and the stored text must keep all seven decimals
    // to compare equal.
    p.LastPlayed = engine::DateTime(2026, 12, 27, 15, 3, 22, engine::DateTimeKind::Utc)
                       .Add(engine::TimeSpan::FromTicks(1234567));
    p.Spawn = {1.5f, -2.0f, 300.25f};
    p.Offset = {0.5f, 0.0f};
    return p;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::Set(&clock); }
    // Runs before the fixture's members are destroyed, so the global clock pointer does not
    // outlive the clock member.
    void TearDown() override { engine::WallClock::Set(nullptr); }

    // Mirrors the store's layout, saves/<key>.json under the root, so tests can plant and inspect
    // files without going through the store.
    std::filesystem::path SaveFile(const std::string& key) const { return folder / ("saves/" + key + ".json"); }

    // This instant is the source of the 20261227T150322Z suffix expected in the tests below.
    engine::FakeWallClock clock{engine::DateTime(2026, 12, 27, 15, 3, 22, engine::DateTimeKind::Utc)};
    // Must stay above store, which takes this path when it is constructed and is destroyed first.
    ScratchFolder folder;
    SaveStore store{folder.Path()};
};

TEST_F(SaveStoreTest, RecordMatchesTheGoldenFileBothWays) {
    const Profile sample = SampleProfile();
    ASSERT_TRUE(store.Save("profile", sample));

    // Both sides are parsed before comparing, so whitespace and indentation do not matter.
    const auto written = engine::OrderedJson::parse(ReadText(SaveFile("profile")));
    const auto golden = engine::OrderedJson::parse(ReadText(GoldenFile("profile.json")));
    // ordered_json compares objects in order, so this also checks member and map order.
    EXPECT_EQ(written, golden) << written.dump(2);

    // Loads the golden text rather than the file just saved, so a mistake shared by writer and
    // reader cannot cancel itself out.
    WriteText(SaveFile("from-golden"), ReadText(GoldenFile("profile.json")));
    const auto loaded = store.Load<Profile>("from-golden");
    ASSERT_TRUE(loaded.Loaded()) << loaded.message;
    EXPECT_TRUE(*loaded.value == sample);
    // The comparison above already covers these fields, but a failure here shows which value is
    // wrong.
    EXPECT_EQ(loaded.value->MaxFloat, std::numeric_limits<float>::max());
    EXPECT_EQ(loaded.value->LowestFloat, std::numeric_limits<float>::lowest());
    EXPECT_EQ(loaded.value->Slots.at(-1), "none");
    EXPECT_EQ(loaded.value->Upgrades.at(Heli::Transport).Damage, 1.5f);
}

TEST_F(SaveStoreTest, OlderFilesKeepDefaultsAndUnknownMembersAreIgnored) {
    WriteText(SaveFile("old"), R"({"Coins": 7, "RemovedLongAgo": {"x": [1, 2]}, "Upgrades": {"Scout": {"Level": 4}}})");
    engine::LogCapture log;
    const auto loaded = store.Load<Profile>("old");
    ASSERT_TRUE(loaded.Loaded()) << loaded.message;
    EXPECT_EQ(loaded.value->Coins, 7);
    EXPECT_EQ(loaded.value->Lives, 3);  // added after the file was written
    EXPECT_EQ(loaded.value->Current, Heli::Scout);
    EXPECT_EQ(loaded.value->Upgrades.at(Heli::Scout).Level, 4);
    // The file's Scout entry holds only Level, so defaults must also apply inside nested structs.
    EXPECT_EQ(loaded.value->Upgrades.at(Heli::Scout).Damage, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A value of another JSON type is accepted when nothing is lost: 5.0 fits an int, while 1.5 is
// refused in the test for unreadable content.
TEST_F(SaveStoreTest, LenientReadsThatStillFit) {
    struct Row {
        const char* json;
        void (*check)(const Profile&);
    };
    // A short Medals list leaves the remaining places false and a fourth entry is dropped. Map
    // keys arrive as text, so "+5" becomes 5, "-0" becomes 0, and "3" selects Gunship by its
    // number.
    const Row rows[] = {
        {R"({"Current": 3})", [](const Profile& p) { EXPECT_EQ(p.Current, Heli::Gunship); }},
        {R"({"Coins": 5.0})", [](const Profile& p) { EXPECT_EQ(p.Coins, 5); }},
        {R"({"Tenth": 2})", [](const Profile& p) { EXPECT_EQ(p.Tenth, 2.0f); }},
        {R"({"BestTime": null, "Nickname": "Hawk"})",
         [](const Profile& p) {
             // Null is accepted for an optional and leaves it empty, whereas null for the plain
             // string Name makes the record unreadable.
             EXPECT_FALSE(p.BestTime.has_value());
             EXPECT_EQ(p.Nickname, "Hawk");
         }},
        {R"({"Medals": [false, true, true, true]})",
         [](const Profile& p) { EXPECT_EQ(p.Medals, (std::array<bool, 3>{false, true, true})); }},
        {R"({"Medals": [true]})", [](const Profile& p) { EXPECT_EQ(p.Medals, (std::array<bool, 3>{true, false, false})); }},
        {R"({"Spawn": {"y": 4}})", [](const Profile& p) { EXPECT_EQ(p.Spawn, engine::Vector3(0, 4, 0)); }},
        {R"({"Slots": {"+5": "x", "-0": "y"}})",
         [](const Profile& p) { EXPECT_EQ(p.Slots, (std::map<int, std::string>{{0, "y"}, {5, "x"}})); }},
        {R"({"Upgrades": {"3": {"Level": 9}}})",
         [](const Profile& p) { EXPECT_EQ(p.Upgrades.at(Heli::Gunship).Level, 9); }},
    };
    for (const Row& row : rows) {
        WriteText(SaveFile("lenient"), row.json);
        const auto loaded = store.Load<Profile>("lenient");
        ASSERT_TRUE(loaded.Loaded()) << row.json << ": " << loaded.message;
        row.check(*loaded.value);
    }
}

// JSON has no NaN or infinity, so such values do not round-trip: a NaN saved in F comes back as
// 2.5.
TEST_F(SaveStoreTest, NonFiniteNumbersAreWrittenAsNullAndReadAsDefaults) {
    const savetest::Floats nan{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    ASSERT_TRUE(store.Save("floats", nan));
    EXPECT_EQ(engine::OrderedJson::parse(ReadText(SaveFile("floats"))), engine::OrderedJson::parse(R"({"F":null,"D":null})"));
    const auto loaded = store.Load<savetest::Floats>("floats");
    ASSERT_TRUE(loaded.Loaded());
    EXPECT_EQ(loaded.value->F, 2.5f);
    EXPECT_EQ(loaded.value->D, -1.0);
}

// One bad member rejects the whole record instead of falling back to that member's default.
TEST_F(SaveStoreTest, ContentThatDoesNotFitIsMovedAsideAndReported) {
    struct Row {
        const char* json;
        const char* member;  // expected in the message
    };
    // Several rows are range checks: 3000000000 is above the int maximum of 2147483647, -1 is
    // below the range of uint8_t, and 1e39 is above the float maximum of about 3.4e38. Nested
    // problems are reported by path, with list positions counted from zero, so "two" is at
    // Missions[1].
    const Row rows[] = {
        {R"({"Coins": "ten"})", "Coins"},
        {R"({"Coins": 1.5})", "Coins"},
        {R"({"Coins": 3000000000})", "Coins"},
        {R"({"Byte": -1})", "Byte"},
        {R"({"Tutorial": 1})", "Tutorial"},
        {R"({"Name": null})", "Name"},
        {R"({"Current": "Blimp"})", "Current"},
        {R"({"MaxFloat": 1e39})", "MaxFloat"},
        {R"({"Missions": {"a": 1}})", "Missions"},
        {R"({"Missions": [1, "two"]})", "Missions[1]"},
        {R"({"Slots": {"abc": "x"}})", "Slots"},
        {R"({"Slots": {"1.5": "x"}})", "Slots"},
        {R"({"Upgrades": {"Blimp": {"Level": 1}}})", "Upgrades"},
        {R"({"Upgrades": {"Scout": {"Level": "high"}}})", "Upgrades[\"Scout\"].Level"},
        {R"({"LastPlayed": "yesterday"})", "LastPlayed"},
        {R"({"Spawn": [1, 2, 3]})", "Spawn"},
        {R"([1, 2])", "record"},
        {R"({"Coins": 1)", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // The clock stands still, so a second damaged file in a shared folder would get a "-1"
        // suffix and break the exact name check below.
        ScratchFolder own;
        SaveStore s(own.Path());
        const auto path = own / "saves/p.json";
        WriteText(path, row.json);

        engine::LogCapture log;
        const auto loaded = s.Load<Profile>("p");
        EXPECT_EQ(loaded.status, LoadStatus::Unreadable);
        EXPECT_NE(loaded.message.find(row.member), std::string::npos) << loaded.message;
        EXPECT_TRUE(loaded.movedAside);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path.string()));
        // The evidence is kept under a new name and the original name is free again.
        EXPECT_FALSE(s.Exists("p"));
        EXPECT_EQ(Names(own / "saves"), std::vector<std::string>{"p.json.corrupt-20261227T150322Z"});
        EXPECT_EQ(ReadText(loaded.movedTo), row.json);
        // Once the file is moved away the key counts as absent, not unreadable, and can be saved
        // again.
        EXPECT_TRUE(s.Load<Profile>("p").Absent());
        EXPECT_TRUE(s.Save("p", Profile{}));
    }
}

// Both loads happen at the same fake instant, so the timestamped name is already taken the second
// time and a counter is appended.
TEST_F(SaveStoreTest, RepeatedCorruptionNeverOverwritesEarlierEvidence) {
    WriteText(SaveFile("p"), "first garbage");
    EXPECT_TRUE(store.Load<Profile>("p").Unreadable());
    WriteText(SaveFile("p"), "second garbage");
    const auto second = store.Load<Profile>("p");
    EXPECT_EQ(second.movedTo.filename(), "p.json.corrupt-20261227T150322Z-1");
    EXPECT_EQ(ReadText(folder / "saves/p.json.corrupt-20261227T150322Z"), "first garbage");
    EXPECT_EQ(ReadText(second.movedTo), "second garbage");
}

TEST_F(SaveStoreTest, AFileThatCannotBeMovedAsideBlocksWritingItsKey) {
    // Every name the file could be moved to is taken.
    const std::string taken = "p.json.corrupt-20261227T150322Z";
    WriteText(folder / ("saves/" + taken), "");
    // Together with the plain name this occupies 1000 names, up to "-999". The test depends on the
    // store giving up by then.
    for (int n = 1; n < 1000; ++n) WriteText(folder / ("saves/" + taken + "-" + std::to_string(n)), "");
    WriteText(SaveFile("p"), "garbage");

    engine::LogCapture log;
    const auto loaded = store.Load<Profile>("p");
    EXPECT_TRUE(loaded.Unreadable());
    EXPECT_FALSE(loaded.movedAside);
    // After the failed move both Save and Delete refuse the key, because either would destroy the
    // only copy of the damaged content.
    EXPECT_FALSE(store.Save("p", Profile{}));
    EXPECT_FALSE(store.Delete("p"));
    EXPECT_EQ(ReadText(SaveFile("p")), "garbage");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be moved aside"));
    EXPECT_TRUE(store.Save("other", Profile{}));  // other keys are unaffected
}

// IsValidKey and the store's operations must agree: whatever the check rejects may not reach the
// disk by any of them.
TEST_F(SaveStoreTest, KeysNeverLeaveTheSavesFolder) {
    struct Row {
        std::string key;
        bool valid;
    };
    // A single dot inside a key is fine, but a leading dot or two in a row is refused, even in
    // "a..b", which is no path step. The longest accepted key is 128 bytes. The key with a NUL
    // passes its length, since a plain literal would end at "a".
    const Row rows[] = {
        {"Helicopter.tarnwick", true}, {"slot_1", true},  {"Ünïcode", true},   {"", false},
        {"a/b", false},                {"/abs", false},   {"..", false},       {"../x", false},
        {"a..b", false},               {"a\\b", false},   {".hidden", false},  {std::string("a\0b", 3), false},
        {"tab\there", false},          {"del\x7f", false}, {std::string(128, 'k'), true},
        {std::string(129, 'k'), false},
    };
    engine::LogCapture log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(SaveStore::IsValidKey(row.key), row.valid);
        EXPECT_EQ(store.Save(row.key, Profile{}), row.valid);
        if (!row.valid) {
            // An invalid key loads as unreadable, not absent, so a caller does not mistake it for
            // a first run.
            EXPECT_TRUE(store.Load<Profile>(row.key).Unreadable());
            EXPECT_FALSE(store.Exists(row.key));
            EXPECT_FALSE(store.Delete(row.key));
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid save key"));
    // Only the valid keys produced files, all inside saves/.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"saves"});
    // The four are the rows marked valid, which also shows that saving leaves no helper files
    // behind.
    EXPECT_EQ(Names(folder / "saves").size(), 4u);
}

TEST_F(SaveStoreTest, ExistsDeleteAndWriteFailure) {
    EXPECT_FALSE(store.Exists("p"));
    EXPECT_TRUE(store.Load<Profile>("p").Absent());
    EXPECT_TRUE(store.Delete("p"));  // nothing to delete is fine
    ASSERT_TRUE(store.Save("p", SampleProfile()));
    EXPECT_TRUE(store.Exists("p"));
    EXPECT_TRUE(store.Delete("p"));
    EXPECT_FALSE(store.Exists("p"));

    // A folder squatting on the file's name makes the write fail, with the file named.
    std::filesystem::create_directories(SaveFile("q") / "inner");
    engine::LogCapture log;
    EXPECT_FALSE(store.Save("q", Profile{}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, SaveFile("q").string()));
}

TEST(OrderedMap, KeepsInsertionOrderThroughChanges) {
    engine::OrderedMap<std::string, int> m;
    m["b"] = 1;
    m["a"] = 2;
    m["c"] = 3;
    m["a"] = 20;          // reassigning keeps the place
    // The order goes from b, a, c to a, c, and the insert below makes it a, c, b.
    m.erase("b");
    m.insert({"b", 4});   // re-inserting goes last
    // Unlike operator[], insert keeps the existing value, so c is still 3 further down.
    EXPECT_FALSE(m.insert({"c", 99}).second);
    std::vector<std::pair<std::string, int>> seen(m.begin(), m.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 20}, {"c", 3}, {"b", 4}}));
    EXPECT_EQ(m.find("zz"), m.end());
    EXPECT_EQ(m.at("c"), 3);

    engine::OrderedMap<std::string, int> copy = m;
    copy["d"] = 5;
    EXPECT_EQ(m.size(), 3u);
    EXPECT_EQ(copy.find("a")->second, 20);  // the copy's index points into the copy
    // Writing through the copy's iterator must leave m at 20, which would fail if the two shared
    // storage.
    copy.find("a")->second = 21;
    EXPECT_EQ(m.at("a"), 20);
}

}  // namespace
