/*
 * Builds the reward of a battle line by line from its statistics and the designers' tables. Kills,
 * time and chest are handled for both outcomes; completion, health, destruction and time bonuses
 * need a win, and the progress bonus a loss. Amounts go through saturating helpers, so extreme
 * table values end at the int limits instead of overflowing.
 */
#include "game/battle/rewards/RewardCalculator.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/battle/MissionsProgressService.h"
#include "game/foundation/Saturating.h"

namespace game {

namespace {

// Converting a NaN or an out-of-range double to int is undefined behaviour, so those cases are
// settled before the cast.
int Clamp(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Records the line and, if positive, adds it to the credited total; a negative amount shows on its
// line but takes no money away.
void AddLine(RewardResult& result, RewardTypes type, int amount) {
    result.Add(type, amount);
    if (amount > 0) result.Add(RewardTypes::Currency, amount);
}

}  // namespace

// Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RewardCalculator::Nearest(double value) { return Clamp(std::nearbyint(value)); }

int RewardCalculator::Truncate(double value) { return Clamp(std::trunc(value)); }

// Widened before multiplying, as the product of two ints always fits in 64 bits.
int RewardCalculator::SaturatingMul(int a, int b) { return SaturateToInt(static_cast<int64_t>(a) * b); }

RewardResult RewardCalculator::Calculate(const BattleStats& stats, const RewardDatabase& database) {
    RewardResult result;

    const double killMultiplier = stats.IsWin ? 1.0 : database.LoseEnemyRewardMultiplier;
    if (database.EnemyRewards) {
        for (const auto& [type, count] : stats.KilledEnemies) {
            const EnemyRewardData* row = database.EnemyRewards->Find(type);
            if (!row) continue;
            AddLine(result, RewardTypes::EnemyKills, Nearest(killMultiplier * SaturatingMul(count, row->Reward)));
        }
    }

    const MissionConfig* mission = database.FindMission(stats.MissionId);
    if (stats.IsWin) {
        if (!mission) {
            engine::Log::Errorf("RewardCalculator: mission '{}' is not in the reward database", stats.MissionId);
        } else {
            // Completion is paid for a first win only; the other bonuses are paid on replays too.
            if (!MissionsProgressService::IsMissionReplay(stats.MissionId))
                AddLine(result, RewardTypes::MissionCompletion, mission->MissionReward);
            // Rounded to tens: health 0.75 of a 500 reward is 375, 37.5 rounds to 38, and 380 is
            // paid.
            AddLine(result, RewardTypes::HealthBonus,
                    SaturatingMul(10, Nearest(static_cast<double>(stats.PlayerHealthNormalized) * mission->HealthReward / 10.0)));
        }
        if (database.DestructionReward) {
            for (const auto& [type, count] : stats.DestroyedObjects) {
                const DestructionRewardData* row = database.DestructionReward->Find(type);
                if (!row) continue;
                AddLine(result, RewardTypes::DestructionBonus, SaturatingMul(count, row->Reward));
            }
        }
        if (mission)
            AddLine(result, RewardTypes::TimeBonus, SaturatingMul(10, Nearest(mission->Evaluate(stats.BattleDuration) / 10.0)));
    } else {
        // With a quarter of the enemies left, a multiplier of 1 and a lose reward of 400, the
        // bonus is 300.
        const double left = stats.RemainingEnemiesPercent;
        AddLine(result, RewardTypes::ProgressBonus,
                Nearest((1.0 - left) * database.ProgressBonusMultiplier * database.GetMissionLoseReward(stats.MissionId)));
    }

    // Added directly because it is a duration for display; AddLine would pay the seconds out as
    // money.
    result.Add(RewardTypes::TimeInSeconds, Truncate(stats.BattleDuration));
    AddLine(result, RewardTypes::Chest, stats.ChestBonus);
    return result;
}

}  // namespace game
