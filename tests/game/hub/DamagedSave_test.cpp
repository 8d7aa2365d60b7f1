// Saves that parse but hold what the game cannot use: each loads into the real game up to the
// hub, is repaired with one warning per member, and the start-up write stores the repaired
// value. The readers of those values hold at the int limits as well.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/store/JsonArchive.h"
#include "engine/store/SaveStore.h"
#include "game/battle/MissionsProgressService.h"
#include "game/combat/readiness/ReadinessConfig.h"
#include "game/interface/MissionNumberText.h"
#include "game/interface/hub/StatsPanelDraw.h"
#include "tests/game/hub/HubScene.h"

using namespace engine;
using game::HelicopterTypes;
using game::WeaponTypes;

namespace {

// As a player's record stands after the tutorials: the first helicopter with its machine gun
// and rocket, the three tutorial missions won.
game::SaveData PlayedRecord() {
    // Starts from the defaults and adds only what the rows need. The record has to be consistent
    // in itself, because any repair beyond a row's own damage would add a line and fail that row.
    game::SaveData data;
    data.Tutorial.IsBattleTutorialCompleted = true;
    data.Tutorial.IsHubTutorialCompleted = true;
    data.Resources.Resources[game::CurrencyType::Soft] = 500;
    game::HelicopterSaveData& helicopter = data.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird);
    helicopter.IsOpen = true;
    helicopter.GetWeaponData(WeaponTypes::MachineGun).Unlock(0);
    // Model 0 is the only one unlocked here in either slot, which is why selecting model 1 counts
    // as not owned in the table below.
    helicopter.GetWeaponData(WeaponTypes::Rocket).Unlock(0);
    for (const char* id : {"Tutorial_01", "Tutorial_02", "Tutorial_03"}) {
        // The order is relied on: the row for failed attempts damages entry 1 and expects the
        // warning to name Tutorial_02.
        game::MissionProgressSaveData& mission = data.Missions.Missions.emplace_back(id);
        mission.CompletedOnce = true;
        mission.TimesCompleted = 1;
    }
    // Agrees with the three completed records above; the row that damages this total expects 3
    // back.
    data.Missions.TotalMissionsCompleted = 3;
    return data;
}

// These helpers return references into the record, so a row can use the same one to damage a value
// and to read it after the repair.
game::HelicopterSaveData& Bird(game::SaveData& d) { return d.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird); }
game::WeaponSlotSaveData& Slot(game::SaveData& d, WeaponTypes type) { return Bird(d).GetWeaponData(type); }
int& BirdLevel(game::SaveData& d) { return Bird(d).Upgrades.Upgrades[game::HelicopterUpgradeTypes::General]; }

// The path prefix as the warnings spell it. It must stay above DamageRows, which joins it into its
// texts while globals are initialised in order of definition.
const std::string BirdMember = "Helicopters.Helicopters.MH6_Little_Bird";

// A number for an enumerator: what a record holds when its file names no enumerator.
std::function<void(OrderedJson&)> ActiveHelicopterNumbered(int number) {
    // Written into the JSON after the record has been converted, in place of the enumerator's own
    // value. The number is captured by value because the function is called long after this one
    // has returned.
    return [number](OrderedJson& j) { j["Helicopters"]["ActiveHelicopter"] = number; };
}

// One kind of damage and its outcome. The test applies `damage` and `patch` before the game
// starts, then runs `observe` twice, on the live record and on the one read back from disk.
struct DamageRow {
    const char* name;
    std::function<void(game::SaveData&)> damage;  // on the record, then `patch` on its file
    std::vector<std::string> repaired;  // the members named, in order
    // What the row is about, read from a record, and the repaired value it must show.
    std::function<std::string(game::SaveData&)> observe;
    std::string expected;
    // Empty for rows whose damage can be expressed on the typed record; the test checks for that
    // before calling it.
    std::function<void(OrderedJson&)> patch = {};
};
// GoogleTest finds this overload through the argument's type and uses it in place of its default
// print of the struct.
void PrintTo(const DamageRow& row, std::ostream* os) { *os << row.name; }

