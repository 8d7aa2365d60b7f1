#pragma once
// What killing one enemy of a kind earns.
#include "engine/core/FieldVisitor.h"
#include "game/battle/enemies/EnemyTypes.h"

namespace game {

struct EnemyRewardData {
    EnemyTypes EnemyType = EnemyTypes::Soldier;
    int Reward = 0;

    void Fields(engine::FieldVisitor& v) {
        v("EnemyType", EnemyType);
        v("Reward", Reward);
    }
};

}  // namespace game
