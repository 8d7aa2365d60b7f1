// Load checks of the equipment and mission assets: bad designer data fails when the asset loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/helicopter/HelicoptersList.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/scenes/SceneNames.h"
#include "game/foundation/WeaponsListSO.h"
#include "game/foundation/WeaponsOverallListSO.h"
#include "tests/support/TempAssetRoot.h"

namespace {

// A scratch assets folder; the asset database points at it while the test runs.
class AssetFolderTest : public ::testing::Test {
protected:
    // `path` is relative to the scratch root, so the string given here is the same one a test
    // passes to LoadAsset or lists in another asset's fields.
    void Write(const std::string& path, const std::string& json) { _root.Write(path, json); }
    // True when at least one problem's printed text contains `text`; no problems gives false.
    // Matching part of the text lets a test look for a field name or a key phrase without fixing
    // the whole message.
    static bool Mentions(const std::vector<engine::AssetError>& problems, const std::string& text) {
        for (const auto& p : problems)
            if (p.ToString().find(text) != std::string::npos) return true;
        return false;
    }

    // GoogleTest builds a new fixture for each test, so the root is made and removed once per test
    // and names such as ok.json can be reused with other contents.
    heli::test::TempAssetRoot _root{"heli-assets"};
};

// The lowest accepted level count is 1: rows with 1 load, rows with 0 or -3 do not. Weapons keep
// the count in MaxUpgradeLevel and helicopter upgrades in UpgradesCount, so both types are tried.
TEST_F(AssetFolderTest, AMaximumLevelBelowOneIsRejectedAtLoad) {
    struct Row {
        std::string file, json, field;
        bool loads;
    };
    // Each row has its own file name, which identifies the row in a failure message. `field` stays
    // empty in rows that load because it is read only for rejected ones.
    const Row rows[] = {
        {"w_ok.json", R"({"type": "WeaponSettings", "fields": {"MaxUpgradeLevel": 1}})", "", true},
        {"w_zero.json", R"({"type": "WeaponSettings", "fields": {"MaxUpgradeLevel": 0}})", "MaxUpgradeLevel", false},
        {"w_neg.json", R"({"type": "WeaponSettings", "fields": {"MaxUpgradeLevel": -3}})", "MaxUpgradeLevel", false},
        {"h_ok.json", R"({"type": "HelicopterUpgradeConfig", "fields": {"UpgradesCount": 1}})", "", true},
        {"h_zero.json", R"({"type": "HelicopterUpgradeConfig", "fields": {"UpgradesCount": 0}})", "UpgradesCount", false},
    };
    for (const Row& r : rows) {
        Write(r.file, r.json);
        const auto result = engine::AssetDatabase::LoadAsset(r.file);
        EXPECT_EQ(static_cast<bool>(result.asset), r.loads) << r.file;
        // A rejected row must also name the bad field; otherwise a file refused for an unrelated
        // reason, such as an unknown type, would pass too.
        if (!r.loads) {
            EXPECT_TRUE(Mentions(result.problems, r.field)) << r.file;
        }
    }
}

// A list of n weapons must hold models 0 to n-1 once each, all of one Type. Their order in the
// file is free: good.json lists model 1 before model 0 and loads.
TEST_F(AssetFolderTest, WeaponListsNeedModelsZeroToCountMinusOne) {
    Write("w/a0.json", R"({"type": "WeaponSettings", "fields": {"Type": "Rocket", "Model": 0}})");
    Write("w/a1.json", R"({"type": "WeaponSettings", "fields": {"Type": "Rocket", "Model": 1}})");
    Write("w/a3.json", R"({"type": "WeaponSettings", "fields": {"Type": "Rocket", "Model": 3}})");
    Write("w/g1.json", R"({"type": "WeaponSettings", "fields": {"Type": "MachineGun", "Model": 1}})");
    Write("good.json", R"({"type": "WeaponsListSO", "fields": {"Weapons": ["w/a1.json", "w/a0.json"]}})");
    // Two entries allow only models 0 and 1, so model 3 is out of range and model 1 is missing.
    Write("gap.json", R"({"type": "WeaponsListSO", "fields": {"Weapons": ["w/a0.json", "w/a3.json"]}})");
    // The count of two is right, but model 0 fills both places and model 1 is missing.
    Write("twice.json", R"({"type": "WeaponsListSO", "fields": {"Weapons": ["w/a0.json", "w/a0.json"]}})");
    // The models are 0 and 1, so the numbering alone would pass; the rocket and the machine gun in
    // one list are what must be refused.
    Write("mixed.json", R"({"type": "WeaponsListSO", "fields": {"Weapons": ["w/a0.json", "w/g1.json"]}})");
    EXPECT_TRUE(engine::AssetDatabase::LoadAsset("good.json").asset);
    for (const char* bad : {"gap.json", "twice.json", "mixed.json"})
        EXPECT_FALSE(engine::AssetDatabase::LoadAsset(bad).asset) << bad;
}

// Two rules are covered: a default weapon must appear in the available list of its kind, and each
// weapon in that list must be of that kind.
TEST_F(AssetFolderTest, AHelicopterDefaultWeaponMustBeOneOfItsAvailableWeapons) {
    Write("w/m0.json", R"({"type": "WeaponSettings", "fields": {"Type": "MachineGun", "Model": 0}})");
    Write("w/m1.json", R"({"type": "WeaponSettings", "fields": {"Type": "MachineGun", "Model": 1}})");
    Write("w/r0.json", R"({"type": "WeaponSettings", "fields": {"Type": "Rocket", "Model": 0}})");
    // No rocket field is set, and the asset must still load: a missing default is accepted, only a
    // default outside its list is not.
    Write("ok.json", R"({"type": "HelicopterSetting", "fields": {"DefaultMachineGun": "w/m0.json",
        "AvailableMachineGuns": ["w/m0.json", "w/m1.json"]}})");
    // m1.json exists and is a machine gun, so its absence from the available list is the only
    // thing wrong.
    Write("unlisted.json", R"({"type": "HelicopterSetting", "fields": {"DefaultMachineGun": "w/m1.json",
        "AvailableMachineGuns": ["w/m0.json"]}})");
    // There is no default here, so the refusal has to come from the rocket inside the machine gun
    // list.
    Write("wrong_type.json", R"({"type": "HelicopterSetting", "fields": {"AvailableMachineGuns": ["w/r0.json"]}})");
    Write("empty_list.json", R"({"type": "HelicoptersList", "fields": {"Helicopters": []}})");
    EXPECT_TRUE(engine::AssetDatabase::LoadAsset("ok.json").asset);
    for (const char* bad : {"unlisted.json", "wrong_type.json", "empty_list.json"})
        EXPECT_FALSE(engine::AssetDatabase::LoadAsset(bad).asset) << bad;
}

