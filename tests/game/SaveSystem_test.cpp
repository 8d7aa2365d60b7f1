// The save system's start-up and write points: load or fresh record, helicopter defaults, the
// start-up write, disabled saving, unreadable saves and who hears OnLoadSave.
#include "game/foundation/save/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/store/SaveStore.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/MissionsProgressService.h"
#include "game/combat/helicopter/HelicoptersList.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

using namespace engine;
using game::SaveData;
using game::SaveSystem;

namespace {

// Sets editor fields by name, as a scene file would.
class FieldSetter final : public FieldVisitor {
public:
    bool disabled = false;
    std::shared_ptr<DataAsset> order, helicopters;

    // The visitor is called for each field of the component and changes only those it knows by
    // name, so the others keep their defaults.
    void VisitBool(const FieldKey& k, bool& v) override {
        if (k.name == "_isSaveDisabled") v = disabled;
    }
    // An asset that was not given leaves its field untouched. Set reports whether the field took
    // the asset, so a refused one fails the test here and not later as a missing configuration.
    void VisitAssetRef(const FieldKey& k, AssetRefAccess& r) override {
        if (k.name == "_missionOrderConfig" && order) {
            EXPECT_TRUE(r.Set(order));
        }
        if (k.name == "_helicopterList" && helicopters) {
            EXPECT_TRUE(r.Set(helicopters));
        }
    }
};

// Hears OnLoadSave while enabled.
class LoadListener final : public Behaviour {
public:
    int heard = 0;

protected:
    // Listening follows the enabled state, so whether a listener hears the load depends on being
    // enabled before the save system starts.
    void OnEnable() override { SaveSystem::OnLoadSave.Add(this, &LoadListener::OnLoad); }
    void OnDisable() override { SaveSystem::OnLoadSave.Remove(this, &LoadListener::OnLoad); }

private:
    void OnLoad(SaveData&) { ++heard; }
};

// Binary mode keeps the bytes as they are, so two reads can be compared exactly. A file that
// cannot be opened gives an empty text.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The folder is created first because an output stream does not create it. The stream is a
// temporary, so the file is written and closed when the statement ends.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

AssetRef<game::WeaponSettings> Weapon(game::WeaponTypes type, int model) {
    auto w = MakeAsset<game::WeaponSettings>();
    w->Type = type;
    w->Model = model;
    return w;
}

// Machine guns get models 0 and 1, the other two kinds only model 0. Each default is the same
// asset object as the first entry of its list, which keeps the rule that a default must be
// available.
AssetRef<game::HelicopterSetting> Helicopter(game::HelicopterTypes type, bool openFromStart) {
    auto h = MakeAsset<game::HelicopterSetting>();
    h->Type = type;
    h->UpgradeConfig = MakeAsset<game::HelicopterUpgradeConfig>();
    h->UpgradeConfig->IsOpenFromStart = openFromStart;
    h->DefaultMachineGun = Weapon(game::WeaponTypes::MachineGun, 0);
    h->AvailableMachineGuns = {h->DefaultMachineGun, Weapon(game::WeaponTypes::MachineGun, 1)};
    h->DefaultRocket = Weapon(game::WeaponTypes::Rocket, 0);
    h->AvailableRockets = {h->DefaultRocket};
    h->DefaultAutoAimRocket = Weapon(game::WeaponTypes::AutoAimRocket, 0);
    h->AvailableAutoAimRockets = {h->DefaultAutoAimRocket};
    return h;
}

class SaveSystemTest : public heli::test::EngineTest {
protected:
    // The data path is redirected before any save system exists, so the tests read and write only
    // the temporary folder. The instance and the listeners are static and are cleared so that
    // nothing remains from an earlier test.
    SaveSystemTest() {
        Application::SetDataPath(folder);
        SaveSystem::ClearInstance();
        SaveSystem::OnLoadSave.Clear();

        helicopters = MakeAsset<game::HelicoptersList>();
        // One helicopter is open from the start and one is not, so both sides of the ownership
        // defaults can be checked.
        helicopters->Helicopters = {Helicopter(game::HelicopterTypes::MH6_Little_Bird, true),
                                    Helicopter(game::HelicopterTypes::UH_1B_Huey, false)};
        order = MakeAsset<game::MissionOrderConfig>();
        for (const char* id : {"Tutorial_01", "Mission_001"}) {
            auto m = MakeAsset<game::MissionConfig>();
            m->ID = id;
            m->IsTutorial = std::string(id).starts_with("Tutorial");
            order->OrderedMissions.push_back(m);
        }
        // The order is put together in code and does not pass through an asset load, which would
        // otherwise build these lists.
        order->RebuildDerivedLists();
    }
    // The progress service is bound to a record owned by the save system, and one test installs a
    // clock that lives on its stack; both links are cut here, along with the data path.
    ~SaveSystemTest() override {
        SaveSystem::ClearInstance();
        SaveSystem::OnLoadSave.Clear();
        game::MissionsProgressService::Reset();
        WallClock::Set(nullptr);
        Application::SetDataPath(Application::DefaultDataPath());
    }

