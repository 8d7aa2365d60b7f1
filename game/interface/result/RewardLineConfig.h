#pragma once
// Icons and names of the result screens' reward lines, per kind of line. A kind without its
// own record takes the first record's; an empty list gives no icon or name (said once).
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/interface/result/RewardTypeIconsData.h"
#include "game/interface/result/RewardTypeNamesData.h"

namespace game {

class RewardLineConfig : public engine::DataAsset {
public:
    std::vector<RewardTypeIconsData> Icons;
    std::vector<RewardTypeNamesData> Names;

    // The sprite name of the kind's icon; empty without any record.
    std::string GetIcon(RewardTypes type) const;
    // The localised name of the kind; empty without any record.
    std::string GetName(RewardTypes type) const;

    void Fields(engine::FieldVisitor& v) override {
        v("Icons", Icons);
        v("Names", Names);
    }

private:
    mutable bool _reportedNoIcons = false;
    mutable bool _reportedNoNames = false;
};

}  // namespace game