// An order needs at least one mission that is not a tutorial, and no two of its missions may share
// an ID. A mission without an ID is refused on its own, before any order refers to it.
TEST_F(AssetFolderTest, AMissionOrderNeedsARegularMissionAndUniqueIds) {
    Write("m/t1.json", R"({"type": "MissionConfig", "fields": {"ID": "T1", "IsTutorial": true}})");
    Write("m/t2.json", R"({"type": "MissionConfig", "fields": {"ID": "T2", "IsTutorial": true}})");
    Write("m/m1.json", R"({"type": "MissionConfig", "fields": {"ID": "M1"}})");
    // The ID repeats M1 while the file and the scene differ, so a duplicate has to be found by
    // comparing IDs.
    Write("m/m1b.json", R"({"type": "MissionConfig", "fields": {"ID": "M1", "SceneName": "Mission_002"}})");
    Write("m/noid.json", R"({"type": "MissionConfig", "fields": {}})");
    // The regular mission stands between the tutorials, and T2 comes before T1, so the derived
    // lists must both split the missions and keep their listed order.
    Write("ok.json", R"({"type": "MissionOrderConfig", "fields": {"OrderedMissions": ["m/t2.json", "m/m1.json", "m/t1.json"]}})");
    Write("tutorials.json", R"({"type": "MissionOrderConfig", "fields": {"OrderedMissions": ["m/t1.json", "m/t2.json"]}})");
    Write("empty.json", R"({"type": "MissionOrderConfig", "fields": {}})");
    Write("dup.json", R"({"type": "MissionOrderConfig", "fields": {"OrderedMissions": ["m/m1.json", "m/m1b.json"]}})");

    // The typed load is used because the derived lists are read from the result; the cases that
    // must fail need only the asset pointer and the problems.
    auto ok = engine::AssetDatabase::Load<game::MissionOrderConfig>("ok.json");
    ASSERT_TRUE(ok);
    // The derived lists are rebuilt at load, in order.
    ASSERT_EQ(ok->OrderedMissionsTutorial().size(), 2u);
    // Sorting by ID would put T1 first, so T2 at index 0 proves that the order of the file is
    // kept.
    EXPECT_EQ(ok->OrderedMissionsTutorial()[0]->ID, "T2");
    EXPECT_EQ(ok->OrderedMissionsTutorial()[1]->ID, "T1");
    ASSERT_EQ(ok->OrderedMissionsWithoutTutorial().size(), 1u);

    // Both IDs are unique here, so the message is checked to make sure that the missing regular
    // mission is the reason.
    const auto tutorials = engine::AssetDatabase::LoadAsset("tutorials.json");
    EXPECT_FALSE(tutorials.asset);
    EXPECT_TRUE(Mentions(tutorials.problems, "not a tutorial"));
    EXPECT_FALSE(engine::AssetDatabase::LoadAsset("empty.json").asset);
    EXPECT_FALSE(engine::AssetDatabase::LoadAsset("dup.json").asset);
    EXPECT_FALSE(engine::AssetDatabase::LoadAsset("m/noid.json").asset);
}

