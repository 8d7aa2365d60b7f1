#pragma once
// The totals of a play-test series: battles, wins and losses, battle times, what was left at
// the end and the shots per weapon. Every average is 0 while its divisor is 0.
#include <limits>

#include "engine/store/OrderedMap.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

struct BattleStats;

struct BotTestSessionStats {
    int totalBattles = 0;
    int wins = 0;
    int losses = 0;
    float totalBattleTime = 0.0f;
    float minBattleTime = std::numeric_limits<float>::max();
    float maxBattleTime = 0.0f;
    float totalRemainingHealth = 0.0f;
    float totalRemainingFuel = 0.0f;
    float totalRemainingEnemiesPercentOnLose = 0.0f;
    // In the order each weapon was first recorded.
    engine::OrderedMap<WeaponTypes, int> totalShotsByWeapon;

    void AddBattle(const BattleStats& stats);

    float AverageBattleTime() const { return Ratio(totalBattleTime, totalBattles); }
    float WinRate() const { return Ratio(static_cast<float>(wins), totalBattles); }
    float AverageRemainingHealth() const { return Ratio(totalRemainingHealth, totalBattles); }
    float AverageRemainingFuel() const { return Ratio(totalRemainingFuel, totalBattles); }
    float AverageRemainingEnemiesOnLose() const { return Ratio(totalRemainingEnemiesPercentOnLose, losses); }

private:
    static float Ratio(float total, int count) { return count > 0 ? total / static_cast<float>(count) : 0.0f; }
};

}  // namespace game
