#pragma once
// What a level-up gives: a currency, an item (its shop good) or a full restore, and how much.
#include "engine/core/AssetRef.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/shop/GoodData.h"

namespace game {

ENGINE_ENUM(PlayerLevelRewardTypes, int, SoftCurrency = 0, HardCurrency = 1, Lamp = 2, Bomb = 3, Soda = 4,
            RestoreEnergy = 5, ChestKey = 6);

struct PlayerLevelReward {
    PlayerLevelRewardTypes Type = PlayerLevelRewardTypes::SoftCurrency;
    // The shop item of an item reward.
    engine::AssetRef<GoodData> Good;
    int Amount = 0;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Good", Good);
        v("Amount", Amount);
    }
};

}  // namespace game
