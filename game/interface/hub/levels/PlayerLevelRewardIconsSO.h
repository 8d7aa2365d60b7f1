#pragma once
// The icons of the currency rewards: entry 0 for soft, entry 1 for hard currency. Item
// rewards show their good's own icon. Sprites are named as images name them.
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/hub/levels/PlayerLevelReward.h"

namespace game {

struct PlayerLevelRewardIconData {
    PlayerLevelRewardTypes Type = PlayerLevelRewardTypes::SoftCurrency;
    std::string Icon;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Icon", Icon);
    }
};

class PlayerLevelRewardIconsSO : public engine::DataAsset {
public:
    std::vector<PlayerLevelRewardIconData> Icons;

    // Empty for the other types and past the table.
    std::string GetIcon(PlayerLevelRewardTypes type) const {
        size_t index = 0;
        if (type == PlayerLevelRewardTypes::SoftCurrency) index = 0;
        else if (type == PlayerLevelRewardTypes::HardCurrency) index = 1;
        else return {};
        return index < Icons.size() ? Icons[index].Icon : std::string();
    }

    void Fields(engine::FieldVisitor& v) override { v("Icons", Icons); }
};

}  // namespace game
