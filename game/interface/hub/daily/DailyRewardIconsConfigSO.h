#pragma once
// The daily rewards' icons, one entry per reward type in type order. Sprites are named as
// images name them.
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/hub/daily/DailyReward.h"

namespace game {

struct DailyRewardIconData {
    DailyRewardTypes Type = DailyRewardTypes::SoftCurrency;
    std::string Icon;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Icon", Icon);
    }
};

class DailyRewardIconsConfigSO : public engine::DataAsset {
public:
    std::vector<DailyRewardIconData> Icons;

    // The icon of the entry at the type's number; empty past the table.
    std::string GetIcon(DailyRewardTypes type) const {
        const auto index = static_cast<size_t>(type);
        return index < Icons.size() ? Icons[index].Icon : std::string();
    }

    void Fields(engine::FieldVisitor& v) override { v("Icons", Icons); }
};

}  // namespace game
