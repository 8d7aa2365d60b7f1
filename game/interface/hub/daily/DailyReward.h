#pragma once
// One day of the daily-reward calendar: what it gives and how many.
#include "engine/core/AssetRef.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/shop/GoodData.h"

namespace game {

ENGINE_ENUM(DailyRewardTypes, int, SoftCurrency = 0, Spray = 1, Syringe = 2, Katana = 3, Flamethrower = 4);
ENGINE_ENUM(DailyRewardStatus, int, Claimed = 0, Active = 1, Future = 2);

struct DailyReward {
    DailyRewardTypes Type = DailyRewardTypes::SoftCurrency;
    // The shop item of an item reward.
    engine::AssetRef<GoodData> Good;
    int Count = 0;

    bool IsGood() const { return Type != DailyRewardTypes::SoftCurrency; }
    bool HasCount() const { return Type == DailyRewardTypes::SoftCurrency || Type == DailyRewardTypes::Spray || Type == DailyRewardTypes::Syringe; }

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Good", Good);
        v("Count", Count);
    }
};

}  // namespace game
