// Catalogue lookups by type: templates, ends of the list and browsing by offset.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Enum.h"
#include "engine/core/Prefab.h"
#include "engine/core/PrefabRef.h"
#include "game/combat/helicopter/HelicoptersList.h"

using game::HelicopterTypes;

namespace {

// Checks the list lookups against small catalogues built in memory, with one setting per requested
// type and template paths made from the type's enum name. GetConfig and the prefab getters return
// the first entry for a type that is not listed, while IsFirst and IsLast answer false for it.
// Browsing by offset starts from the same fallback and is held within the list.
constexpr HelicopterTypes kBird = HelicopterTypes::MH6_Little_Bird;
constexpr HelicopterTypes kHuey = HelicopterTypes::UH_1B_Huey;
constexpr HelicopterTypes kApache = HelicopterTypes::AH_64D_Apache;

// The factory returns null because these tests compare only template paths and never create an
// object from one.
engine::PrefabRef Template(const std::string& name) {
    return engine::PrefabRef("prefabs/" + name + ".json", engine::Prefab(name, [] { return nullptr; }));
}

engine::AssetRef<game::HelicopterSetting> Setting(HelicopterTypes type) {
    auto s = engine::MakeAsset<game::HelicopterSetting>();
    s->Type = type;
    const std::string name(engine::EnumName(type));
    s->Prefab = Template(name);
    // The suffix keeps the two paths of a setting different, so a lookup that returned the wrong
    // one of the pair would be noticed.
    s->HubPrefab = Template(name + "_Hub");
    return s;
}

// Keeps the given order and any duplicates, as both decide what the lookups answer.
engine::AssetRef<game::HelicoptersList> List(const std::vector<HelicopterTypes>& types) {
    auto list = engine::MakeAsset<game::HelicoptersList>();
    for (HelicopterTypes t : types) list->Helicopters.push_back(Setting(t));
    return list;
}

TEST(HelicoptersList, LookupsFindTheEntryOfTheTypeOrFallBackToTheFirst) {
    struct Row {
        const char* what;
        std::vector<HelicopterTypes> list;
        HelicopterTypes type;
        size_t expectedIndex;
        bool first, last;
    };
    // In the row with an unlisted type the entry at index 0 is returned, yet neither flag is set:
    // the flags are about the type asked for, not about the fallback entry.
    const Row rows[] = {
        {"first entry", {kBird, kHuey, kApache}, kBird, 0, true, false},
        {"middle entry", {kBird, kHuey, kApache}, kHuey, 1, false, false},
        {"last entry", {kBird, kHuey, kApache}, kApache, 2, false, true},
        {"display order is the list's", {kApache, kBird}, kBird, 1, false, true},
        {"a type not listed gives the first entry", {kHuey, kApache}, kBird, 0, false, false},
        {"a single entry is first and last", {kHuey}, kHuey, 0, true, true},
    };
    for (const Row& r : rows) {
        // The named reference keeps the list alive while the references taken from it below are in
        // use.
        const auto listRef = List(r.list);
        const auto& list = *listRef;
        const auto& expected = list.Helicopters[r.expectedIndex];
        EXPECT_EQ(list.GetConfig(r.type), expected) << r.what;
        EXPECT_EQ(list.GetPrefab(r.type).path(), expected->Prefab.path()) << r.what;
        EXPECT_EQ(list.GetHubPrefab(r.type).path(), expected->HubPrefab.path()) << r.what;
        EXPECT_EQ(list.IsFirst(r.type), r.first) << r.what;
        EXPECT_EQ(list.IsLast(r.type), r.last) << r.what;
    }
}

// The list is Huey, Bird, Bird. The search stops at index 1, and one step on lands at index 2,
// which is a Bird again, so browsing by type cannot get past a duplicate.
TEST(HelicoptersList, TwoEntriesOfOneTypeAnswerWithTheFirst) {
    auto list = List({kHuey, kBird});
    list->Helicopters.push_back(Setting(kBird));
    EXPECT_EQ(list->GetConfig(kBird), list->Helicopters[1]);
    EXPECT_EQ(list->GetHelicopterWithOffsetFromActive(kBird, 1), kBird);
}

TEST(HelicoptersList, OffsetsFromTheActiveTypeStopAtTheEnds) {
    struct Row {
        const char* what;
        std::vector<HelicopterTypes> list;
        HelicopterTypes active;
        int offset;
        HelicopterTypes expected;
    };
    const std::vector<HelicopterTypes> all{kBird, kHuey, kApache};
    // Offsets are added to the index of the active type and the result is held to the list: from
    // index 1, -5 gives -4 and so entry 0. From index 2, INT_MAX gives a sum that does not fit in
    // an int, so the addition has to allow for that. An unlisted type counts as index 0, which
    // makes +1 the second entry.
    const Row rows[] = {
        {"no offset", all, kHuey, 0, kHuey},
        {"next", all, kBird, 1, kHuey},
        {"previous", all, kApache, -1, kHuey},
        {"two ahead", all, kBird, 2, kApache},
        {"past the end stays on the last", all, kHuey, 5, kApache},
        {"before the start stays on the first", all, kHuey, -5, kBird},
        {"the largest offset", all, kApache, INT_MAX, kApache},
        {"the smallest offset", all, kBird, INT_MIN, kBird},
        {"a type not listed counts from the first entry", {kHuey, kApache}, kBird, 1, kApache},
        {"a type not listed, no offset", {kHuey, kApache}, kBird, 0, kHuey},
        {"a type not listed, going back", {kHuey, kApache}, kBird, -1, kHuey},
    };
    for (const Row& r : rows)
        EXPECT_EQ(List(r.list)->GetHelicopterWithOffsetFromActive(r.active, r.offset), r.expected) << r.what;
}

}  // namespace
