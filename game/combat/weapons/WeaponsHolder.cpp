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
#include "game/interface/weapons/WeaponSlotUI.h"

namespace game {

ENGINE_COMPONENT(WeaponsHolder);

void WeaponsHolder::Fields(engine::FieldVisitor& v) {
    v("_slots", _slots);
    v("_list", _list);
}

void WeaponsHolder::SetList(engine::AssetRef<WeaponsOverallListSO> list) { _list = std::move(list); }

void WeaponsHolder::Awake() {
    // The weapon buttons' choice (taps, unlocks, automatic changes, switch requests).
    ListenWhileEnabled(WeaponSlotUI::OnWeaponButtonClick, &WeaponsHolder::OnUpdateActiveWeapon);
    ListenWhileEnabled(MissionController::OnMissionCompleted, &WeaponsHolder::OnMissionFinish);
    ListenWhileEnabled(MissionController::OnMissionFailed, &WeaponsHolder::OnMissionFailed);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &WeaponsHolder::OnLaunchTutorialStage);
    ListenWhileEnabled(Weapon::OnStartReloading, &WeaponsHolder::OnStartReloading);
    ListenWhileEnabled(WeaponPickup::OnWeaponPickup, &WeaponsHolder::OnWeaponPickup);
}

std::vector<WeaponSlot*> WeaponsHolder::LoadedSlots() const {
    std::vector<WeaponSlot*> out;
    out.reserve(_slots.size());
    for (const auto& ref : _slots)
        if (WeaponSlot* slot = ref.TryGet(); slot && !slot->IsEmpty()) out.push_back(slot);
    return out;
}

void WeaponsHolder::Load(HelicopterSaveData& record) {
    for (const auto& ref : _slots) {
        WeaponSlot* slot = ref.TryGet();
        if (!slot) continue;
        WeaponSlotSaveData& data = record.GetWeaponData(slot->Type());
        engine::AssetRef<WeaponSettings> settings;
        if (_list) {
            if (const auto& list = _list->GetWeaponsList(slot->Type())) settings = list->GetWeaponSettings(data.SelectedModelId);
        }
        slot->Load(settings, settings ? data.GetLevel(settings->Model) : 0);
    }
    const auto loaded = LoadedSlots();
    if (loaded.empty()) {
        engine::Log::Error("WeaponsHolder: no weapon could be loaded");
        return;
    }
    loaded.front()->GetWeapon()->Activate();
}

void WeaponsHolder::StartLanding() {
    _isLanding = true;
    DeactivateAll();
}

void WeaponsHolder::DeactivateAll() {
    for (WeaponSlot* slot : LoadedSlots()) slot->GetWeapon()->Deactivate();
}

void WeaponsHolder::SetHasAimTarget(bool hasTarget) {
    _hasAimTarget = hasTarget;
    for (WeaponSlot* slot : LoadedSlots()) slot->SetHasAimTarget(hasTarget);
}

void WeaponsHolder::SetIsAimed(bool isAimed) {
    _isAimed = isAimed;
    for (WeaponSlot* slot : LoadedSlots()) slot->SetIsAimed(isAimed);
}

void WeaponsHolder::SetAimPoint(const AimTargetRef& target) {
    _aimPoint = target;
    for (WeaponSlot* slot : LoadedSlots()) slot->SetAimPoint(target);
}

float WeaponsHolder::GetActiveRadius() const {
    const auto loaded = LoadedSlots();
    if (loaded.empty()) return std::numeric_limits<float>::infinity();
    WeaponSlot* chosen = loaded.front();
    for (WeaponSlot* slot : loaded) {
        if (slot->IsActive()) {
            chosen = slot;
            break;
        }
    }
    return chosen->GetWeapon()->Settings().GetShootRange(chosen->Level());
}

Weapon* WeaponsHolder::GetActiveWeapon() const {
    const auto loaded = LoadedSlots();
    for (WeaponSlot* slot : loaded)
        if (slot->IsActive()) return slot->GetWeapon();
    return loaded.empty() ? nullptr : loaded.front()->GetWeapon();
}

WeaponTypes WeaponsHolder::GetFirstReadyWeapon() const {
    const auto loaded = LoadedSlots();
    if (loaded.empty()) return WeaponTypes::MachineGun;
    const bool fromFirst = engine::Random::value() > 0.5f;
    const size_t n = loaded.size();
    for (size_t i = 0; i < n; ++i) {
        WeaponSlot* slot = loaded[fromFirst ? i : n - 1 - i];
        if (!slot->GetWeapon()->IsReloading()) return slot->Type();
    }
    return loaded.front()->Type();
}

void WeaponsHolder::OnUpdateActiveWeapon(WeaponTypes type) {
    for (WeaponSlot* slot : LoadedSlots()) slot->ChangeActiveStatus(slot->Type() == type);
}

void WeaponsHolder::OnMissionFinish() { DeactivateAll(); }

void WeaponsHolder::OnMissionFailed(LoseReasonTypes /*reason*/) { DeactivateAll(); }

void WeaponsHolder::OnWeaponPickup(const WeaponSettings& settings) {
    for (WeaponSlot* slot : LoadedSlots()) {
        if (slot->Type() != settings.Type) continue;
        slot->GetWeapon()->Unlock();
        OnUnlockWeapon.Invoke(slot->Type());
    }
}

void WeaponsHolder::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    for (WeaponTypes type : stage.LockedWeapons) {
        for (WeaponSlot* slot : LoadedSlots()) {
            if (slot->Type() != type) continue;
            slot->GetWeapon()->Lock();
            OnLockWeapon.Invoke(type);
        }
    }
}

void WeaponsHolder::OnStartReloading(WeaponTypes /*type*/) {
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action::Closure(this, [this] { CheckAutoChange(); }), AutoChangeDelay));
}

void WeaponsHolder::CheckAutoChange() {
    const auto loaded = LoadedSlots();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        const Weapon* w = (*it)->GetWeapon();
        if (w->IsActive() && !w->IsReloading() && !w->IsLocked()) return;
    }
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        const Weapon* w = (*it)->GetWeapon();
        if (!w->IsReloading() && !w->IsLocked()) {
            OnAutoChangeWeapon.Invoke((*it)->Type());
            return;
        }
    }
}

}  // namespace game
