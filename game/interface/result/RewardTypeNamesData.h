#pragma once
// The localisation key of one kind of reward line's name.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/battle/RewardTypes.h"

namespace game {

struct RewardTypeNamesData {
    RewardTypes Type = RewardTypes::Currency;
    std::string Code;  // localisation key

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Code", Code);
    }
};

}  // namespace game