    // The object is inactive while the component is added and its fields are set, so the start-up
    // code does not run on empty fields. Activating it runs that code at once: on return the
    // record is loaded and the start-up write has been tried.
    SaveSystem* Start(bool disabled = false) {
        GameObject* boot = GameObject::Create("Boot");
        boot->SetActive(false);
        SaveSystem* s = boot->AddComponent<SaveSystem>();
        FieldSetter setter;
        setter.disabled = disabled;
        setter.order = order.Shared();
        setter.helicopters = helicopters.Shared();
        s->Fields(setter);
        boot->SetActive(true);
        return s;
    }
    std::filesystem::path SaveFile() const { return folder / "saves" / "Helicopter.tarnwick.json"; }
    // Reads the file through a store of its own, so a comparison with Data() shows what reached
    // the disk. If nothing loads, the expectation fails and an empty record is returned so that
    // the test can go on.
    SaveData Stored() {
        SaveStore store(folder);
        auto loaded = store.Load<SaveData>(SaveSystem::FileName);
        EXPECT_TRUE(loaded.Loaded());
        return loaded.value.value_or(SaveData());
    }
    // Counts the log lines for successful writes, which tells how many writes took place since the
    // log was last cleared.
    int SavedLines() const {
        int n = 0;
        for (const auto& e : const_cast<SaveSystemTest*>(this)->log().Entries())
            if (e.text.find("<color=green>Игра сохранена</color>") != std::string::npos) ++n;
        return n;
    }

