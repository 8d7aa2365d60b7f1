/*
 * Runs the stand and the hub's purchases from events raised by the windows, cells and stats panel.
 * Browsing goes through UpdateHelicopter, which replaces the model and announces the showcase. A
 * purchase goes in two steps: the click handler checks the live record and starts a payment, and
 * its success callback calls the matching Apply method. That method changes the record first, then
 * raises events and saves, so listeners read the new state. _currentType is what the stand shows,
 * while the record's ActiveHelicopter is what the player has chosen; the two can differ.
 */
#include "game/interface/hub/HubHelicopterHolder.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/math/Quaternion.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubHelicopterStatsPanel.h"
#include "game/interface/hub/HubHelicopterWindow.h"
#include "game/interface/hub/HubPayments.h"
#include "game/interface/hub/HubWeaponUICell.h"
#include "game/interface/tutorial/TutorialEvents.h"

namespace game {

ENGINE_COMPONENT(HubHelicopterHolder);

namespace {

// Gives a pointer into the save system's own data, so writes through it change the live record
// without a further step. Null means there is no save system; callers must test for it and stop.
SaveData* LiveRecord() {
    SaveSystem* save = SaveSystem::Instance();
    if (!save) engine::Log::Error("HubHelicopterHolder: no save system, the hub changes nothing");
    return save ? &save->Data() : nullptr;
}

void SaveIfNotTutorial() {
    if (SaveSystem* save = SaveSystem::Instance()) save->SaveIfNotTutorial();
}

// Used in log messages: the asset path where there is one, otherwise the setting's name.
std::string SettingName(const HelicopterSetting& setting) {
    return setting.path().empty() ? setting.name() : setting.path();
}

}  // namespace

void HubHelicopterHolder::Awake() {
    ListenWhileEnabled(HubHelicopterWindow::OnHideHelicoptersWindow, &HubHelicopterHolder::ShowChoosenHelicopter);
    ListenWhileEnabled(HubHelicopterWindow::OnChangeHelicopter, &HubHelicopterHolder::OnChangeHelicopter);
    ListenWhileEnabled(HubHelicopterWindow::OnBuyHelicopterClick, &HubHelicopterHolder::OnBuyHelicopterClick);
    ListenWhileEnabled(HubHelicopterWindow::OnChooseHelicopterClick, &HubHelicopterHolder::OnChooseHelicopterClick);
    ListenWhileEnabled(HubHelicopterStatsPanel::OnUpgradeButtonClick, &HubHelicopterHolder::OnUpgradeHelicopterClick);
    ListenWhileEnabled(HubWeaponUICell::OnBuyClick, &HubHelicopterHolder::OnBuyWeaponClick);
    ListenWhileEnabled(HubWeaponUICell::OnChooseClick, &HubHelicopterHolder::OnChooseWeaponClick);
}

void HubHelicopterHolder::Start() { StartRoutine(StartHub()); }

engine::Routine HubHelicopterHolder::StartHub() {
    co_await engine::NextFrame();
    SaveData* data = LiveRecord();
    // UpdateHelicopter ignores a type equal to _currentType. If the record's active type is
    // AH_64D_Apache, the field's starting value, the stand would stay empty; moving the field to
    // MH6_Little_Bird first makes the two differ.
    if (!data) co_return;
    // The stand starts on a type that is never the active one, so the first show always spawns.
    if (data->Helicopters.ActiveHelicopter == _currentType) _currentType = HelicopterTypes::MH6_Little_Bird;
    ShowChoosenHelicopter();
}

void HubHelicopterHolder::ShowChoosenHelicopter() {
    if (SaveData* data = LiveRecord()) UpdateHelicopter(data->Helicopters.ActiveHelicopter);
}

void HubHelicopterHolder::UpdateHelicopter(HelicopterTypes type) {
    // A repeated type does nothing at all: no new model and no showcase event. Code that changes
    // the record of the type on show must call UpdateShowcase itself to refresh the panels, as
    // ApplySelection does.
    if (type == _currentType) return;
    SaveData* data = LiveRecord();
    if (!data) return;
    // Set before the spawn and kept even if that fails, so asking for the same type again does not
    // retry it.
    _currentType = type;
    if (engine::GameObject* shown = _helicopter ? _helicopter->gameObject() : nullptr) Destroy(shown);
    // Cleared by hand because SpawnHelicopter can end without a model; Helicopter() then returns
    // null, not the model just destroyed.
    _helicopter.Reset();
    SpawnHelicopter(*data, type);
}

void HubHelicopterHolder::SpawnHelicopter(SaveData& data, HelicopterTypes type) {
    if (!_list) {
        engine::Log::Error("HubHelicopterHolder: no helicopter list, the stand stays empty");
        return;
    }
    const engine::AssetRef<HelicopterSetting> config = _list->GetConfig(type);
    // Without a config there is nothing to describe, so no showcase event goes out and the panels
    // keep what they showed before.
    if (!config) return;
    // Must run before Load below, which dresses the model from this same record. The change stays
    // in the live record; nothing is saved here.
    data.Helicopters.GetHelicopterData(type).SetupBaseWeapons(*config);
    if (!config->HubPrefab) {
        engine::Log::Errorf("HubHelicopterHolder: the helicopter '{}' has no hub model (HubPrefab), the stand stays empty",
                            SettingName(*config));
    } else {
        // With no spawn point set, the model hangs under this object's own transform.
        engine::Transform* parent = _spawnPoint ? _spawnPoint.TryGet() : transform();
        engine::GameObject* model = engine::Instantiate(config->HubPrefab, parent);
        HubHelicopter* helicopter = model ? model->GetComponent<HubHelicopter>() : nullptr;
        if (!helicopter) {
            engine::Log::Errorf("HubHelicopterHolder: the hub model '{}' of '{}' has no HubHelicopter on its root",
                                config->HubPrefab.path(), SettingName(*config));
            // A model without the component can't be dressed or tracked in _helicopter, so it is
            // removed here; no later call would find it to destroy.
            if (model) Destroy(model);
        } else {
            // Stored before Load, because Load raises OnLoadHelicopter and a listener may ask
            // Helicopter() for the model.
            _helicopter = engine::Ref<HubHelicopter>(helicopter);
            helicopter->Load(type);
            model->transform()->SetLocalRotation(engine::QuaternionIdentity);
        }
    }
    // The tabs follow the showcase even when the stand stays empty.
    UpdateShowcase(config->Type);
}

void HubHelicopterHolder::UpdateShowcase(HelicopterTypes type) {
    if (!_list) return;
    OnUpdateShowcaseHelicopter.Invoke(HubHelicopterShowcaseData{_list->GetConfig(type), _list->IsFirst(type), _list->IsLast(type)});
}

void HubHelicopterHolder::OnChangeHelicopter(int offset) {
    SaveData* data = LiveRecord();
    if (!data || !_list) return;
    // The offset counts from the active helicopter, not from the one on the stand. Sending 1 twice
    // asks for the same type twice, and the second call does nothing; to browse further the caller
    // must send 2.
    UpdateHelicopter(_list->GetHelicopterWithOffsetFromActive(data->Helicopters.ActiveHelicopter, offset));
}

// Makes the type active, resends the showcase so that panels redraw from the changed record, and
// saves. It does not swap the model, so it suits a type that is already on the stand.
void HubHelicopterHolder::ApplySelection(HelicopterTypes type) {
    SaveData* data = LiveRecord();
    if (!data) return;
    data->Helicopters.Choose(type);
    UpdateShowcase(type);
    SaveIfNotTutorial();
}

void HubHelicopterHolder::OnChooseHelicopterClick(const engine::AssetRef<HelicopterSetting>& config) {
    SaveData* data = LiveRecord();
    // Only an owned helicopter can fly: choosing one that is not is no way round its price.
    if (config && data && data->Helicopters.GetHelicopterData(config->Type).IsOpen) ApplySelection(config->Type);
}

void HubHelicopterHolder::OnBuyHelicopterClick(const engine::AssetRef<HelicopterSetting>& config) {
    SaveData* data = LiveRecord();
    if (!config || !config->UpgradeConfig || !data) return;
    const HelicopterTypes type = config->Type;
    if (data->Helicopters.GetHelicopterData(type).IsOpen) return;  // owned: nothing to pay for
    const engine::Ref<HubHelicopterHolder> self(this);
    HubPayments::Pay(_payments, "buy " + std::string(engine::EnumName(type)), config->UpgradeConfig->PurchasePrice,
                     OnNotEnoughSoftCurrency, [self, type](const PriceResult& result) {
                         engine::Log::Info(result.IsSuccess() ? "OnBuyHelicopterResult True" : "OnBuyHelicopterResult False");
                         // The answer may come after the hub is gone.
                         if (result.IsSuccess() && self) self->ApplyBuyHelicopter(type);
                     });
}

void HubHelicopterHolder::ApplyBuyHelicopter(HelicopterTypes type) {
    SaveData* data = LiveRecord();
    if (!data) return;
    engine::Log::Info("Helicopters.Open");
    // Opened before the event and before ApplySelection, so the showcase sent from there already
    // finds the helicopter owned.
    data->Helicopters.Open(type);
    PlayFx(_openFx);
    OnBuyHelicopter.Invoke(type);
    ApplySelection(type);
    SaveIfNotTutorial();
}

void HubHelicopterHolder::OnUpgradeHelicopterClick(const Price& price) {
    SaveData* data = LiveRecord();
    if (!data || !_list) return;
    // Taken now and captured by the callback: the player may browse on while the payment runs, and
    // the upgrade must still go to the helicopter it was asked for.
    const HelicopterTypes type = _currentType;
    const engine::AssetRef<HelicopterSetting> config = _list->GetConfig(type);
    if (!config || !config->UpgradeConfig) return;
    // Only an owned helicopter with a price for its next level can be upgraded: a stale price
    // list or a button forced on by the tutorial must not hand out levels.
    HelicopterSaveData& record = data->Helicopters.GetHelicopterData(type);
    // GetUpgradePrice tests false when the current level has no price for a next one, which ends
    // the upgrades at the top level.
    if (!record.IsOpen || !config->UpgradeConfig->GetUpgradePrice(record.Upgrades.GetLevel(HelicopterUpgradeTypes::General)))
        return;
    const engine::Ref<HubHelicopterHolder> self(this);
    HubPayments::Pay(_payments, "upgrade " + std::string(engine::EnumName(type)), price, OnNotEnoughSoftCurrency,
                     [self, type](const PriceResult& result) {
                         if (result.IsSuccess() && self) self->ApplyUpgradeHelicopter(type);
                     });
}

void HubHelicopterHolder::ApplyUpgradeHelicopter(HelicopterTypes type) {
    SaveData* data = LiveRecord();
    if (!data) return;
    data->Helicopters.Upgrade(type);
    PlayFx(_upgradeFx);
    // Comes after Upgrade so that the stats panel, redrawn by the showcase event, reads the new
    // level. It also makes the upgraded helicopter the active one.
    ApplySelection(type);
    OnUpgradeHelicopter.Invoke(type, data->Helicopters.GetHelicopterData(type).Upgrades.GetLevel(HelicopterUpgradeTypes::General));
    TutorialEvents::RaiseUpgradeHelicopterClicked();
    // Saves again after the events above, so that changes their listeners made to the record are
    // written too.
    SaveIfNotTutorial();
}

void HubHelicopterHolder::OnBuyWeaponClick(const engine::AssetRef<WeaponSettings>& weapon) {
    SaveData* data = LiveRecord();
    if (!weapon || !data) return;
    // Owned by the active helicopter: nothing to pay for.
    if (data->Helicopters.GetActiveHelicopterData().GetWeaponData(weapon->Type).IsOpen(weapon->Model)) return;
    const engine::Ref<HubHelicopterHolder> self(this);
    HubPayments::Pay(_payments, "buy " + HubPayments::WeaponItem(*weapon), weapon->OpenPrice, OnNotEnoughSoftCurrency,
                     [self, weapon](const PriceResult& result) {
                         if (result.IsSuccess() && self) self->ApplyBuyWeapon(weapon);
                     });
}

void HubHelicopterHolder::ApplyBuyWeapon(const engine::AssetRef<WeaponSettings>& weapon) {
    SaveData* data = LiveRecord();
    if (!data) return;
    data->Helicopters.GetActiveHelicopterData().GetWeaponData(weapon->Type).Unlock(weapon->Model);
    PlayFx(_upgradeFx);
    OnBuyWeapon.Invoke(weapon);
    // A bought weapon is announced as selected as well, after the purchase event, so listeners
    // that follow the selection need no separate click.
    OnSelectWeapon.Invoke(weapon);
    SaveIfNotTutorial();
}

void HubHelicopterHolder::OnChooseWeaponClick(const engine::AssetRef<WeaponSettings>& weapon) {
    SaveData* data = LiveRecord();
    if (!weapon || !data) return;
    // The reference is needed: Select on a copy would leave the live record unchanged.
    WeaponSlotSaveData& slot = data->Helicopters.GetActiveHelicopterData().GetWeaponData(weapon->Type);
    if (!slot.IsOpen(weapon->Model)) return;  // only an owned model can be equipped
    slot.Select(weapon->Model);
    OnSelectWeapon.Invoke(weapon);
    SaveIfNotTutorial();
}

// A purchase or an upgrade: its effect on the stand and the buy sound.
void HubHelicopterHolder::PlayFx(const engine::Ref<engine::ParticleSystem>& fx) {
    if (engine::ParticleSystem* system = fx.TryGet()) system->Play();
    // Plays even when no particle system is set, so the effect fields can stay empty.
    if (SoundSystem* sound = SoundSystem::Instance()) sound->Buy();
}

}  // namespace game
