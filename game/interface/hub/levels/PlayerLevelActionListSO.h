#pragma once
// The experience each player action earns, one entry per action in action order.
#include <vector>

#include <fmt/format.h>

#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/hub/levels/LevelTable.h"

namespace game {

ENGINE_ENUM(PlayerActionTypes, int, Dig = 0, Explode = 1, ThrowLamp = 2, OpenPortal = 3, Collect = 4, OpenChest = 5,
            PlaceBone = 6, UpgradeDecor = 7, Rewarded = 8, BuyTool = 9, UpgradeTool = 10, RefillEnergy = 11,
            RefillDrill = 12, RefillHoover = 13, OpenGift = 14, OpenSafe = 15, OpenPiggy = 16, UseSoda = 17,
            PourPlant = 18, ConsumePlant = 19);

struct PlayerExpPerAction {
    PlayerActionTypes Action = PlayerActionTypes::Dig;
    float Experience = 0.0f;

    void Fields(engine::FieldVisitor& v) {
        v("Action", Action);
        v("Experience", Experience);
    }
};

class PlayerLevelActionListSO : public engine::DataAsset {
public:
    std::vector<PlayerExpPerAction> ExpPerActionData;

    // The entry at the action's number; 0 (logged) past the table.
    float GetExpPerAction(PlayerActionTypes action) const {
        const PlayerExpPerAction* entry =
            EntryAt(ExpPerActionData, static_cast<int>(action), "PlayerLevelActionListSO.ExpPerActionData");
        return entry ? entry->Experience : 0.0f;
    }

    void Fields(engine::FieldVisitor& v) override { v("ExpPerActionData", ExpPerActionData); }

protected:
    // Entries are read by the action's number: one out of order would pay another action.
    void OnEnable() override {
        for (size_t i = 0; i < ExpPerActionData.size(); ++i)
            if (static_cast<size_t>(ExpPerActionData[i].Action) != i)
                Reject("ExpPerActionData", fmt::format("entry {} is for {}; the entries go in action order (entry {} is {})", i,
                                                       engine::EnumName(ExpPerActionData[i].Action), i,
                                                       engine::EnumName(static_cast<PlayerActionTypes>(i))));
    }
};

}  // namespace game
