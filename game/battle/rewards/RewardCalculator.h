#pragma once
// Turns a battle's statistics into reward lines; every line but TimeInSeconds also adds to
// Currency, the credited total.
#include "game/battle/BattleStats.h"
#include "game/battle/RewardResult.h"
#include "game/battle/rewards/RewardDatabase.h"

namespace game {

class RewardCalculator {
public:
    RewardCalculator() = delete;

    // Win-only lines of a mission missing from the database are skipped with a logged error;
    // the other lines still count.
    static RewardResult Calculate(const BattleStats& stats, const RewardDatabase& database);

    static int SaturatingMul(int a, int b);
};

}  // namespace game
