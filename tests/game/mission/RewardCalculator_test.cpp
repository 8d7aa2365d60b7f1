// Reward lines from a battle's statistics, and the end sequence that credits and saves them.
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/rewards/RewardCalculator.h"
#include "game/battle/rewards/RewardDatabase.h"
#include "game/foundation/save/MissionsProgressSaveData.h"
#include "tests/support/ParamNames.h"

using game::BattleStats;
using game::EnemyTypes;
using game::MissionsProgressService;
using game::RewardCalculator;
using game::RewardResult;
using game::RewardTypes;

namespace {

using Lines = std::vector<std::pair<RewardTypes, int>>;

// Copies the lines in the order Rewards() yields them, so comparing with a Lines value checks
// order and number of lines as well as amounts. An unexpected extra line fails the test.
Lines LinesOf(const RewardResult& r) {
    Lines out;
    for (const auto& [type, amount] : r.Rewards()) out.emplace_back(type, amount);
    return out;
}

// A result depends on two things set up here: the prices in the database, and whether M1 was
// already won, which MissionsProgressService keeps. A test that wants a replay therefore registers
// a win before it calculates.
class RewardCalculatorTest : public ::testing::Test {
protected:
    RewardCalculatorTest() {
        engine::Log::SetStderr(false);
        // The order inside the database holds this same mission, so a test that changes
        // mission->HealthReward or mission->MissionReward after construction changes what
        // Calculate pays.
        mission = engine::MakeAsset<game::MissionConfig>();
        mission->ID = "M1";
        mission->SetName("M1");
        mission->MissionReward = 1000;
        mission->HealthReward = 200;
        auto order = engine::MakeAsset<game::MissionOrderConfig>();
        // The list is filled before RebuildDerivedLists runs, and both are done before the
        // database and the progress service receive the order.
        order->OrderedMissions.push_back(mission);
        order->RebuildDerivedLists();
        auto enemies = engine::MakeAsset<game::EnemyRewardList>();
        // Positions matter: the saturation test reaches the Tank entry as Rewards[1], so a new
        // entry belongs after it.
        enemies->Rewards = {{EnemyTypes::Soldier, 10}, {EnemyTypes::Tank, 100}, {EnemyTypes::Pickup, 25},
                            {EnemyTypes::SniperTower, 45}};
        auto buildings = engine::MakeAsset<game::DestructionRewardList>();
        buildings->Rewards = {{game::DestructibleObjectTypes::Small, 25}};
        database = engine::MakeAsset<game::RewardDatabase>();
        database->Missions = order;
        database->EnemyRewards = enemies;
        database->DestructionReward = buildings;
        MissionsProgressService::Initialize(order, save);
    }
    // The progress service is static and was given this fixture's save, so it is reset here, while
    // the save member still exists and before the next test initialises the service again.
    ~RewardCalculatorTest() override { MissionsProgressService::Reset(); }

    // Statistics for M1 whose only kills are soldiers. Health is a share from 0 to 1 and the
    // duration is in seconds; chest, destroyed objects and remaining enemies keep their defaults
    // unless the test sets them.
    static BattleStats Battle(bool win, int soldiers, float health, float duration) {
        BattleStats s;
        s.MissionId = "M1";
        s.IsWin = win;
        for (int i = 0; i < soldiers; ++i) s.RegisterKill(EnemyTypes::Soldier);
        s.PlayerHealthNormalized = health;
        s.BattleDuration = duration;
        return s;
    }