// Levels are brought to the nearest end of their range: INT_MAX becomes 10 for the helicopter and
// 9 for a weapon, INT_MIN becomes 0 for both. Selections fall back to model 0, negative balances
// and counters to 0, and the active helicopter to MH6_Little_Bird. A new row needs its repaired
// members in the order in which they are logged.
const DamageRow DamageRows[] = {
    {"HelicopterLevelAtIntMax", [](game::SaveData& d) { BirdLevel(d) = INT_MAX; },
     {BirdMember + ".Upgrades.Upgrades.General"}, [](game::SaveData& d) { return std::to_string(BirdLevel(d)); }, "10"},
    {"HelicopterLevelAtIntMin", [](game::SaveData& d) { BirdLevel(d) = INT_MIN; },
     {BirdMember + ".Upgrades.Upgrades.General"}, [](game::SaveData& d) { return std::to_string(BirdLevel(d)); }, "0"},
    {"WeaponLevelAtIntMax", [](game::SaveData& d) { Slot(d, WeaponTypes::Rocket).Models.at(0).Level = INT_MAX; },
     {BirdMember + ".Weapons.Rocket.Models.0.Level"},
     [](game::SaveData& d) { return std::to_string(Slot(d, WeaponTypes::Rocket).Models.at(0).Level); }, "9"},
    {"WeaponLevelAtIntMin", [](game::SaveData& d) { Slot(d, WeaponTypes::MachineGun).Models.at(0).Level = INT_MIN; },
     {BirdMember + ".Weapons.MachineGun.Models.0.Level"},
     [](game::SaveData& d) { return std::to_string(Slot(d, WeaponTypes::MachineGun).Models.at(0).Level); }, "0"},
    {"SelectedModelAtIntMax", [](game::SaveData& d) { Slot(d, WeaponTypes::MachineGun).SelectedModelId = INT_MAX; },
     {BirdMember + ".Weapons.MachineGun.SelectedModelId"},
     [](game::SaveData& d) { return std::to_string(Slot(d, WeaponTypes::MachineGun).SelectedModelId); }, "0"},
    {"SelectedModelAtIntMin", [](game::SaveData& d) { Slot(d, WeaponTypes::Rocket).SelectedModelId = INT_MIN; },
     {BirdMember + ".Weapons.Rocket.SelectedModelId"},
     [](game::SaveData& d) { return std::to_string(Slot(d, WeaponTypes::Rocket).SelectedModelId); }, "0"},
    {"SelectedModelNotOwned", [](game::SaveData& d) { Slot(d, WeaponTypes::MachineGun).SelectedModelId = 1; },
     {BirdMember + ".Weapons.MachineGun.SelectedModelId"},
     [](game::SaveData& d) { return std::to_string(Slot(d, WeaponTypes::MachineGun).SelectedModelId); }, "0"},
    {"TotalMissionsAtIntMin", [](game::SaveData& d) { d.Missions.TotalMissionsCompleted = INT_MIN; },
     {"Missions.TotalMissionsCompleted"}, [](game::SaveData& d) { return std::to_string(d.Missions.TotalMissionsCompleted); },
     "3"},
    {"LoseCounterAtIntMin", [](game::SaveData& d) { d.Missions.LoseCounter = INT_MIN; }, {"Missions.LoseCounter"},
     [](game::SaveData& d) { return std::to_string(d.Missions.LoseCounter); }, "0"},
    {"TimesFailedAtIntMin", [](game::SaveData& d) { d.Missions.Missions[1].TimesFailed = INT_MIN; },
     {"Missions.Missions[Tutorial_02].TimesFailed"},
     [](game::SaveData& d) { return std::to_string(d.Missions.Missions[1].TimesFailed); }, "0"},
    {"NegativeSoftBalance", [](game::SaveData& d) { d.Resources.Resources[game::CurrencyType::Soft] = -1000000; },
     {"Resources.Resources.Soft"}, [](game::SaveData& d) { return std::to_string(d.Resources.SoftCurrency()); }, "0"},
    {"HardBalanceAtIntMin", [](game::SaveData& d) { d.Resources.Resources[game::CurrencyType::Hard] = INT_MIN; },
     {"Resources.Resources.Hard"}, [](game::SaveData& d) { return std::to_string(d.Resources.HardCurrency()); }, "0"},
    // The stored record must not gain a helicopter of that number either.
    {"UnknownActiveHelicopter", [](game::SaveData&) {}, {"Helicopters.ActiveHelicopter"},
     [](game::SaveData& d) {
         // The count is part of the text so that a lookup by the unknown number 99 that added an
         // entry would show up as "of 4".
         return std::string(EnumName(d.Helicopters.ActiveHelicopter)) + " of " + std::to_string(d.Helicopters.Helicopters.size());
     },
     "MH6_Little_Bird of 3", ActiveHelicopterNumbered(99)},
    {"ActiveHelicopterAtIntMin", [](game::SaveData&) {}, {"Helicopters.ActiveHelicopter"},
     [](game::SaveData& d) { return std::string(EnumName(d.Helicopters.ActiveHelicopter)); }, "MH6_Little_Bird",
     ActiveHelicopterNumbered(INT_MIN)},
    {"ActiveHelicopterNotOwned", [](game::SaveData& d) { d.Helicopters.ActiveHelicopter = HelicopterTypes::AH_64D_Apache; },
     {"Helicopters.ActiveHelicopter"}, [](game::SaveData& d) { return std::string(EnumName(d.Helicopters.ActiveHelicopter)); },
     "MH6_Little_Bird"},
    // A done battle tutorial means its missions were won: the next one is the first regular mission.
    {"MissionRecordsMissingWithTheTutorialDone",
     [](game::SaveData& d) {
         // With both the records and the total gone, four repairs are expected: one for each
         // tutorial mission, then the total.
         d.Missions.Missions.clear();
         d.Missions.TotalMissionsCompleted = 0;
     },
     {"Missions.Missions[Tutorial_01]", "Missions.Missions[Tutorial_02]", "Missions.Missions[Tutorial_03]",
      "Missions.TotalMissionsCompleted"},
     [](game::SaveData& d) {
         // Each mission adds its id and a plus if completed or a minus if not, so one string pins
         // ids, order, completion and total together.
         std::string done;
         for (const auto& m : d.Missions.Missions) done += m.MissionId + (m.CompletedOnce ? "+ " : "- ");
         return done + std::to_string(d.Missions.TotalMissionsCompleted);
     },
     "Tutorial_01+ Tutorial_02+ Tutorial_03+ 3"},
};

