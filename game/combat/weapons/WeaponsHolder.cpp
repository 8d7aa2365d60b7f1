/*
 * Keeps the helicopter's loaded weapons in step with targeting, the player's choice, tutorial
 * locks and the end of the mission. Load fills the slots and activates the first loaded weapon;
 * from then on a choice arrives through OnUpdateActiveWeapon. A reload leads, after a short delay,
 * to CheckAutoChange, which only proposes a type; the switch happens when the weapon bar answers.
 * Landing and the end of the mission set flags that are not cleared here, and later choices are
 * then ignored.
 */
#include "game/combat/weapons/WeaponsHolder.h"

#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/battle/MissionController.h"
#include "game/combat/pickups/WeaponPickup.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/foundation/WeaponsOverallListSO.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/save/HelicopterSaveData.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/weapons/WeaponListUI.h"

namespace game {

ENGINE_COMPONENT(WeaponsHolder);

void WeaponsHolder::Fields(engine::FieldVisitor& v) {
    v("_slots", _slots);
    v("_list", _list);
}

void WeaponsHolder::SetList(engine::AssetRef<WeaponsOverallListSO> list) { _list = std::move(list); }

void WeaponsHolder::Awake() {
    // The bar's choice: every tap, unlock, automatic change and switch request passes through it.
    ListenWhileEnabled(WeaponListUI::OnUpdateActiveWeapon, &WeaponsHolder::OnUpdateActiveWeapon);
    ListenWhileEnabled(MissionController::OnMissionCompleted, &WeaponsHolder::OnMissionFinish);
    ListenWhileEnabled(MissionController::OnMissionFailed, &WeaponsHolder::OnMissionFailed);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &WeaponsHolder::OnLaunchTutorialStage);
    ListenWhileEnabled(Weapon::OnStartReloading, &WeaponsHolder::OnStartReloading);
    ListenWhileEnabled(WeaponPickup::OnWeaponPickup, &WeaponsHolder::OnWeaponPickup);
}

// Covers both a slot object that is gone and a slot without a weapon. There is no bounds check: i
// must be below the slot count.
WeaponSlot* WeaponsHolder::LoadedAt(size_t i) const {
    WeaponSlot* slot = _slots[i].TryGet();
    return slot && !slot->IsEmpty() ? slot : nullptr;
}

WeaponSlot* WeaponsHolder::FirstLoaded() const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (WeaponSlot* slot = LoadedAt(i)) return slot;
    return nullptr;
}

void WeaponsHolder::Load(HelicopterSaveData& record) {
    for (const auto& ref : _slots) {
        WeaponSlot* slot = ref.TryGet();
        if (!slot) continue;
        WeaponSlotSaveData& data = record.GetWeaponData(slot->Type());
        // Starts null for each slot. Without a list for the type it stays null, and the slot is
        // still loaded with it, at level 0, which leaves it empty.
        engine::AssetRef<WeaponSettings> settings;
        if (_list) {
            if (const auto& list = _list->GetWeaponsList(slot->Type())) settings = list->GetWeaponSettings(data.SelectedModelId);
        }
        // The level is looked up by the model number of the settings found, not by the selected
        // id.
        slot->Load(settings, settings ? data.GetLevel(settings->Model) : 0);
    }
    WeaponSlot* first = FirstLoaded();
    if (!first) {
        engine::Log::Error("WeaponsHolder: no weapon could be loaded");
        return;
    }
    // Only this weapon is activated. Targeting values stored earlier are not passed on here; the
    // weapons get them with the next Set call.
    first->GetWeapon()->Activate();
}

void WeaponsHolder::StartLanding() {
    // The flag goes first, so a choice arriving while the weapons shut down is already refused.
    _isLanding = true;
    DeactivateAll();
}

void WeaponsHolder::StopForGood() {
    _isMissionOver = true;
    DeactivateAll();
}

void WeaponsHolder::DeactivateAll() {
    ForEachLoaded([](WeaponSlot& slot) { slot.GetWeapon()->Deactivate(); });
}

void WeaponsHolder::SetHasAimTarget(bool hasTarget) {
    // Stored even when no weapon is loaded, so the getter still returns the last value fed.
    _hasAimTarget = hasTarget;
    ForEachLoaded([hasTarget](WeaponSlot& slot) { slot.SetHasAimTarget(hasTarget); });
}

void WeaponsHolder::SetIsAimed(bool isAimed) {
    _isAimed = isAimed;
    ForEachLoaded([isAimed](WeaponSlot& slot) { slot.SetIsAimed(isAimed); });
}

