/*
 * Builds a battle's reward lines from its statistics and the reward database. Kill lines come
 * first on either outcome; a win then adds mission, health, destruction and time lines, a loss one
 * progress line. AddLine pairs earned amounts with Currency, so the total grows with the lines.
 */
#include "game/battle/rewards/RewardCalculator.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/battle/MissionsProgressService.h"
#include "game/foundation/Saturating.h"

namespace game {

namespace {

// The typed line is added even for zero, but Currency only for a positive amount, so no line
// lowers the total.
void AddLine(RewardResult& result, RewardTypes type, int amount) {
    result.Add(type, amount);
    if (amount > 0) result.Add(RewardTypes::Currency, amount);
}

}  // namespace

// Widening one factor first makes the product 64-bit, which two ints cannot overflow.
int RewardCalculator::SaturatingMul(int a, int b) { return SaturateToInt(static_cast<int64_t>(a) * b); }

// Every amount is worked out in float, as the designers' numbers are, and rounded halves to
// even: in double 0.7 x 25 falls just short of 17.5 and rounds down.
RewardResult RewardCalculator::Calculate(const BattleStats& stats, const RewardDatabase& database) {
    using engine::Mathf::RoundToInt;
    RewardResult result;

    const float killMultiplier = stats.IsWin ? 1.0f : database.LoseEnemyRewardMultiplier;
    if (database.EnemyRewards) {
        for (const auto& [type, count] : stats.KilledEnemies) {
            const EnemyRewardData* row = database.EnemyRewards->Find(type);
            if (!row) continue;
            // Count times reward saturates before the multiplier applies: 4 kills at 50 on a loss
            // with 0.7 give 200, then 140.
            AddLine(result, RewardTypes::EnemyKills,
                    RoundToInt(killMultiplier * static_cast<float>(SaturatingMul(count, row->Reward))));
        }
    }

    const MissionConfig* mission = database.FindMission(stats.MissionId);
    if (stats.IsWin) {
        if (!mission) {
            engine::Log::Errorf("RewardCalculator: mission '{}' is not in the reward database", stats.MissionId);
        } else {
            // A replay earns no completion line; the other win lines still count.
            if (!MissionsProgressService::IsMissionReplay(stats.MissionId))
                AddLine(result, RewardTypes::MissionCompletion, mission->MissionReward);
            // Rounding a tenth and multiplying back keeps the bonus a multiple of 10: health 0.5
            // of 250 gives 12.5, then 12, then 120.
            AddLine(result, RewardTypes::HealthBonus,
                    SaturatingMul(10, RoundToInt(stats.PlayerHealthNormalized * static_cast<float>(mission->HealthReward) / 10.0f)));
        }
        if (database.DestructionReward) {
            for (const auto& [type, count] : stats.DestroyedObjects) {
                const DestructionRewardData* row = database.DestructionReward->Find(type);
                if (!row) continue;
                AddLine(result, RewardTypes::DestructionBonus, SaturatingMul(count, row->Reward));
            }
        }
        if (mission)
            AddLine(result, RewardTypes::TimeBonus,
                    SaturatingMul(10, RoundToInt(static_cast<float>(mission->Evaluate(stats.BattleDuration)) / 10.0f)));
    } else {
        // With 0.4 of the enemies left, a multiplier of 0.5 and a reward of 1000, this gives 0.6 x
        // 0.5 x 1000 = 300.
        AddLine(result, RewardTypes::ProgressBonus,
                RoundToInt((1.0f - stats.RemainingEnemiesPercent) * database.ProgressBonusMultiplier *
                           static_cast<float>(database.GetMissionLoseReward(stats.MissionId))));
    }

    // Bypasses AddLine because seconds must not count as Currency.
    result.Add(RewardTypes::TimeInSeconds, engine::Mathf::SafeToInt(stats.BattleDuration));
    AddLine(result, RewardTypes::Chest, stats.ChestBonus);
    return result;
}

}  // namespace game
