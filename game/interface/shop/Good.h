/*
 * A plain record of what a purchase gives; by default its type is None and its amount 1.
 */
#pragma once
// What a shop good grants.
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"

namespace game {

// Stored as int, so existing numbers should keep their meaning.
ENGINE_ENUM(GoodTypes, int, None = 0, GameCurrency = 1);

struct Good {
    GoodTypes Type = GoodTypes::None;
    int ModelNumber = 0;
    int PriorityNumber = 0;
    int Amount = 1;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("ModelNumber", ModelNumber);
        v("PriorityNumber", PriorityNumber);
        v("Amount", Amount);
    }
};

}  // namespace game
