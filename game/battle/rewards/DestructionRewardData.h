#pragma once
// What destroying one building of a size earns.
#include "engine/core/FieldVisitor.h"
#include "game/battle/damage/DestructibleObjectTypes.h"

namespace game {

struct DestructionRewardData {
    DestructibleObjectTypes Type = DestructibleObjectTypes::Small;
    int Reward = 0;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Reward", Reward);
    }
};

}  // namespace game
