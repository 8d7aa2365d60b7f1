#pragma once
// The reward of each level-up, by level from 0.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/hub/levels/LevelTable.h"
#include "game/interface/hub/levels/PlayerLevelReward.h"

namespace game {

class PlayerLevelRewardConfigSO : public engine::DataAsset {
public:
    std::vector<PlayerLevelReward> Rewards;

    // The level clamped to the table; nothing to grant (no soft currency) for an empty table.
    PlayerLevelReward GetReward(int level) const {
        const PlayerLevelReward* entry = ClampedEntry(Rewards, level, _reportedEmpty, "PlayerLevelRewardConfigSO.Rewards");
        return entry ? *entry : PlayerLevelReward{};
    }

    void Fields(engine::FieldVisitor& v) override { v("Rewards", Rewards); }

private:
    mutable bool _reportedEmpty = false;
};

}  // namespace game