    heli::test::TempDir folder{"heli-save"};
    AssetRef<game::HelicoptersList> helicopters;
    AssetRef<game::MissionOrderConfig> order;
};

TEST_F(SaveSystemTest, FirstStartOwnsOpenHelicoptersWithDefaultWeaponsAndWritesTheRecord) {
    SaveSystem* s = Start();
    auto& record = s->Data().Helicopters;
    auto& bird = record.GetHelicopterData(game::HelicopterTypes::MH6_Little_Bird);
    EXPECT_TRUE(bird.IsOpen);
    auto& guns = bird.GetWeaponData(game::WeaponTypes::MachineGun);
    EXPECT_EQ(guns.SelectedModelId, 0);
    EXPECT_TRUE(guns.Models.at(0).IsOpen);
    // The second gun has an entry as well, but a closed one: only the default model comes with the
    // helicopter.
    EXPECT_FALSE(guns.Models.at(1).IsOpen);
    EXPECT_EQ(bird.Weapons.size(), 3u);
    auto& huey = record.GetHelicopterData(game::HelicopterTypes::UH_1B_Huey);
    EXPECT_FALSE(huey.IsOpen);
    // A closed helicopter still gets its default weapon selected, so its record is ready when it
    // is bought.
    EXPECT_EQ(huey.GetWeaponData(game::WeaponTypes::Rocket).SelectedModelId, 0);

    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(Stored(), s->Data());
    EXPECT_EQ(SavedLines(), 1);
    EXPECT_EQ(s->FailedSaves(), 0);
    EXPECT_FALSE(log().Contains(LogLevel::Warning, "save repaired")) << "a fresh record needs no repair";
    // Mission progress is bound to the live record.
    EXPECT_TRUE(game::MissionsProgressService::IsBoundTo(s->Data().Missions));
    // The tutorial comes first in the order and nothing is completed yet, so it is next; this also
    // shows that the mission order reached the service.
    EXPECT_EQ(game::MissionsProgressService::GetNextUncompletedMission().Mission->ID, "Tutorial_01");
}

// The Huey is not open from the start, but the stored record owns it. Applying the defaults at
// start may add ownership and must not reset what was stored.
TEST_F(SaveSystemTest, AStoredRecordIsLoadedAndOwnershipIsNeverTakenAway) {
    SaveData stored;
    auto& huey = stored.Helicopters.GetHelicopterData(game::HelicopterTypes::UH_1B_Huey);
    huey.IsOpen = true;
    huey.GetWeaponData(game::WeaponTypes::MachineGun).Models[0] = game::WeaponModelSaveData(true);
    huey.GetWeaponData(game::WeaponTypes::MachineGun).Models[0].Level = 4;
    // Model 1 is selected because the default is 0: if the start-up put the default back, the
    // check below would see it.
    huey.GetWeaponData(game::WeaponTypes::MachineGun).SelectedModelId = 1;
    huey.GetWeaponData(game::WeaponTypes::MachineGun).Models[1] = game::WeaponModelSaveData(true);
    stored.Tutorial.IsBattleTutorialCompleted = true;
    ASSERT_TRUE(SaveStore(folder).Save(SaveSystem::FileName, stored));

    SaveSystem* s = Start();
    auto& loaded = s->Data().Helicopters.GetHelicopterData(game::HelicopterTypes::UH_1B_Huey);
    EXPECT_TRUE(loaded.IsOpen);  // its setting is not open from start
    EXPECT_EQ(loaded.GetWeaponData(game::WeaponTypes::MachineGun).Models.at(0).Level, 4);
    EXPECT_EQ(loaded.GetWeaponData(game::WeaponTypes::MachineGun).SelectedModelId, 1);
    EXPECT_FALSE(s->IsBattleTutorial());
    // The start-up write also runs after a load, so the file must match the record in memory.
    EXPECT_EQ(Stored(), s->Data());
}

TEST_F(SaveSystemTest, DisabledSavingWritesNothingAtStartOrLater) {
    SaveData stored;
    stored.Missions.TotalMissionsCompleted = 7;
    ASSERT_TRUE(SaveStore(folder).Save(SaveSystem::FileName, stored));
    // The exact bytes are kept, so even a rewrite with the same values in another layout would be
    // noticed.
    const std::string before = ReadText(SaveFile());

    SaveSystem* s = Start(/*disabled=*/true);
    EXPECT_EQ(s->Data().Missions.TotalMissionsCompleted, 7);  // still loaded
    // The record in memory now differs from the file (8 against 7), so a write that slipped
    // through would change the bytes.
    s->Data().Missions.TotalMissionsCompleted = 8;
    s->Save();
    s->Save(true);
    EXPECT_EQ(ReadText(SaveFile()), before);
    EXPECT_EQ(SavedLines(), 0);
    EXPECT_EQ(s->FailedSaves(), 0) << "a disabled write is no failure";
}

// With no file beforehand, neither the start-up write nor an explicit Save may create one.
TEST_F(SaveSystemTest, DisabledSavingOnAnEmptyStoreNeverCreatesTheFile) {
    SaveSystem* s = Start(/*disabled=*/true);
    s->Save();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

// The counter goes to 2 in memory at once, but the file keeps 0 until both tutorial flags are set.
// Completing only the battle tutorial is not enough.
TEST_F(SaveSystemTest, SaveIfNotTutorialWritesOnlyAfterBothTutorials) {
    SaveSystem* s = Start();
    s->Data().Missions.LoseCounter = 2;
    s->SaveIfNotTutorial();
    EXPECT_EQ(Stored().Missions.LoseCounter, 0);
    s->Data().Tutorial.IsBattleTutorialCompleted = true;
    s->SaveIfNotTutorial();
    EXPECT_EQ(Stored().Missions.LoseCounter, 0);  // the hub tutorial is still running
    s->Data().Tutorial.IsHubTutorialCompleted = true;
    s->SaveIfNotTutorial();
    EXPECT_EQ(Stored().Missions.LoseCounter, 2);
    EXPECT_EQ(SavedLines(), 2);  // start and the last call
}

TEST_F(SaveSystemTest, ACorruptSaveIsMovedAsideAndTheGameStartsFresh) {
    WriteText(SaveFile(), "{ not json");
    SaveSystem* s = Start();
    EXPECT_EQ(s->Data().Missions.TotalMissionsCompleted, 0);
    EXPECT_TRUE(s->Data().Helicopters.GetHelicopterData(game::HelicopterTypes::MH6_Little_Bird).IsOpen);
    // Writing stays allowed because the bad file was moved out of the way, so the fresh record
    // overwrites nothing.
    EXPECT_FALSE(s->IsWritingBlocked());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "не прочитано"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "игра начата с нового сохранения"));

