#pragma once
// One tutorial stage: what it expects, and what it forbids or sets while it runs.
#include <algorithm>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/WeaponTypes.h"
#include "game/interface/hub/HubMenuCategories.h"
#include "game/interface/tutorial/TutorialActionTypes.h"
#include "game/interface/tutorial/TutorialRestrictionTypes.h"

namespace game {

class TutorialStageConfig : public engine::DataAsset {
public:
    TutorialActionTypes ExpectedAction = TutorialActionTypes::Move;
    // The tab or weapon-type tab a choosing stage expects.
    HubMenuCategories HubCategory = HubMenuCategories::Home;
    WeaponTypes WeaponCategory = WeaponTypes::MachineGun;
    std::vector<TutorialRestrictionTypes> Restrictions;
    // Weapon slots locked while the stage runs (only a weapon pickup unlocks them).
    std::vector<WeaponTypes> LockedWeapons;
    // Hub tab buttons locked while the stage runs.
    std::vector<HubMenuCategories> LockedHubCategories;
    // Set the helicopter's health to Health when the stage launches.
    bool IsSetHealth = false;
    float Health = 0.0f;
    // Fuel drains during the stage; MinFuelStorage is the floor below which it stops draining.
    bool IsConsumingFuel = true;
    float MinFuelStorage = 0.0f;

    bool IsRestricted(TutorialRestrictionTypes type) const {
        return std::find(Restrictions.begin(), Restrictions.end(), type) != Restrictions.end();
    }

    bool IsHubCategoryLocked(HubMenuCategories category) const {
        return std::find(LockedHubCategories.begin(), LockedHubCategories.end(), category) != LockedHubCategories.end();
    }

    void Fields(engine::FieldVisitor& v) override {
        v("ExpectedAction", ExpectedAction);
        v("HubCategory", HubCategory);
        v("WeaponCategory", WeaponCategory);
        v("Restrictions", Restrictions);
        v("LockedWeapons", LockedWeapons);
        v("LockedHubCategories", LockedHubCategories);
        v("IsSetHealth", IsSetHealth);
        v("Health", Health);
        v("IsConsumingFuel", IsConsumingFuel);
        v("MinFuelStorage", MinFuelStorage);
    }
};

}  // namespace game
