#pragma once
// The daily rewards by day number from 0.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/hub/daily/DailyReward.h"

namespace game {

class DailyRewardConfigSO : public engine::DataAsset {
public:
    std::vector<DailyReward> Rewards;

    bool HasRewardForDay(int day) const { return day >= 0 && static_cast<size_t>(day) < Rewards.size(); }
    // None for a day past the table.
    const DailyReward* GetReward(int day) const { return HasRewardForDay(day) ? &Rewards[static_cast<size_t>(day)] : nullptr; }

    void Fields(engine::FieldVisitor& v) override { v("Rewards", Rewards); }
};

}  // namespace game