    engine::AssetRef<game::MissionConfig> mission;
    engine::AssetRef<game::RewardDatabase> database;
    game::MissionsProgressSaveData save;
};

TEST_F(RewardCalculatorTest, AFirstWinListsEveryLineInOrder) {
    // Three soldiers at 10 make 30. 0.73 of the 200 health reward is 146, which rounds to tens as
    // 150. 59.9 s is cut to 59, not rounded up to 60.
    BattleStats s = Battle(true, 3, 0.73f, 59.9f);
    s.RegisterDestroy(game::DestructibleObjectTypes::Small);
    s.ChestBonus = 40;
    RewardResult r = RewardCalculator::Calculate(s, *database);
    // Currency is the sum of the money lines, 30 + 1000 + 150 + 25 + 40 = 1245; the seconds are
    // listed but not added. No TimeBonus line appears, because the mission's time settings were
    // left alone.
    EXPECT_EQ(LinesOf(r), (Lines{{RewardTypes::EnemyKills, 30},
                                 {RewardTypes::Currency, 30 + 1000 + 150 + 25 + 40},
                                 {RewardTypes::MissionCompletion, 1000},
                                 {RewardTypes::HealthBonus, 150},
                                 {RewardTypes::DestructionBonus, 25},
                                 {RewardTypes::TimeInSeconds, 59},
                                 {RewardTypes::Chest, 40}}));
    EXPECT_EQ(r.Total(), 1245);
}

TEST_F(RewardCalculatorTest, AReplayEarnsNoCompletionLine) {
    // This win has to be registered before Calculate, which then finds M1 already completed and
    // leaves out the 1000. Kills and health still pay: 30 + 150.
    MissionsProgressService::RegisterWin(Battle(true, 0, 1.0f, 10.0f));
    RewardResult r = RewardCalculator::Calculate(Battle(true, 3, 0.73f, 10.0f), *database);
    EXPECT_EQ(r.Get(RewardTypes::MissionCompletion), 0);
    EXPECT_EQ(r.Total(), 30 + 150);
}

// A loss pays 0.7 of the kills, 30 x 0.7 = 21, and half of the done share of the mission reward,
// (1 - 0.5) x 0.5 x 1000 = 250. There is no completion line, and zero health leaves no health
// line.
TEST_F(RewardCalculatorTest, ALossScalesKillsAndPaysForProgress) {
    BattleStats s = Battle(false, 3, 0.0f, 20.0f);
    s.RemainingEnemiesPercent = 0.5f;
    RewardResult r = RewardCalculator::Calculate(s, *database);
    EXPECT_EQ(LinesOf(r), (Lines{{RewardTypes::EnemyKills, 21},
                                 {RewardTypes::Currency, 21 + 250},
                                 {RewardTypes::ProgressBonus, 250},
                                 {RewardTypes::TimeInSeconds, 20}}));
}

TEST_F(RewardCalculatorTest, ALossWithNothingDoneHoldsOnlyTheTime) {
    BattleStats s = Battle(false, 0, 0.0f, 5.5f);
    s.RemainingEnemiesPercent = 1.0f;
    RewardResult r = RewardCalculator::Calculate(s, *database);
    // Amounts of zero get no line, so with no kills and every enemy remaining just the time is
    // left, 5.5 s cut to 5. It is not money, hence a total of 0.
    EXPECT_EQ(LinesOf(r), (Lines{{RewardTypes::TimeInSeconds, 5}}));
    EXPECT_EQ(r.Total(), 0);
    EXPECT_EQ(LinesOf(r).back().first, RewardTypes::Currency);
}

struct HealthCase {
    const char* name;
    float health;
    int healthReward;
    int bonus;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

// RewardCalculatorTest already derives from testing::Test, so GetParam comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class HealthBonusTest : public RewardCalculatorTest, public ::testing::WithParamInterface<HealthCase> {};

// The bonus is health times reward, divided by ten, rounded with halves to even, then multiplied
// by ten. For 0.5 x 50 = 25 that is 2.5, then 2, then 20.
TEST_P(HealthBonusTest, RoundsTensHalvesToEven) {
    mission->HealthReward = GetParam().healthReward;
    // Makes the measured battle a replay, so the completion reward plays no part in it.
    MissionsProgressService::RegisterWin(Battle(true, 0, 1.0f, 1.0f));
    RewardResult r = RewardCalculator::Calculate(Battle(true, 0, GetParam().health, 0.0f), *database);
    EXPECT_EQ(r.Get(RewardTypes::HealthBonus), GetParam().bonus);
}

// The first two cases are exact halves that go opposite ways: 2.5 to 2 and 3.5 to 4. The 0.7 x 70
// case is no tie: 49 is 4.9 tens and gives 50.
INSTANTIATE_TEST_SUITE_P(Cases, HealthBonusTest,
                         ::testing::Values(HealthCase{"TwoAndAHalfGoesDown", 0.5f, 50, 20},
                                           HealthCase{"ThreeAndAHalfGoesUp", 0.5f, 70, 40},
                                           HealthCase{"SeventyThreePercentOf200", 0.73f, 200, 150},
                                           // 0.7 x 50 is 35 in float: 3.5 goes up to 4.
                                           HealthCase{"SeventyPercentOf50", 0.7f, 50, 40},
                                           HealthCase{"SeventyPercentOf70", 0.7f, 70, 50},
                                           HealthCase{"NoHealthNoLine", 0.0f, 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KillCase {
    const char* name;
    bool win;
    EnemyTypes type;
    int count;
    int kills;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillRewardTest : public RewardCalculatorTest, public ::testing::WithParamInterface<KillCase> {};

// A loss pays 0.7 of the kills; products that fall on a half in float round to even.
TEST_P(KillRewardTest, TheMultiplierIsAppliedInFloatHalvesToEven) {
    // Battle is asked for no soldiers, so the kills registered below are the only ones counted.
    BattleStats s = Battle(GetParam().win, 0, GetParam().win ? 1.0f : 0.0f, 10.0f);
    for (int i = 0; i < GetParam().count; ++i) s.RegisterKill(GetParam().type);
    // With all enemies remaining a loss earns no progress bonus, which leaves the kills as its
    // only money.
    s.RemainingEnemiesPercent = 1.0f;
    EXPECT_EQ(RewardCalculator::Calculate(s, *database).Get(RewardTypes::EnemyKills), GetParam().kills);
}

// A truck is worth 25 and a sniper tower 45. At 0.7 the trucks give 17.5, 52.5 and 87.5, which
// become 18, 52 and 88, and the tower's 31.5 becomes 32. Plain rounding up would turn 52.5 into
// 53. A win pays the full 25.
INSTANTIATE_TEST_SUITE_P(Cases, KillRewardTest,
                         ::testing::Values(KillCase{"LossThreeSoldiers", false, EnemyTypes::Soldier, 3, 21},
                                           KillCase{"LossOneTruck", false, EnemyTypes::Pickup, 1, 18},
                                           KillCase{"LossThreeTrucks", false, EnemyTypes::Pickup, 3, 52},
                                           KillCase{"LossFiveTrucks", false, EnemyTypes::Pickup, 5, 88},
                                           KillCase{"LossOneSniperTower", false, EnemyTypes::SniperTower, 1, 32},
                                           KillCase{"WinOneTruck", true, EnemyTypes::Pickup, 1, 25}),
                         heli::test::ByCaseName());

struct ProgressCase {
    const char* name;
    float remaining;
    int missionReward;
    int bonus;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class ProgressBonusTest : public RewardCalculatorTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressBonusTest, HalfTheDoneShareOfTheMissionRewardHalvesToEven) {
    mission->MissionReward = GetParam().missionReward;
    BattleStats s = Battle(false, 0, 0.0f, 10.0f);
    s.RemainingEnemiesPercent = GetParam().remaining;
    EXPECT_EQ(RewardCalculator::Calculate(s, *database).Get(RewardTypes::ProgressBonus), GetParam().bonus);
}

// 1000 with half the enemies left gives 0.5 x 0.5 x 1000 = 250. With all of them left the share is
// zero and Get returns 0.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressBonusTest,
                         ::testing::Values(ProgressCase{"HalfLeftOf1000", 0.5f, 1000, 250},
                                           // (1 - 0.3) x 0.5 x 50 is 17.5 in float.
                                           ProgressCase{"SeventyPercentDoneOf50", 0.3f, 50, 18},
                                           ProgressCase{"NothingDone", 1.0f, 1000, 0}),
                         heli::test::ByCaseName());

struct TimeCase {
    const char* name;
    float duration;
    int bonus;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TimeBonusTest : public RewardCalculatorTest, public ::testing::WithParamInterface<TimeCase> {};

// Slow at 120 s pays 100, fast at 60 s pays 350; the bonus is rounded to tens, halves to even.
TEST_P(TimeBonusTest, TheMissionsTimeSettingsPayInTens) {
    // The two pairs match by position: the first entries are the slow time and its pay, the second
    // the fast time and its pay. Between the limits the pay moves in a straight line.
    mission->TimeRange = {120.0f, 60.0f};
    mission->TimeReward = {100.0f, 350.0f};
    MissionsProgressService::RegisterWin(Battle(true, 0, 1.0f, 1.0f));
    // No kills, no health and a mission already won leave the time bonus as the only money, so the
    // total below must equal it.
    RewardResult r = RewardCalculator::Calculate(Battle(true, 0, 0.0f, GetParam().duration), *database);
    EXPECT_EQ(r.Get(RewardTypes::TimeBonus), GetParam().bonus);
    EXPECT_EQ(r.Total(), GetParam().bonus) << "the time bonus is money";
}

// Durations beyond either limit are held at that limit's pay: 50 s earns 350 and 150 s earns 100.
// At 114 s a tenth of the way is covered, so the pay is 100 + 0.1 x 250 = 125, rounded to 120.
INSTANTIATE_TEST_SUITE_P(Cases, TimeBonusTest,
                         ::testing::Values(TimeCase{"Fast", 50.0f, 350}, TimeCase{"AtTheFastLimit", 60.0f, 350},
                                           TimeCase{"Slow", 150.0f, 100},
                                           // 225, 125 and 175: 22.5 and 12.5 go down, 17.5 goes up.
                                           TimeCase{"Halfway", 90.0f, 220}, TimeCase{"ATenthOfTheWay", 114.0f, 120},
                                           TimeCase{"ThreeTenthsOfTheWay", 102.0f, 180}),
                         heli::test::ByCaseName());

TEST_F(RewardCalculatorTest, AMissionMissingFromTheDatabaseSkipsOnlyItsOwnLines) {
    BattleStats s = Battle(true, 3, 0.73f, 12.0f);
    // The id is changed after Battle has filled in M1, so the lookup finds no mission. Completion
    // and health need one; the kills (30) and the chest (5) do not, which gives 35.
    s.MissionId = "Unknown";
    s.ChestBonus = 5;
    RewardResult r = RewardCalculator::Calculate(s, *database);
    EXPECT_EQ(r.Get(RewardTypes::MissionCompletion), 0);
    EXPECT_EQ(r.Get(RewardTypes::HealthBonus), 0);
    EXPECT_EQ(r.Total(), 35);
}

TEST_F(RewardCalculatorTest, AnEmptyDatabasePaysTimeAndChestOnly) {
    BattleStats s = Battle(true, 3, 1.0f, 3.0f);
    s.ChestBonus = 7;
    // A default database holds no enemy prices, so the three kills are worth nothing.
    RewardResult r = RewardCalculator::Calculate(s, game::RewardDatabase());
    EXPECT_EQ(r.Total(), 7);
    EXPECT_EQ(r.Get(RewardTypes::TimeInSeconds), 3);
}

TEST_F(RewardCalculatorTest, HugeCountsAndRewardsSaturate) {
    // Entry 1 is the Tank. At this price two kills already exceed the int range, so the product
    // has to be clamped rather than computed in plain int.
    database->EnemyRewards->Rewards[1].Reward = std::numeric_limits<int>::max();
    BattleStats s = Battle(true, 0, 1.0f, 1.0f);
    // The count is written straight into the map instead of calling RegisterKill a thousand times.
    s.KilledEnemies[EnemyTypes::Tank] = 1000;
    s.ChestBonus = std::numeric_limits<int>::max();
    // Converting infinity to int is undefined in C++, so the seconds have to be clamped before the
    // cast.
    s.BattleDuration = std::numeric_limits<float>::infinity();
    RewardResult r = RewardCalculator::Calculate(s, *database);
    EXPECT_EQ(r.Get(RewardTypes::EnemyKills), std::numeric_limits<int>::max());
    EXPECT_EQ(r.Get(RewardTypes::TimeInSeconds), std::numeric_limits<int>::max());
    EXPECT_EQ(r.Total(), std::numeric_limits<int>::max());
}

// The rounding every reward amount goes through.
TEST(RewardRounding, NearestHalvesToEvenAndSaturates) {
    EXPECT_EQ(engine::Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(engine::Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(engine::Mathf::RoundToInt(-0.5f), 0);
    // Values outside the int range stop at its limit and NaN becomes 0, so a bad float cannot
    // reach a raw cast.
    EXPECT_EQ(engine::Mathf::RoundToInt(3e38f), std::numeric_limits<int>::max());
    EXPECT_EQ(engine::Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // SafeToInt cuts the fraction off where RoundToInt would give 60; the seconds line shows the
    // same cut.
    EXPECT_EQ(engine::Mathf::SafeToInt(59.9f), 59);
}

// This database has no missions assigned, so the 1000 is the fallback itself and not the fixture's
// MissionReward, which has the same value.
TEST(RewardDatabaseTest, TheLoseRewardFallsBackTo1000) {
    game::RewardDatabase database;
    EXPECT_EQ(database.GetMissionLoseReward("M1"), 1000);
}

}  // namespace
