/*
 * Looks up what killing an enemy earns and scales it by rank. GetReward builds on Find but falls
 * back to the first row for an unlisted kind, where Find returns nullptr.
 */
#include "game/battle/rewards/EnemyRewardList.h"

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"

namespace game {

const EnemyRewardData* EnemyRewardList::Find(EnemyTypes type) const {
    for (const auto& row : Rewards)
        if (row.EnemyType == type) return &row;
    return nullptr;
}

int EnemyRewardList::GetReward(EnemyTypes type, EnemyRankTypes rank) const {
    const EnemyRewardData* row = Find(type);
    if (!row && !Rewards.empty()) row = &Rewards.front();
    if (!row) return 0;
    // The rank's numeric value is the index: a coefficient of 1.5 on a reward of 30 gives 45.
    const auto i = static_cast<size_t>(rank);
    const float k = i < RankCoefficients.size() ? RankCoefficients[i] : 1.0f;
    return engine::Mathf::RoundToInt(k * static_cast<float>(row->Reward));
}

void EnemyRewardList::Fields(engine::FieldVisitor& v) {
    v("Rewards", Rewards);
    v("RankCoefficients", RankCoefficients);
}

ENGINE_ASSET(EnemyRewardList);

}  // namespace game
