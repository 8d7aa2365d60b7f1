#pragma once
// Everything a battle's reward is computed from.
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "game/battle/MissionConfig.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/rewards/DestructionRewardList.h"
#include "game/battle/rewards/EnemyRewardList.h"

namespace game {

class RewardDatabase : public engine::DataAsset {
public:
    static constexpr int DefaultLoseReward = 1000;

    engine::AssetRef<MissionOrderConfig> Missions;
    engine::AssetRef<EnemyRewardList> EnemyRewards;
    engine::AssetRef<DestructionRewardList> DestructionReward;
    float LoseEnemyRewardMultiplier = 0.7f;
    float ProgressBonusMultiplier = 0.5f;

    // The first mission of the order with that id, or nullptr.
    const MissionConfig* FindMission(std::string_view missionId) const;
    // The mission's MissionReward, DefaultLoseReward when the mission is not in the order.
    int GetMissionLoseReward(std::string_view missionId) const;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
