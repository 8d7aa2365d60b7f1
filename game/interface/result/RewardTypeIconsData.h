#pragma once
// The icon of one kind of reward line.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/battle/RewardTypes.h"

namespace game {

struct RewardTypeIconsData {
    RewardTypes Type = RewardTypes::Currency;
    std::string Icon;  // sprite name

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Icon", Icon);
    }
};

}  // namespace game
