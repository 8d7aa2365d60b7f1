/*
 * Collects the binding ids that a stage's expected action and Use flags call for, and hands the
 * config's fields to a visitor under string keys. An id typed into a field that the action or flag
 * does not call for stays out of the list. The action tests come from the small predicates in the
 * header, so a change to one of them also changes which ids are collected.
 */
#include "game/interface/tutorial/TutorialStageConfig.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(TutorialStageConfig);

// Each entry points at a string inside this config, so the list must not outlive it. A KillEnemy
// stage whose only Use flag for an id is UseUIHole yields EnemiesContainerId, then
// HoleCenterObjectId.
std::vector<TutorialStageConfig::UsedId> TutorialStageConfig::UsedIds() const {
    std::vector<UsedId> ids;
    auto use = [&ids](bool used, const char* field, const std::string& id) {
        if (used) ids.push_back({field, &id});
    };
    use(HasEnemiesToDefeat(), "EnemiesContainerId", EnemiesContainerId);
    use(HasObjectsToDestroy(), "DestroyObjectsContainerId", DestroyObjectsContainerId);
    use(HasPointInWorld(), "TargetPointId", TargetPointId);
    // The action or the flag is enough, and the id is added once when both hold: a TapPlay stage
    // lists it even with UseFingerUI off.
    use(UsesFingerObject() || UseFingerUI, "FingerUIButtonId", FingerUIButtonId);
    use(UseWorldPointer, "PointerTargetId", PointerTargetId);
    use(UseUIHole, "HoleCenterObjectId", HoleCenterObjectId);
    use(UseUIRect, "RectCenterObjectId", RectCenterObjectId);
    use(UsePopupUI, "PopupUIId", PopupUIId);
    return ids;
}

// Keys are separate from member names, so a new member stays unknown to visitors until it is added
// here.
void TutorialStageConfig::Fields(engine::FieldVisitor& v) {
    v("TutorialStageCode", TutorialStageCode);
    v("ExpectedAction", ExpectedAction);
    v("EnemiesContainerId", EnemiesContainerId);
    v("DestroyObjectsContainerId", DestroyObjectsContainerId);
    v("TargetPointId", TargetPointId);
    v("TargerDistanceToPoint", TargerDistanceToPoint);
    v("HubCategory", HubCategory);
    v("RequiredMoneyAmount", RequiredMoneyAmount);
    v("WeaponCategory", WeaponCategory);
    v("Restrictions", Restrictions);
    v("LockedWeapons", LockedWeapons);
    v("LockedHubCategories", LockedHubCategories);
    v("HasColliderZone", HasColliderZone);
    v("CollidersContainerId", CollidersContainerId);
    v("UseWorldPointer", UseWorldPointer);
    v("PointerTargetId", PointerTargetId);
    v("PointerType", PointerType);
    v("UseTutorialPanel", UseTutorialPanel);
    v("UseUIHole", UseUIHole);
    v("HoleCenterObjectId", HoleCenterObjectId);
    v("UIHoleRadius", UIHoleRadius);
    v("UseUIRect", UseUIRect);
    v("RectCenterObjectId", RectCenterObjectId);
    v("UIRectSize", UIRectSize);
    v("UIRectOffset", UIRectOffset);
    v("UseFingerUI", UseFingerUI);
    v("FingerUIButtonId", FingerUIButtonId);
    v("UsePopupUI", UsePopupUI);
    v("ShowPopupButton", ShowPopupButton);
    v("PopupUIId", PopupUIId);
    v("PopupOffset", PopupOffset);
    v("IsSetHealth", IsSetHealth);
    v("Health", Health);
    v("IsConsumingFuel", IsConsumingFuel);
    v("MinFuelStorage", MinFuelStorage);
}

}  // namespace game
