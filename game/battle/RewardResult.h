#pragma once
// A mission's reward lines, in the order each line was first added (the result screens list
// them so). The Currency line is the sum that is credited.
#include "engine/store/OrderedMap.h"
#include "game/battle/RewardTypes.h"
#include "game/foundation/Saturating.h"

namespace game {

class RewardResult {
public:
    using Lines = engine::OrderedMap<RewardTypes, int>;

    // Amounts of 0 or less leave no trace; sums hold at the int range's end.
    void Add(RewardTypes type, int amount) {
        if (amount <= 0) return;
        int& value = _rewards[type];
        value = SaturatingAdd(value, amount);
    }
    int Get(RewardTypes type) const {
        auto it = _rewards.find(type);
        return it == _rewards.end() ? 0 : it->second;
    }
    const Lines& Rewards() const { return _rewards; }
    // The Currency line, created at 0 when missing.
    int Total() { return _rewards[RewardTypes::Currency]; }

private:
    Lines _rewards;
};

}  // namespace game
