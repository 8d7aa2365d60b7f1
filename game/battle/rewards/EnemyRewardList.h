#pragma once
// Kill rewards per enemy kind, with coefficients per rank.
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/battle/enemies/EnemyRankTypes.h"
#include "game/battle/rewards/EnemyRewardData.h"

namespace game {

class EnemyRewardList : public engine::DataAsset {
public:
    std::vector<EnemyRewardData> Rewards;
    std::vector<float> RankCoefficients;

    // The first row of the kind, or nullptr.
    const EnemyRewardData* Find(EnemyTypes type) const;
    // nearest(coefficient x reward) of the kind's row (the first row when none matches); 0
    // without rows, a missing coefficient counts as 1.
    int GetReward(EnemyTypes type, EnemyRankTypes rank) const;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
