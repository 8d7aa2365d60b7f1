/*
 * Dresses the weapon mounts of one helicopter model and turns upgrade clicks into paid, stored
 * levels. Load has to come first: it sets the type by which Data() finds the save record, and
 * until then previews and upgrade clicks return without effect. Previews come from the weapons
 * window and clicks from the stats panel; a preview or a successful upgrade goes out as
 * OnUpdateShowcaseWeapon. An upgrade runs from the click through HubPayments to ApplyUpgrade,
 * which looks up record and mount again because the answer may come later.
 */
#include "game/interface/hub/HubHelicopterWeaponHolder.h"

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubPayments.h"
#include "game/interface/hub/HubWeaponStatsPanel.h"
#include "game/interface/hub/HubWeaponsWindow.h"
#include "game/interface/tutorial/TutorialEvents.h"

namespace game {

ENGINE_COMPONENT(HubHelicopterWeaponHolder);

void HubHelicopterWeaponHolder::Awake() {
    ListenWhileEnabled(HubWeaponsWindow::OnCallToShowcaseWeapon, &HubHelicopterWeaponHolder::UpdateWeapon);
    ListenWhileEnabled(HubWeaponStatsPanel::OnUpgradeButtonClick, &HubHelicopterWeaponHolder::OnUpgradeWeaponClick);
}

// Also null before Load, while _type still holds its default and would lead to the record of a
// helicopter that this model may not show.
HelicopterSaveData* HubHelicopterWeaponHolder::Data() const {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !_isLoaded) return nullptr;
    return &save->Data().Helicopters.GetHelicopterData(_type);
}

// A model swapped off the stand still listens until the end of its last frame; the one taking
// its place answers alone.
bool HubHelicopterWeaponHolder::IsLeaving() const { return gameObject()->IsBeingDestroyed(); }

int HubHelicopterWeaponHolder::SlotIndex(WeaponTypes type) const {
    // Dead mounts are skipped but keep their place in the count, so the index also fits
    // _upgradeFxs, which is read by the same index.
    for (size_t i = 0; i < _slots.size(); ++i)
        if (const HubWeaponSlot* slot = _slots[i].TryGet(); slot && slot->Type() == type) return static_cast<int>(i);
    return -1;
}

void HubHelicopterWeaponHolder::Load(HelicopterTypes type) {
    _type = type;
    // Must be set before Data() is called below, which returns null while the flag is false.
    _isLoaded = true;
    HelicopterSaveData* data = Data();
    if (!data) {
        engine::Log::Error("HubHelicopterWeaponHolder: no save record, the mounts stay empty");
        return;
    }
    for (const engine::Ref<HubWeaponSlot>& ref : _slots) {
        HubWeaponSlot* slot = ref.TryGet();
        if (!slot) continue;
        const WeaponSlotSaveData& record = data->GetWeaponData(slot->Type());
        engine::AssetRef<WeaponSettings> weapon;
        if (_list && _list->GetWeaponsList(slot->Type()))
            weapon = _list->GetWeaponsList(slot->Type())->GetWeaponSettings(record.SelectedModelId);
        else
            engine::Log::Errorf("HubHelicopterWeaponHolder '{}': no {} weapon list", name(), engine::EnumName(slot->Type()));
        // Runs with a null weapon too when the list is missing, so the mount is emptied instead of
        // keeping an earlier model.
        slot->Load(weapon);
    }
}

void HubHelicopterWeaponHolder::UpdateWeapon(const engine::AssetRef<WeaponSettings>& weapon) {
    if (!weapon || IsLeaving()) return;
    const int index = SlotIndex(weapon->Type);
    HelicopterSaveData* data = Data();
    // The index is tested before the cast to size_t below, where -1 would turn into a huge
    // position.
    if (index < 0 || !data) return;
    _slots[static_cast<size_t>(index)]->Load(weapon);
    // The record sent is that of the previewed model, which need not be the one selected in the
    // slot.
    OnUpdateShowcaseWeapon.Invoke(
        HubWeaponShowcaseData{weapon, data->GetWeaponData(weapon->Type).GetSaveData(weapon->Model)});
}

void HubHelicopterWeaponHolder::OnUpgradeWeaponClick(const engine::AssetRef<WeaponSettings>& weapon, const Price& price) {
    if (!weapon || IsLeaving() || SlotIndex(weapon->Type) < 0) return;
    HelicopterSaveData* data = Data();
    if (!data) return;
    // Only an owned model with a price for its next level can be upgraded: a stale price list
    // or a button forced on by the tutorial must not hand out levels.
    WeaponSlotSaveData& slot = data->GetWeaponData(weapon->Type);
    if (!slot.IsOpen(weapon->Model) || !weapon->GetUpgradePrice(slot.GetLevel(weapon->Model))) return;
    // The callback keeps its own copies of this handle and of the weapon, since the reference
    // parameters may not outlive the click.
    const engine::Ref<HubHelicopterWeaponHolder> self(this);
    HubPayments::Pay(_payments, "upgrade " + HubPayments::WeaponItem(*weapon), price, OnNotEnoughSoftCurrency,
                     [self, weapon](const PriceResult& result) {
                         // The answer may come after the hub or this model is gone.
                         if (!result.IsSuccess() || !self) return;
                         self->ApplyUpgrade(weapon);
                     });
}

void HubHelicopterWeaponHolder::ApplyUpgrade(const engine::AssetRef<WeaponSettings>& weapon) {
    HelicopterSaveData* data = Data();
    const int index = SlotIndex(weapon->Type);
    if (!data || index < 0) return;
    WeaponSlotSaveData& slot = data->GetWeaponData(weapon->Type);
    slot.UpgradeLevel(weapon->Model);
    // Copied after the level is raised, so both events below carry the new level.
    const WeaponModelSaveData record = slot.GetSaveData(weapon->Model);
    OnUpdateShowcaseWeapon.Invoke(HubWeaponShowcaseData{weapon, record});
    // The effects list may be shorter than the mounts: with three mounts and two effects, index 2
    // plays nothing and the upgrade carries on.
    if (static_cast<size_t>(index) < _upgradeFxs.size())
        if (engine::ParticleSystem* fx = _upgradeFxs[static_cast<size_t>(index)].TryGet()) fx->Play();
    if (SoundSystem* sound = SoundSystem::Instance()) sound->Buy();
    OnUpgradeWeapon.Invoke(weapon, record.Level);
    TutorialEvents::RaiseUpgradeWeaponClicked();
    if (SaveSystem* save = SaveSystem::Instance()) save->SaveIfNotTutorial();
}

}  // namespace game
