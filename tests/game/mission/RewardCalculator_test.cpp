// Reward lines from a battle's statistics, and the end sequence that credits and saves them.
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/rewards/RewardCalculator.h"
#include "game/battle/rewards/RewardDatabase.h"
#include "game/foundation/save/MissionsProgressSaveData.h"

using game::BattleStats;
using game::EnemyTypes;
using game::MissionsProgressService;
using game::RewardCalculator;
using game::RewardResult;
using game::RewardTypes;

namespace {

using Lines = std::vector<std::pair<RewardTypes, int>>;

// Copies the lines in the order the result iterates them, so a comparison with an expected list
// checks positions as well as amounts.
Lines LinesOf(const RewardResult& r) {
    Lines out;
    for (const auto& [type, amount] : r.Rewards()) out.emplace_back(type, amount);
    return out;
}

// The fixture builds a database with one mission, two enemy prices and one building price, and
// starts the progress service on the same order asset. The mission is shared by reference, so a
// test that edits it or an entry of the lists afterwards changes what Calculate sees.
class RewardCalculatorTest : public ::testing::Test {
protected:
    RewardCalculatorTest() {
        engine::Log::SetStderr(false);
        mission = engine::MakeAsset<game::MissionConfig>();
        mission->ID = "M1";
        mission->SetName("M1");
        mission->MissionReward = 1000;
        mission->HealthReward = 200;
        auto order = engine::MakeAsset<game::MissionOrderConfig>();
        order->OrderedMissions.push_back(mission);
        // The mission has to be in OrderedMissions before this call, or the derived lists would be
        // built from an empty order.
        order->RebuildDerivedLists();
        auto enemies = engine::MakeAsset<game::EnemyRewardList>();
        enemies->Rewards = {{EnemyTypes::Soldier, 10}, {EnemyTypes::Tank, 100}};
        auto buildings = engine::MakeAsset<game::DestructionRewardList>();
        buildings->Rewards = {{game::DestructibleObjectTypes::Small, 25}};
        database = engine::MakeAsset<game::RewardDatabase>();
        database->Missions = order;
        database->EnemyRewards = enemies;
        database->DestructionReward = buildings;
        // Progress lives in a static service that works on this fixture's save, so a win
        // registered in one test would otherwise be visible to the next.
        MissionsProgressService::Initialize(order, save);
    }
    // The destructor body runs before the members are destroyed, so the service lets go while the
    // save and the assets still exist.
    ~RewardCalculatorTest() override { MissionsProgressService::Reset(); }

