#pragma once
// One tutorial stage: what it expects, and what it forbids, shows or sets while it runs.
// Ids name objects of the scene's tutorial bindings.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"
#include "game/foundation/WeaponTypes.h"
#include "game/interface/hub/HubMenuCategories.h"
#include "game/interface/pointers/PointerTypes.h"
#include "game/interface/tutorial/TutorialActionTypes.h"
#include "game/interface/tutorial/TutorialRestrictionTypes.h"

namespace game {

class TutorialStageConfig : public engine::DataAsset {
public:
    std::string TutorialStageCode;
    TutorialActionTypes ExpectedAction = TutorialActionTypes::Move;
    std::string EnemiesContainerId;
    std::string DestroyObjectsContainerId;
    std::string TargetPointId;
    float TargerDistanceToPoint = 0.0f;
    HubMenuCategories HubCategory = HubMenuCategories::Home;
    int RequiredMoneyAmount = 0;
    WeaponTypes WeaponCategory = WeaponTypes::MachineGun;
    std::vector<TutorialRestrictionTypes> Restrictions;
    // Weapon slots locked while the stage runs (only a weapon pickup unlocks them).
    std::vector<WeaponTypes> LockedWeapons;
    std::vector<HubMenuCategories> LockedHubCategories;
    bool HasColliderZone = false;
    std::string CollidersContainerId;
    bool UseWorldPointer = false;
    std::string PointerTargetId;
    PointerTypes PointerType = PointerTypes::Default;
    bool UseTutorialPanel = true;
    bool UseUIHole = false;
    std::string HoleCenterObjectId;
    float UIHoleRadius = 0.0f;
    bool UseUIRect = false;
    std::string RectCenterObjectId;
    engine::Vector2 UIRectSize{0.0f};
    engine::Vector3 UIRectOffset{0.0f};
    bool UseFingerUI = false;
    std::string FingerUIButtonId;
    bool UsePopupUI = false;
    bool ShowPopupButton = false;
    std::string PopupUIId;
    engine::Vector3 PopupOffset{0.0f};
    // Set the helicopter's health to Health when the stage launches.
    bool IsSetHealth = false;
    float Health = 0.0f;
    // Fuel drains during the stage; MinFuelStorage is the floor below which it stops draining.
    bool IsConsumingFuel = false;
    float MinFuelStorage = 0.0f;

    bool HasPointInWorld() const {
        return ExpectedAction == TutorialActionTypes::Pickup || ExpectedAction == TutorialActionTypes::MoveToPoint;
    }
    bool HasDistancePointInWorld() const { return ExpectedAction == TutorialActionTypes::MoveToPoint; }
    bool HasEnemiesToDefeat() const { return ExpectedAction == TutorialActionTypes::KillEnemy; }
    bool HasObjectsToDestroy() const { return ExpectedAction == TutorialActionTypes::DestroyObjects; }
    bool HasHubCategory() const { return ExpectedAction == TutorialActionTypes::ChooseHubCategory; }
    bool HasWeaponCategory() const { return ExpectedAction == TutorialActionTypes::ChooseWeaponCategory; }
    bool IsNeedMoney() const {
        return ExpectedAction == TutorialActionTypes::UpgradeHelicopter ||
               ExpectedAction == TutorialActionTypes::UpgradeWeapon;
    }
    // The hub stages that switch a finger hint on over the button to press.
    bool UsesFingerObject() const {
        return ExpectedAction == TutorialActionTypes::ChooseHubCategory ||
               ExpectedAction == TutorialActionTypes::ChooseWeaponCategory || IsNeedMoney() ||
               ExpectedAction == TutorialActionTypes::TapPlay;
    }

    bool IsHubCategoryLocked(HubMenuCategories category) const {
        return std::find(LockedHubCategories.begin(), LockedHubCategories.end(), category) != LockedHubCategories.end();
    }

    bool IsRestricted(TutorialRestrictionTypes type) const {
        return std::find(Restrictions.begin(), Restrictions.end(), type) != Restrictions.end();
    }

    // Every binding id the stage uses, with the field that names it (empty ids left out).
    struct UsedId {
        const char* field;
        const std::string* id;
    };
    std::vector<UsedId> UsedIds() const;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
