/*
 * Finds rewards by scanning in list order; the pointer returned leads into Rewards and is valid
 * only while that vector is unchanged.
 */
#include "game/battle/rewards/DestructionRewardList.h"

#include "engine/core/Registry.h"

namespace game {

const DestructionRewardData* DestructionRewardList::Find(DestructibleObjectTypes type) const {
    for (const auto& row : Rewards)
        if (row.Type == type) return &row;
    return nullptr;
}

void DestructionRewardList::Fields(engine::FieldVisitor& v) { v("Rewards", Rewards); }

ENGINE_ASSET(DestructionRewardList);

}  // namespace game