    // Kills go through RegisterKill one by one, as soldiers worth 10 each. The remaining enemies,
    // chest bonus and destroyed buildings keep their defaults; a test that needs them sets them on
    // the returned stats.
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

// Three soldiers give 30. Health of 0.73 times 200 is 146, or 14.6 tens, which rounds to 15 tens
// and so 150. The duration of 59.9 is cut to 59 and is not money.
TEST_F(RewardCalculatorTest, AFirstWinListsEveryLineInOrder) {
    BattleStats s = Battle(true, 3, 0.73f, 59.9f);
    s.RegisterDestroy(game::DestructibleObjectTypes::Small);
    s.ChestBonus = 40;
    RewardResult r = RewardCalculator::Calculate(s, *database);
    // Currency stands second because the first paying line creates it; later lines add to it where
    // it is. It ends at 30 + 1000 + 150 + 25 + 40 = 1245.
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
    // The earlier win is what turns the next battle into a replay. Without it the 1000 for
    // completion would be paid here too.
    MissionsProgressService::RegisterWin(Battle(true, 0, 1.0f, 10.0f));
    RewardResult r = RewardCalculator::Calculate(Battle(true, 3, 0.73f, 10.0f), *database);
    EXPECT_EQ(r.Get(RewardTypes::MissionCompletion), 0);
    // The health bonus is still paid on a replay, and the 10 seconds of the time line stay out of
    // the sum.
    EXPECT_EQ(r.Total(), 30 + 150);
}

TEST_F(RewardCalculatorTest, ALossScalesKillsAndPaysForProgress) {
    BattleStats s = Battle(false, 3, 0.0f, 20.0f);
    // Despite its name this is a fraction from 0 to 1: 0.5 leaves half of the enemies standing,
    // and 1.0 means no progress at all.
    s.RemainingEnemiesPercent = 0.5f;
    RewardResult r = RewardCalculator::Calculate(s, *database);
    // The 30 for three soldiers shrinks to 21 on a loss, and the half-finished mission brings 250,
    // so currency is 271. Completion and health lines are absent, not listed as zero.
    EXPECT_EQ(LinesOf(r), (Lines{{RewardTypes::EnemyKills, 21},
                                 {RewardTypes::Currency, 21 + 250},
                                 {RewardTypes::ProgressBonus, 250},
                                 {RewardTypes::TimeInSeconds, 20}}));
}

TEST_F(RewardCalculatorTest, ALossWithNothingDoneHoldsOnlyTheTime) {
    BattleStats s = Battle(false, 0, 0.0f, 5.5f);
    s.RemainingEnemiesPercent = 1.0f;
    RewardResult r = RewardCalculator::Calculate(s, *database);
    EXPECT_EQ(LinesOf(r), (Lines{{RewardTypes::TimeInSeconds, 5}}));
    // The order of these checks matters. Total adds a Currency line of 0 when there is none, so
    // the list has to be compared before this call, and afterwards Currency is the last line.
    EXPECT_EQ(r.Total(), 0);
    EXPECT_EQ(LinesOf(r).back().first, RewardTypes::Currency);
}

// One health bonus case: the health left as a fraction, the mission's reward for full health, and
// the bonus expected from the two. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct HealthCase {
    const char* name;
    float health;
    int healthReward;
    int bonus;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class HealthBonusTest : public RewardCalculatorTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthBonusTest, RoundsTensHalvesToEven) {
    // This edits the mission that the database already refers to, so it has to happen before
    // Calculate.
    mission->HealthReward = GetParam().healthReward;
    MissionsProgressService::RegisterWin(Battle(true, 0, 1.0f, 1.0f));
    RewardResult r = RewardCalculator::Calculate(Battle(true, 0, GetParam().health, 0.0f), *database);
    // Get answers 0 for a line that does not exist, which is how the case without health passes.
    EXPECT_EQ(r.Get(RewardTypes::HealthBonus), GetParam().bonus);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthBonusTest,
                         ::testing::Values(HealthCase{"TwoAndAHalfGoesDown", 0.5f, 50, 20},
                                           HealthCase{"ThreeAndAHalfGoesUp", 0.5f, 70, 40},
                                           HealthCase{"SeventyThreePercentOf200", 0.73f, 200, 150},
                                           HealthCase{"NoHealthNoLine", 0.0f, 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The completion and health rewards are stored in the mission's config, so an unknown ID loses
// both. Enemy prices and the chest do not depend on the mission: 30 + 5 = 35.
TEST_F(RewardCalculatorTest, AMissionMissingFromTheDatabaseSkipsOnlyItsOwnLines) {
    BattleStats s = Battle(true, 3, 0.73f, 12.0f);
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
    // This database has no lists assigned, so the three kills have no price and the win has no
    // mission to pay for. The chest and the time come from the stats alone.
    RewardResult r = RewardCalculator::Calculate(s, game::RewardDatabase());
    EXPECT_EQ(r.Total(), 7);
    EXPECT_EQ(r.Get(RewardTypes::TimeInSeconds), 3);
}

TEST_F(RewardCalculatorTest, HugeCountsAndRewardsSaturate) {
    // Index 1 is the Tank entry, by the order in which the fixture fills the list.
    database->EnemyRewards->Rewards[1].Reward = std::numeric_limits<int>::max();
    BattleStats s = Battle(true, 0, 1.0f, 1.0f);
    // The count is written directly instead of through a thousand RegisterKill calls. Multiplied
    // by the largest int it goes far beyond the int range, so the product has to be clamped.
    s.KilledEnemies[EnemyTypes::Tank] = 1000;
    s.ChestBonus = std::numeric_limits<int>::max();
    // Converting infinity to int is undefined in C++, so the limit has to be applied before the
    // cast.
    s.BattleDuration = std::numeric_limits<float>::infinity();
    RewardResult r = RewardCalculator::Calculate(s, *database);
    EXPECT_EQ(r.Get(RewardTypes::EnemyKills), std::numeric_limits<int>::max());
    EXPECT_EQ(r.Get(RewardTypes::TimeInSeconds), std::numeric_limits<int>::max());
    // The kills alone already fill Currency to the limit; adding the chest has to hold it there
    // and not wrap to a negative total.
    EXPECT_EQ(r.Total(), std::numeric_limits<int>::max());
}

// Halves go to the even neighbour, so 2.5 falls and 3.5 rises, and -0.5 becomes 0. NaN compares
// false with every bound, so clamping alone would not settle it; it counts as 0. Truncate drops
// the fraction even at 59.9.
TEST(RewardRounding, NearestHalvesToEvenAndSaturates) {
    EXPECT_EQ(RewardCalculator::Nearest(2.5), 2);
    EXPECT_EQ(RewardCalculator::Nearest(3.5), 4);
    EXPECT_EQ(RewardCalculator::Nearest(-0.5), 0);
    EXPECT_EQ(RewardCalculator::Nearest(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(RewardCalculator::Nearest(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(RewardCalculator::Truncate(59.9), 59);
}

// A database with nothing assigned still answers for any mission ID asked here, with 1000 instead
// of 0.
TEST(RewardDatabaseTest, TheLoseRewardFallsBackTo1000) {
    game::RewardDatabase database;
    EXPECT_EQ(database.GetMissionLoseReward("M1"), 1000);
}

}  // namespace
