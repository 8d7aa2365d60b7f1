/*
 * Finds missions by id for the reward calculation and supplies a loss reward even when the id is
 * unknown. Without a mission order, each lookup finds nothing.
 */
#include "game/battle/rewards/RewardDatabase.h"

#include "engine/core/Registry.h"

namespace game {

const MissionConfig* RewardDatabase::FindMission(std::string_view missionId) const {
    if (!Missions) return nullptr;
    // Empty entries in the order are skipped, and the first match wins if an id repeats.
    for (const auto& m : Missions->OrderedMissions)
        if (m && m->ID == missionId) return m.Get();
    return nullptr;
}

int RewardDatabase::GetMissionLoseReward(std::string_view missionId) const {
    const MissionConfig* m = FindMission(missionId);
    // Falling back to a fixed amount lets a loss on an unlisted mission still earn progress.
    return m ? m->MissionReward : DefaultLoseReward;
}

void RewardDatabase::Fields(engine::FieldVisitor& v) {
    v("Missions", Missions);
    v("EnemyRewards", EnemyRewards);
    v("DestructionReward", DestructionReward);
    v("LoseEnemyRewardMultiplier", LoseEnemyRewardMultiplier);
    v("ProgressBonusMultiplier", ProgressBonusMultiplier);
}

ENGINE_ASSET(RewardDatabase);

}  // namespace game
