// Reward lines: insertion order, ignored non-positive amounts, saturating sums, the total.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/battle/RewardResult.h"

namespace {

// Keeps the types alone, so the tests can check positions here and read amounts through Get.
std::vector<game::RewardTypes> Order(const game::RewardResult& r) {
    std::vector<game::RewardTypes> out;
    for (const auto& [type, amount] : r.Rewards()) out.push_back(type);
    return out;
}

// The zero for HealthBonus reserves no place; the line appears when 150 arrives. The second
// EnemyKills amount joins the first line, 30 + 20 = 50, without moving it. Total reads the
// Currency line alone, so it stays at 30.
TEST(RewardResult, LinesKeepTheOrderTheyWereFirstAddedAndSkipNothingAmounts) {
    game::RewardResult r;
    r.Add(game::RewardTypes::EnemyKills, 30);
    r.Add(game::RewardTypes::Currency, 30);
    r.Add(game::RewardTypes::HealthBonus, 0);
    r.Add(game::RewardTypes::TimeBonus, -5);
    r.Add(game::RewardTypes::HealthBonus, 150);
    r.Add(game::RewardTypes::EnemyKills, 20);
    EXPECT_EQ(Order(r), (std::vector<game::RewardTypes>{game::RewardTypes::EnemyKills, game::RewardTypes::Currency,
                                                        game::RewardTypes::HealthBonus}));
    EXPECT_EQ(r.Get(game::RewardTypes::EnemyKills), 50);
    EXPECT_EQ(r.Get(game::RewardTypes::TimeBonus), 0);
    EXPECT_EQ(r.Total(), 30);
}

TEST(RewardResult, TheTotalOfAnEmptyRewardCreatesACurrencyLineOfZero) {
    game::RewardResult r;
    r.Add(game::RewardTypes::TimeInSeconds, 59);
    // Total has to run before Order here, since it is the call that appends the Currency line. The
    // 59 seconds do not count as money.
    EXPECT_EQ(r.Total(), 0);
    EXPECT_EQ(Order(r), (std::vector<game::RewardTypes>{game::RewardTypes::TimeInSeconds, game::RewardTypes::Currency}));
}

TEST(RewardResult, SumsHoldAtTheEndOfTheIntRange) {
    game::RewardResult r;
    r.Add(game::RewardTypes::Currency, INT_MAX - 5);
    // The plain sum would pass the limit by 95, and signed overflow is undefined, so the addition
    // itself has to be guarded.
    r.Add(game::RewardTypes::Currency, 100);
    EXPECT_EQ(r.Total(), INT_MAX);
}

}  // namespace
