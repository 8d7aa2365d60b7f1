// Putting the player's helicopter into a scene: the spawn table over the real scenes, the
// tutorial weapon unlocks before the load, the scene's own helicopter, and a setting without a
// mission template.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Enum.h"
#include "engine/math/Vector.h"
#include "engine/store/SaveStore.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/foundation/scenes/HelicopterSpawnSystem.h"
#include "tests/game/helicopter/HelicopterScene.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using heli::test::HelicopterTest;

namespace {

// One scene and the models expected there. The save has model 1 selected in both slots, so 1 means
// the scene left the choice alone and 0 means its tutorial unlock replaced it.
struct SpawnRow {
    const char* scene;
    int machineGun;  // the machine-gun model selected when the helicopter loads
    int rocket;
};

// GoogleTest finds this by its name and prints the scene for a failing row instead of the struct's
// raw bytes.
void PrintTo(const SpawnRow& row, std::ostream* os) { *os << row.scene; }

class SpawnTable : public HelicopterTest, public ::testing::WithParamInterface<SpawnRow> {};

// A record whose machine-gun and rocket slots have model 1 selected.
void WriteSaveSelectingModelOne(const std::filesystem::path& dataDir) {
    // ActiveHelicopter keeps its default, which the table test expects to be the MH6, so this
    // record is the one the start-up loads.
    game::SaveData data;
    game::HelicopterSaveData& bird = data.Helicopters.GetHelicopterData(game::HelicopterTypes::MH6_Little_Bird);
    bird.IsOpen = true;
    for (game::WeaponTypes type : {game::WeaponTypes::MachineGun, game::WeaponTypes::Rocket}) {
        game::WeaponSlotSaveData& slot = bird.GetWeaponData(type);
        slot.Models[0].IsOpen = false;  // the start-up owns the default again, and keeps the selection
        slot.Models[1].IsOpen = true;
        slot.Select(1);
    }
    // ASSERT_TRUE needs a function returning void, and a failure here leaves this helper, not the
    // test that called it.
    ASSERT_TRUE(SaveStore(dataDir).Save(game::SaveSystem::FileName, data));
}

// Runs the whole start-up from a save file on disk, so the file must be written before PlayInto.
TEST_P(SpawnTable, OneHelicopterAtTheSpawnPointWithTheSceneUnlocksDoneBeforeTheLoad) {
    const SpawnRow& row = GetParam();
    WriteSaveSelectingModelOne(folder);
    // No row expects -2, so a handler that never ran can't pass for a model id.
    int machineGunAtLoad = -2, rocketAtLoad = -2;
    // The ids are read inside the event because the moment matters: an unlock done after the load
    // would look right later, yet the helicopter would have been loaded with the old model. The
    // handler is added before PlayInto, since the load happens in there.
    game::Helicopter::OnLoadHelicopter.Add(Delegate<game::Helicopter&>::Closure(this, [&](game::Helicopter& h) {
        ASSERT_NE(h.Data(), nullptr);
        machineGunAtLoad = h.Data()->GetWeaponData(game::WeaponTypes::MachineGun).SelectedModelId;
        rocketAtLoad = h.Data()->GetWeaponData(game::WeaponTypes::Rocket).SelectedModelId;
    }));

    game::Helicopter* helicopter = PlayInto(row.scene);
    ASSERT_NE(helicopter, nullptr);
    // PlayInto returns at the first load; ten more frames give a second helicopter time to show up
    // in `loaded`.
    Step(10);
    EXPECT_EQ(loaded.size(), 1u) << "OnLoadHelicopter fires once";
    EXPECT_EQ(machineGunAtLoad, row.machineGun);
    EXPECT_EQ(rocketAtLoad, row.rocket);
    game::WeaponSlotSaveData& mg =
        game::SaveSystem::Instance()->Data().Helicopters.GetActiveHelicopterData().GetWeaponData(game::WeaponTypes::MachineGun);
    // The expected model must be owned in the live save as well as selected. In Tutorial_02 that
    // is model 0, which the file had closed.
    EXPECT_TRUE(mg.IsOpen(row.machineGun));

    ASSERT_TRUE(helicopter->Setting());
    EXPECT_EQ(helicopter->Setting()->Type, game::HelicopterTypes::MH6_Little_Bird);
    // The same point is expected for all the scenes in the table, so moving a spawn point in one
    // of them fails its row.
    EXPECT_TRUE(NearlyEqual(helicopter->transform()->position(), Vector3(0.0f, 12.0f, 0.0f)));
    ASSERT_NE(game::GameController::Instance(), nullptr);
    EXPECT_EQ(game::GameController::Instance()->Helicopter(), helicopter);
    // The message is Russian for "Loading the selected helicopter", followed by the name of the
    // type.
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Загружаем выбранный вертолёт: MH6_Little_Bird"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    EXPECT_TRUE(helicopter->Movement()->IsActive());
}

// Tutorial_02 resets the machine gun alone, Tutorial_03 the machine gun and the rocket, and the
// other twelve scenes keep model 1. Scene names double as test names, so they may hold letters,
// digits and underscores but no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Scenes, SpawnTable,
                         ::testing::Values(SpawnRow{"Tutorial_01", 1, 1}, SpawnRow{"Tutorial_02", 0, 1},
                                           SpawnRow{"Tutorial_03", 0, 0}, SpawnRow{"Mission_001", 1, 1},
                                           SpawnRow{"Mission_002", 1, 1}, SpawnRow{"Mission_003", 1, 1},
                                           SpawnRow{"Mission_004", 1, 1}, SpawnRow{"Mission_005", 1, 1},
                                           SpawnRow{"Mission_006", 1, 1}, SpawnRow{"Mission_007", 1, 1},
                                           SpawnRow{"Mission_008", 1, 1}, SpawnRow{"Mission_009", 1, 1},
                                           SpawnRow{"Mission_010", 1, 1}, SpawnRow{"Battle_Test_Scene", 1, 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(HelicopterTest, TheActiveTypeChoosesItsTemplate) {
    game::SaveData data;
    // Set before the next line, which opens the record of whichever type is active.
    data.Helicopters.ActiveHelicopter = game::HelicopterTypes::AH_64D_Apache;
    data.Helicopters.GetActiveHelicopterData().IsOpen = true;
    ASSERT_TRUE(SaveStore(folder).Save(game::SaveSystem::FileName, data));
    game::Helicopter* helicopter = PlayInto("Mission_002");
    ASSERT_NE(helicopter, nullptr);
    EXPECT_EQ(helicopter->Setting()->Type, game::HelicopterTypes::AH_64D_Apache);
    // Compares addresses: the helicopter must work on the save system's own record, so that
    // changes made in play reach the save.
    EXPECT_EQ(helicopter->Data(), &game::SaveSystem::Instance()->Data().Helicopters.GetActiveHelicopterData());
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Загружаем выбранный вертолёт: AH_64D_Apache"));
}

// A scratch assets folder with a scene of its own (no save system: the test hands the record).
class SpawnFolderTest : public heli::test::EngineTest {
protected:
    SpawnFolderTest() { SceneFiles::Install(); }
    // Unlike HelicopterTest, this fixture doesn't touch OnLoadHelicopter. A test here that adds a
    // handler must remove it itself, since the closure refers to the test's locals.
    ~SpawnFolderTest() override {
        // The scenes written by these tests each hold a GameController, whose instance would
        // otherwise carry over to the next test.
        game::GameController::ClearInstance();
        SceneFiles::Uninstall();
        AssetDatabase::Clear();
    }
    heli::test::TempAssetRoot root{"heli-spawn"};
};

TEST_F(SpawnFolderTest, ASettingWithoutAMissionTemplateSpawnsNothingAndNamesTheSetting) {
    // The setting has a type but no Prefab field, so the type is found in the list and there is
    // nothing to create from it.
    root.Write("h/Bare.json", R"({"type": "HelicopterSetting", "fields": {"Type": "UH_1B_Huey"}})");
    root.Write("h/List.json", R"({"type": "HelicoptersList", "fields": {"Helicopters": ["h/Bare.json"]}})");
    root.Write("scenes/Spawn.json", R"({"objects": [
        {"name": "GameController", "components": [{"type": "GameController", "fields": {"_scene": "Mission_001"}}]},
        {"name": "Spawner", "components": [{"type": "HelicopterSpawnSystem", "fields": {"_list": "h/List.json"}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Spawn"));
    Step();
    // Drops what loading the scene logged, so the checks below see messages from the spawn alone.
    log().Clear();
    int loads = 0;
    game::Helicopter::OnLoadHelicopter.Add(Delegate<game::Helicopter&>::Closure(this, [&](game::Helicopter&) { ++loads; }));
    game::SaveData data;
    data.Helicopters.ActiveHelicopter = game::HelicopterTypes::UH_1B_Huey;
    // Raises the event by hand with the test's own save data, which the spawner answers by looking
    // up the active type.
    game::GameController::OnLoadScene.Invoke(data);
    Step();
    game::Helicopter::OnLoadHelicopter.RemoveTarget(this);

    EXPECT_EQ(loads, 0);
    // The error has to name the file of the setting, so that whoever reads the log knows which
    // asset to mend.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "h/Bare.json"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no mission template"));
    auto* spawner = GameObject::Find("Spawner")->GetComponent<game::HelicopterSpawnSystem>();
    EXPECT_EQ(spawner->SpawnedHelicopter(), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(SpawnFolderTest, ATypeMissingFromTheListGetsTheFirstTemplateWithItsOwnRecord) {
    root.Write("h/Huey.json", R"({"type": "HelicopterSetting", "fields": {"Type": "UH_1B_Huey", "Prefab": "p/Huey.json"}})");
    // The template points back to its setting, which is how Setting()->Type below tells which
    // template was used.
    root.Write("p/Huey.json", R"({"root": {"name": "Huey", "id": "h",
        "components": [{"type": "Helicopter", "fields": {"_setting": "h/Huey.json"}}]}})");
    root.Write("h/List.json", R"({"type": "HelicoptersList", "fields": {"Helicopters": ["h/Huey.json"]}})");
    // "#spawn/Transform" refers to the Transform of the object whose id is "spawn". The parent
    // Spawner has no transform given, so the child's local pose is expected unchanged in the
    // world.
    root.Write("scenes/Spawn.json", R"({"objects": [
        {"name": "GameController", "components": [{"type": "GameController", "fields": {"_scene": "Mission_001"}}]},
        {"name": "Spawner", "components": [{"type": "HelicopterSpawnSystem",
            "fields": {"_list": "h/List.json", "_spawnPoint": "#spawn/Transform"}}],
         "children": [{"name": "SpawnPoint", "id": "spawn", "transform": {"position": [3, 8, -4], "rotation": [0, 90, 0]}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Spawn"));
    Step();
    game::SaveData data;
    // The list holds the Huey alone, so the Apache can't be matched and the first entry stands in.
    data.Helicopters.ActiveHelicopter = game::HelicopterTypes::AH_64D_Apache;
    game::GameController::OnLoadScene.Invoke(data);
    auto* spawner = GameObject::Find("Spawner")->GetComponent<game::HelicopterSpawnSystem>();
    // Read with no Step after the event: the helicopter is created while the event is being
    // handled.
    game::Helicopter* helicopter = spawner->SpawnedHelicopter();
    ASSERT_NE(helicopter, nullptr);
    EXPECT_EQ(helicopter->Setting()->Type, game::HelicopterTypes::UH_1B_Huey);
    // Body and record come from different types here: a Huey is flown with the Apache's record, so
    // the player's active choice stays in force.
    EXPECT_EQ(helicopter->Data(), &data.Helicopters.GetHelicopterData(game::HelicopterTypes::AH_64D_Apache));
    EXPECT_TRUE(NearlyEqual(helicopter->transform()->position(), Vector3(3.0f, 8.0f, -4.0f)));
    EXPECT_NEAR(helicopter->transform()->eulerAngles().y, 90.0f, 1e-3f);
    // The log names the type that was asked for, not the one whose template was used.
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Загружаем выбранный вертолёт: AH_64D_Apache"));
}

TEST_F(SpawnFolderTest, ThePlacedHelicopterIsLoadedAndNothingIsCreated) {
    root.Write("h/Bare.json", R"({"type": "HelicopterSetting", "fields": {"Type": "UH_1B_Huey"}})");
    // The one listed setting has no template, so any attempt to create a helicopter would end in
    // the error of the first test of this fixture.
    root.Write("h/List.json", R"({"type": "HelicoptersList", "fields": {"Helicopters": ["h/Bare.json"]}})");
    // "_predefinedHelicopter" ties the spawner to the placed object by its id. The controller's
    // scene is Tutorial_02 so that a tutorial unlock applies.
    root.Write("scenes/Spawn.json", R"({"objects": [
        {"name": "GameController", "components": [{"type": "GameController", "fields": {"_scene": "Tutorial_02"}}]},
        {"name": "Placed", "id": "placed", "components": [{"type": "Helicopter", "fields": {"_setting": "h/Bare.json"}}]},
        {"name": "Spawner", "components": [{"type": "HelicopterSpawnSystem",
            "fields": {"_list": "h/List.json", "_predefinedHelicopter": "#placed/Helicopter"}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Spawn"));
    Step();
    std::vector<game::Helicopter*> heard;
    game::Helicopter::OnLoadHelicopter.Add(
        Delegate<game::Helicopter&>::Closure(this, [&](game::Helicopter& h) { heard.push_back(&h); }));
    game::SaveData data;
    game::GameController::OnLoadScene.Invoke(data);
    Step();
    // Removed before the assertions, because ASSERT_EQ can leave the test early while the closure
    // still refers to `heard`.
    game::Helicopter::OnLoadHelicopter.RemoveTarget(this);

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], GameObject::Find("Placed")->GetComponent<game::Helicopter>());
    EXPECT_EQ(heard[0]->Data(), &data.Helicopters.GetActiveHelicopterData());
    EXPECT_TRUE(data.Helicopters.GetActiveHelicopterData().GetWeaponData(game::WeaponTypes::MachineGun).IsOpen(0))
        << "the tutorial unlock also reaches a placed helicopter's record";
    // That message belongs to creating the selected helicopter, so its absence shows the placed
    // one took the other path.
    EXPECT_FALSE(log().Contains("Загружаем выбранный вертолёт"));
}

// Of the five files, the two settings with no usable Prefab are reported. The list is of another
// type, and the file that isn't valid JSON is passed over without a report.
TEST(HelicopterTemplates, TheAssetCheckReportsEverySettingWithoutAMissionTemplate) {
    heli::test::TempAssetRoot root{"heli-templates"};
    // prefabs/H.json is never written, yet this setting passes: a Prefab that is filled in is
    // enough for the check.
    root.Write("configs/Good.json", R"({"type": "HelicopterSetting", "fields": {"Prefab": "prefabs/H.json"}})");
    root.Write("configs/NoPrefab.json", R"({"type": "HelicopterSetting", "fields": {"Type": "UH_1B_Huey"}})");
    root.Write("configs/EmptyPrefab.json", R"({"type": "HelicopterSetting", "fields": {"Prefab": ""}})");
    root.Write("configs/Other.json", R"({"type": "HelicoptersList", "fields": {}})");
    root.Write("configs/Broken.json", R"({"type": )");
    const auto problems = game::CheckHelicopterTemplates(root);
    ASSERT_EQ(problems.size(), 2u);
    // EmptyPrefab comes first although it was written later; the test relies on problems being in
    // order of file name.
    EXPECT_EQ(problems[0].file, "configs/EmptyPrefab.json");
    EXPECT_EQ(problems[1].file, "configs/NoPrefab.json");
    EXPECT_EQ(problems[1].path, "Prefab");
}

TEST(HelicopterTemplates, TheShippedSettingsAllHaveMissionTemplates) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    // Stops the test before a null `src` could be made into a path.
    ASSERT_TRUE(src && *src);
    EXPECT_TRUE(game::CheckHelicopterTemplates(std::filesystem::path(src) / "assets").empty());
}

}  // namespace
