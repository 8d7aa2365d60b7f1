/*
 * Adds one finished battle to the running totals from which the averages are computed; counters
 * saturate instead of overflowing.
 */
#include "game/battle/bot/BotTestSessionStats.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"
#include "game/battle/BattleStats.h"
#include "game/foundation/Saturating.h"

namespace game {

void BotTestSessionStats::AddBattle(const BattleStats& stats) {
    totalBattles = SaturatingAdd(totalBattles, 1);
    totalBattleTime += stats.BattleDuration;
    // The minimum starts at the largest float, so the first battle's duration replaces it.
    minBattleTime = std::min(minBattleTime, stats.BattleDuration);
    maxBattleTime = std::max(maxBattleTime, stats.BattleDuration);
    totalRemainingHealth += stats.PlayerHealthNormalized;
    totalRemainingFuel += stats.FuelPercent;
    engine::Log::Info(engine::FormatComposite(engine::Culture::Invariant(), "Add fuel {0}", stats.FuelPercent));
    if (stats.IsWin) {
        wins = SaturatingAdd(wins, 1);
    } else {
        losses = SaturatingAdd(losses, 1);
        // Summed for losses only, because its average is divided by losses and not by all battles.
        totalRemainingEnemiesPercentOnLose += stats.RemainingEnemiesPercent;
    }
    for (const auto& [weapon, shots] : stats.ShotsByWeapon) {
        // A weapon's first appearance creates its entry, which also fixes its place in the order.
        int& total = totalShotsByWeapon[weapon];
        total = SaturatingAdd(total, shots);
    }
}

}  // namespace game