// The TEST_F cases below share this fixture but have no parameter, so GetParam may be called only
// from the TEST_P body, not from the fixture's own members.
class DamagedSave : public heli::test::HubTest, public ::testing::WithParamInterface<DamageRow> {
protected:
    // Picks log entries that begin with the prefix, in log order. The level is not looked at here;
    // the test checks separately that each line is a warning.
    std::vector<std::string> RepairLines() {
        std::vector<std::string> lines;
        for (const auto& e : log().Entries())
            if (e.text.rfind("save repaired: ", 0) == 0) lines.push_back(e.text);
        return lines;
    }
};

TEST_P(DamagedSave, LoadsIntoTheHubRepairedWithOneLinePerMemberAndTheRepairIsStored) {
    const DamageRow& row = GetParam();
    game::SaveData damaged = PlayedRecord();
    row.damage(damaged);
    // Damage goes in before the conversion and the patch after it, since the patch works on the
    // JSON tree.
    OrderedJson file = ToJson(damaged);
    if (row.patch) row.patch(file);
    // Must be on disk before PlayIntoHub, because start-up is what loads and repairs it.
    ASSERT_TRUE(engine::SaveStore(folder).SaveDocument(game::SaveSystem::FileName, file));

    ASSERT_NE(PlayIntoHub(), nullptr);
    const std::vector<std::string> lines = RepairLines();
    // Stops on a mismatch, as the loop uses the same index for both vectors.
    ASSERT_EQ(lines.size(), row.repaired.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Matching through " was " makes the member name match in full, not just as the beginning
        // of a longer path. The old value after it is left open.
        EXPECT_EQ(lines[i].rfind("save repaired: " + row.repaired[i] + " was ", 0), 0u) << lines[i];
        EXPECT_TRUE(log().Contains(LogLevel::Warning, lines[i]));
    }
    EXPECT_EQ(row.observe(Record()), row.expected) << "the live record";
    // A new store reads the file again, so this value comes from disk and not from the live
    // record.
    auto stored = engine::SaveStore(folder).Load<game::SaveData>(game::SaveSystem::FileName);
    ASSERT_TRUE(stored.Loaded());
    EXPECT_EQ(row.observe(*stored.value), row.expected) << "the start-up write";
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    // Holds for every row: whatever was damaged, the three tutorials still count as won and the
    // first regular mission comes next.
    const game::MissionData next = game::MissionsProgressService::GetNextUncompletedMission();
    ASSERT_TRUE(next.Mission);
    EXPECT_EQ(next.Mission->ID, "Mission_001");
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DamagedSave, ::testing::ValuesIn(DamageRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The baseline of the table: the undamaged record gives no repair lines, so those seen above come
// from the damage alone.
TEST_F(DamagedSave, ARecordAsTheGameWritesItNeedsNoRepair) {
    ASSERT_TRUE(engine::SaveStore(folder).Save(game::SaveSystem::FileName, PlayedRecord()));
    ASSERT_NE(PlayIntoHub(), nullptr);
    EXPECT_TRUE(RepairLines().empty()) << ::testing::PrintToString(RepairLines());
}

// No save is written first, so start-up has to create the record itself, and its defaults must
// pass the same checks.
TEST_F(DamagedSave, AFreshRecordNeedsNoRepair) {
    ASSERT_NE(PlayIntoHub(), nullptr);
    EXPECT_TRUE(RepairLines().empty()) << ::testing::PrintToString(RepairLines());
}

// The readers of levels, model numbers and win counts, given the int limits directly.
struct LimitRow {
    const char* name;
    // Called inside the test body, with the engine fixture set up. `expected` is computed earlier,
    // when the suite is registered, so a localized text has to come out the same at both times.
    std::function<std::string()> read;
    std::string expected;
};
void PrintTo(const LimitRow& row, std::ostream* os) { *os << row.name; }

class IntLimits : public heli::test::EngineTest, public ::testing::WithParamInterface<LimitRow> {};

TEST_P(IntLimits, HoldWithoutOverflow) { EXPECT_EQ(GetParam().read(), GetParam().expected); }

// Every model score is 1, so the result follows the model number directly. Only the first weapon
// pair takes the arguments; the other two pass -1, which adds nothing, as the row without a model
// shows with its total of 1.
float Readiness(int model, int level) {
    auto config = MakeAsset<game::ReadinessConfig>();
    config->HelicopterModelScore = config->MachineGunModelScore = config->RocketModelScore = config->AutoAimRocketModelScore = 1;
    return config->GetReadinessScore(HelicopterTypes::MH6_Little_Bird, 0, model, level, -1, 0, -1, 0);
}

// Levels are shown one higher than stored: 10 reads as 11 and INT_MIN as -2147483647, while
// INT_MAX stays put because adding one would overflow. Mission numbers go the other way, with 3
// wins giving #1 and INT_MIN staying as it is. The readiness row prints a comparison, so "1" means
// true: a model number that wrapped round would be negative and fail to exceed 2.0e9. The upgrade
// name also counts one up, from 0 to level 1, and stops at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Table, IntLimits,
    ::testing::Values(
        LimitRow{"StatsLevelAtIntMax", [] { return game::StatsLevelText(INT_MAX, INT_MAX); },
                 Localization::Get("Hub_Helicopter_Level") + " 2147483647/2147483647"},
        LimitRow{"StatsLevelAtIntMin", [] { return game::StatsLevelText(INT_MIN, 10); },
                 Localization::Get("Hub_Helicopter_Level") + " -2147483647/11"},
        LimitRow{"MissionNumberAtIntMin", [] { return game::MissionNumberText(INT_MIN); },
                 Localization::Get("FinishUI_MissionComplete_Prefix") + " #-2147483648"},
        LimitRow{"MissionNumberAfterTheTutorials", [] { return game::MissionNumberText(3); },
                 Localization::Get("FinishUI_MissionComplete_Prefix") + " #1"},
        LimitRow{"ReadinessOfModelAtIntMax", [] { return std::to_string(Readiness(INT_MAX, 0) > 2.0e9f); }, "1"},
        LimitRow{"ReadinessOfNoModel", [] { return std::to_string(Readiness(-1, 0)); }, std::to_string(1.0f)},
        LimitRow{"AutoplayerUpgradeAtIntMax", [] { return heli_app::Autoplayer::UpgradeName("Weapon Rocket_0", INT_MAX); },
                 "Weapon Rocket_0 level 2147483647"},
        LimitRow{"AutoplayerUpgradeFromZero",
                 [] { return heli_app::Autoplayer::UpgradeName("Helicopter MH6_Little_Bird", 0); },
                 "Helicopter MH6_Little_Bird level 1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