void WeaponsHolder::SetAimPoint(const AimTargetRef& target) {
    _aimPoint = target;
    ForEachLoaded([&target](WeaponSlot& slot) { slot.SetAimPoint(target); });
}

float WeaponsHolder::GetActiveRadius() const {
    // The fallback, replaced by the first active weapon in slot order if there is one.
    WeaponSlot* chosen = FirstLoaded();
    if (!chosen) return std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (WeaponSlot* slot = LoadedAt(i); slot && slot->IsActive()) {
            chosen = slot;
            break;
        }
    }
    return chosen->GetWeapon()->Settings().GetShootRange(chosen->Level());
}

Weapon* WeaponsHolder::GetActiveWeapon() const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (WeaponSlot* slot = LoadedAt(i); slot && slot->IsActive()) return slot->GetWeapon();
    // The weapon returned here is not active, so a caller that needs an active one must check.
    WeaponSlot* first = FirstLoaded();
    return first ? first->GetWeapon() : nullptr;
}

WeaponTypes WeaponsHolder::GetFirstReadyWeapon() const {
    WeaponSlot* first = FirstLoaded();
    if (!first) return WeaponTypes::MachineGun;
    // With slots 0, 1 and 2 the search runs 0, 1, 2 or 2, 1, 0. If all three are ready, the result
    // is 0 or 2, never the middle one. Locks are not looked at, unlike in CheckAutoChange.
    const bool fromFirst = engine::Random::value() > 0.5f;
    const size_t n = _slots.size();
    for (size_t i = 0; i < n; ++i) {
        WeaponSlot* slot = LoadedAt(fromFirst ? i : n - 1 - i);
        if (slot && !slot->GetWeapon()->IsReloading()) return slot->Type();
    }
    return first->Type();
}

void WeaponsHolder::OnUpdateActiveWeapon(WeaponTypes type) {
    if (IsStopped()) return;  // a late choice (a pickup, a tap) must not arm the weapons again
    // Every loaded slot is told yes or no, so choosing one type also turns the others off. A type
    // that no loaded slot has leaves them all off.
    ForEachLoaded([type](WeaponSlot& slot) { slot.ChangeActiveStatus(slot.Type() == type); });
}

void WeaponsHolder::OnMissionFinish() { StopForGood(); }

void WeaponsHolder::OnMissionFailed(LoseReasonTypes /*reason*/) { StopForGood(); }

// Only the type of the settings matters: the weapon already in the slot is unlocked, not replaced
// by the picked-up model. The event follows the unlock and is not raised when no loaded slot has
// that type.
void WeaponsHolder::OnWeaponPickup(const WeaponSettings& settings) {
    ForEachLoaded([&settings](WeaponSlot& slot) {
        if (slot.Type() != settings.Type) return;
        slot.GetWeapon()->Unlock();
        OnUnlockWeapon.Invoke(slot.Type());
    });
}

void WeaponsHolder::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // Only adds locks: types missing from the stage's list keep the state they had.
    for (WeaponTypes type : stage.LockedWeapons) {
        ForEachLoaded([type](WeaponSlot& slot) {
            if (slot.Type() != type) return;
            slot.GetWeapon()->Lock();
            OnLockWeapon.Invoke(type);
        });
    }
}

void WeaponsHolder::OnStartReloading(WeaponTypes /*type*/) {
    // The type is not needed, because CheckAutoChange reads the state of all the weapons once the
    // delay has passed.
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action::Closure(this, [this] { CheckAutoChange(); }), AutoChangeDelay));
}

void WeaponsHolder::CheckAutoChange() {
    // The index is unsigned, so it is tested before it is lowered: 3 slots give 2, 1, 0, and no
    // slots give no pass. One active weapon that is neither reloading nor locked is enough to
    // leave things as they are.
    for (size_t i = _slots.size(); i-- > 0;) {
        const WeaponSlot* slot = LoadedAt(i);
        const Weapon* w = slot ? slot->GetWeapon() : nullptr;
        if (w && w->IsActive() && !w->IsReloading() && !w->IsLocked()) return;
    }
    // The last usable slot wins. With slot 0 reloading, slot 1 ready and slot 2 locked, the type
    // of slot 1 is proposed. If none is usable, nothing is raised and no retry is scheduled; the
    // next reload starts a new check.
    for (size_t i = _slots.size(); i-- > 0;) {
        const WeaponSlot* slot = LoadedAt(i);
        const Weapon* w = slot ? slot->GetWeapon() : nullptr;
        if (w && !w->IsReloading() && !w->IsLocked()) {
            OnAutoChangeWeapon.Invoke(slot->Type());
            return;
        }
    }
}

}  // namespace game
