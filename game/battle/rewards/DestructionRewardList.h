#pragma once
// Destruction rewards per building size.
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/battle/rewards/DestructionRewardData.h"

namespace game {

class DestructionRewardList : public engine::DataAsset {
public:
    std::vector<DestructionRewardData> Rewards;

    // The first row of the size, or nullptr.
    const DestructionRewardData* Find(DestructibleObjectTypes type) const;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