// Every scene the game can name needs a scene file; each missing one is reported by file and name.
TEST_F(AssetFolderTest, EverySceneNameNeedsASceneFile) {
    // The loop walks the enum itself, so a scene added to SceneNames gets its file here with no
    // change to the test. Hub and Mission_004 are left out to be the two problems expected below.
    for (game::SceneNames scene : engine::EnumValues<game::SceneNames>()) {
        const std::string name(engine::EnumName(scene));
        if (name != "Hub" && name != "Mission_004") Write("scenes/" + name + ".json", R"({"objects": []})");
    }
    // The start-up scene is not in the enum; without this file a third problem would be reported.
    Write("scenes/Startup.json", R"({"objects": []})");
    std::filesystem::create_directories(_root / "scenes" / "Hub.json");  // a folder is not a scene file
    const auto problems = game::CheckSceneFiles(_root);
    // The count is asserted before indexing. Hub must come before Mission_004, because the checks
    // below rely on that order.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].file, "scenes/Hub.json");
    EXPECT_EQ(problems[0].path, "SceneNames.Hub");
    EXPECT_EQ(problems[1].file, "scenes/Mission_004.json");
    EXPECT_EQ(problems[1].path, "SceneNames.Mission_004");

    // The same check runs on the project's own assets folder, so a scene name added without its
    // file fails here.
    const auto shipped = std::filesystem::path(HELI_SOURCE_ROOT) / "assets";
    EXPECT_TRUE(game::CheckSceneFiles(shipped).empty());
}

// Play starts from the start-up scene, which no scene name covers: without its file the check
// fails as play would.
TEST_F(AssetFolderTest, TheStartUpSceneNeedsAFile) {
    // Every named scene gets a file, which leaves the start-up scene as the only possible problem.
    for (game::SceneNames scene : engine::EnumValues<game::SceneNames>())
        Write("scenes/" + std::string(engine::EnumName(scene)) + ".json", R"({"objects": []})");
    const auto problems = game::CheckSceneFiles(_root);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "scenes/Startup.json: no start-up scene file: play cannot start");
    // The second call on the same root must see the new file, so the check has to read the folder
    // anew each time.
    Write("scenes/Startup.json", R"({"objects": []})");
    EXPECT_TRUE(game::CheckSceneFiles(_root).empty());
}

// The shipped catalogue: three helicopters, only the Little Bird owned from the start, and
// each type's weapons numbered from 0 in their lists.
TEST(ShippedEquipment, HelicoptersAndWeaponListsLoadConsistently) {
    // This test has no fixture, so it points the database at the project's assets itself and puts
    // the default root back at its end.
    const auto root = std::filesystem::path(HELI_SOURCE_ROOT) / "assets";
    engine::AssetDatabase::SetRoot(root);
    auto list = engine::AssetDatabase::Load<game::HelicoptersList>("configs/helicopters/HelicoptersList.json");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Helicopters.size(), 3u);
    for (const auto& h : list->Helicopters) {
        // The comparison works both ways: the Little Bird must be open from the start and the
        // other two must not.
        EXPECT_EQ(h->IsOpenFromStart(), h->Type == game::HelicopterTypes::MH6_Little_Bird) << h->name();
        // Loading alone does not guarantee this, since a setting without some default weapons
        // loads too.
        for (auto type : engine::EnumValues<game::WeaponTypes>()) EXPECT_TRUE(h->GetDefaultWeapon(type)) << h->name();
    }
    auto all = engine::AssetDatabase::Load<game::WeaponsOverallListSO>("configs/weapons/WeaponsOverallList.json");
    ASSERT_TRUE(all);
    for (auto type : engine::EnumValues<game::WeaponTypes>()) {
        const auto& weapons = all->GetWeaponsList(type);
        ASSERT_TRUE(weapons);
        // With three weapons, for example, models 0, 1 and 2 are asked for. Checking the Type and
        // Model of each result shows that the lookup goes by model number, whatever the order of
        // the list.
        for (int model = 0; model < static_cast<int>(weapons->Weapons.size()); ++model) {
            auto w = weapons->GetWeaponSettings(model);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->Type, type);
            EXPECT_EQ(w->Model, model);
        }
    }
    // The root is static state, so it must be reset or tests that run later in the same process
    // would use this folder.
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
}

}  // namespace
