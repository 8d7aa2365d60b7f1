#pragma once
// One tutorial stage: what it expects, and what it forbids or sets while it runs.
#include <algorithm>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/WeaponTypes.h"
#include "game/interface/tutorial/TutorialRestrictionTypes.h"

namespace game {

class TutorialStageConfig : public engine::DataAsset {
public:
    std::vector<TutorialRestrictionTypes> Restrictions;
    // Weapon slots locked while the stage runs (only a weapon pickup unlocks them).
    std::vector<WeaponTypes> LockedWeapons;
    // Set the helicopter's health to Health when the stage launches.
    bool IsSetHealth = false;
    float Health = 0.0f;
    // Fuel drains during the stage; MinFuelStorage is the floor below which it stops draining.
    bool IsConsumingFuel = true;
    float MinFuelStorage = 0.0f;

    bool IsRestricted(TutorialRestrictionTypes type) const {
        return std::find(Restrictions.begin(), Restrictions.end(), type) != Restrictions.end();
    }

    void Fields(engine::FieldVisitor& v) override {
        v("Restrictions", Restrictions);
        v("LockedWeapons", LockedWeapons);
        v("IsSetHealth", IsSetHealth);
        v("Health", Health);
        v("IsConsumingFuel", IsConsumingFuel);
        v("MinFuelStorage", MinFuelStorage);
    }
};

}  // namespace game