    // The evidence is kept beside the fresh record that the start wrote.
    int moved = 0;
    // Apart from the save itself the folder must hold exactly one file, with the unreadable text
    // unchanged.
    for (const auto& e : std::filesystem::directory_iterator(folder / "saves")) {
        if (e.path() == SaveFile()) continue;
        EXPECT_EQ(ReadText(e.path()), "{ not json");
        ++moved;
    }
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(Stored(), s->Data());
}

TEST_F(SaveSystemTest, ACorruptSaveThatCannotBeMovedIsNeverOverwritten) {
    // The name of the moved file contains the time, so a fixed clock makes it predictable:
    // 15:03:22 on 27 December 2026 becomes 20261227T150322Z.
    FakeWallClock clock{DateTime(2026, 12, 27, 15, 3, 22, DateTimeKind::Utc)};
    WallClock::Set(&clock);
    // Every name the file could be moved to is taken.
    const std::string taken = "Helicopter.tarnwick.json.corrupt-20261227T150322Z";
    WriteText(folder / "saves" / taken, "");
    // The plain name and the suffixes -1 to -999 make 1000 taken names, after which the move is
    // given up.
    for (int n = 1; n < 1000; ++n) WriteText(folder / "saves" / (taken + "-" + std::to_string(n)), "");
    WriteText(SaveFile(), "garbage");

    SaveSystem* s = Start();
    EXPECT_TRUE(s->IsWritingBlocked());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "запись отключена до конца сеанса"));
    // Both tutorials are marked complete so that SaveIfNotTutorial really asks for a write and is
    // not skipped for its own reason.
    s->Data().Tutorial.IsBattleTutorialCompleted = true;
    s->Data().Tutorial.IsHubTutorialCompleted = true;
    s->Save();
    s->SaveIfNotTutorial();
    EXPECT_EQ(ReadText(SaveFile()), "garbage");
    EXPECT_EQ(SavedLines(), 0);
    EXPECT_EQ(s->Data().Missions.TotalMissionsCompleted, 0);  // playing on a fresh record
    // Every write asked for is lost progress: the start-up write and the two above.
    EXPECT_EQ(s->FailedSaves(), 3);
    EXPECT_NE(s->LastSaveFailure().find("could not be moved aside"), std::string::npos) << s->LastSaveFailure();
}

TEST_F(SaveSystemTest, AFailedWriteLogsAnErrorNamingTheFileAndNoSuccessLine) {
    SaveSystem* s = Start();
    // The start-up write must have worked, so that the failures below can come only from the
    // obstacle put in place next.
    ASSERT_EQ(SavedLines(), 1);
    // The saves folder becomes a plain file: nothing can be written inside it.
    std::filesystem::remove_all(folder / "saves");
    WriteText(folder / "saves", "in the way");
    // Clearing the log removes the success line of the start-up write; the count of 0 below then
    // covers only the failed one.
    log().Clear();
    s->Save();
    EXPECT_EQ(SavedLines(), 0);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Helicopter.tarnwick.json"));
    s->Save();
    // The counter adds up over the session, so two failed calls give 2.
    EXPECT_EQ(s->FailedSaves(), 2);
    EXPECT_NE(s->LastSaveFailure().find((folder / "saves").string()), std::string::npos) << s->LastSaveFailure();
}

TEST_F(SaveSystemTest, OnlyListenersEnabledBeforeTheSaveSystemHearOnLoadSave) {
    // The new object is active, so the listener subscribes as soon as it is added, before Start
    // raises the event.
    LoadListener* early = GameObject::Create("Early")->AddComponent<LoadListener>();
    Start();
    LoadListener* late = GameObject::Create("Late")->AddComponent<LoadListener>();
    // Three frames pass to show that the event is not raised again: the early listener stays at 1,
    // and the late one is not told afterwards.
    Step(3);
    EXPECT_EQ(early->heard, 1);
    EXPECT_EQ(late->heard, 0);
}

TEST_F(SaveSystemTest, ASecondSaveSystemLoadsNothingAndKeepsTheFirstBound) {
    SaveSystem* first = Start();
    SaveSystem* second = Start();
    Step();
    EXPECT_EQ(SaveSystem::Instance(), first);
    EXPECT_NE(second, first);
    // The only success line belongs to the first system; a second start-up write could have
    // replaced the player's record.
    EXPECT_EQ(SavedLines(), 1);
    EXPECT_TRUE(game::MissionsProgressService::IsBoundTo(first->Data().Missions));
}

}  // namespace
