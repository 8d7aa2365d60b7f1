#pragma once
// The hub's stand: shows one helicopter model dressed with its selected weapons, and makes every
// purchase decision of the hub (browse, buy, choose and upgrade helicopters; buy and choose
// weapon models). Writes go to the live save record at once and to storage unless a tutorial
// runs.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/helicopter/HelicoptersList.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/HelicopterTypes.h"
#include "game/foundation/payments/Price.h"
#include "game/interface/hub/HubHelicopter.h"
#include "game/interface/hub/HubHelicopterShowcaseData.h"
#include "game/interface/hub/HubPayments.h"

namespace game {

struct SaveData;

class HubHelicopterHolder : public engine::Behaviour {
public:
    static inline engine::Event<const HubHelicopterShowcaseData&> OnUpdateShowcaseHelicopter;
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnSelectWeapon;
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnBuyWeapon;
    static inline engine::Event<> OnNotEnoughSoftCurrency;
    static inline engine::Event<HelicopterTypes> OnBuyHelicopter;
    // (type, its new General level)
    static inline engine::Event<HelicopterTypes, int> OnUpgradeHelicopter;

    // The type on the stand (browsing may differ from the active helicopter).
    HelicopterTypes CurrentType() const { return _currentType; }
    // The model on the stand; none before the first spawn or when its template is missing.
    HubHelicopter* Helicopter() const { return _helicopter.TryGet(); }
    // The catalogue on offer, in display order.
    const engine::AssetRef<HelicoptersList>& List() const { return _list; }

    void ShowChoosenHelicopter();
    void UpdateHelicopter(HelicopterTypes type);
    void OnChangeHelicopter(int offset);
    void OnBuyHelicopterClick(const engine::AssetRef<HelicopterSetting>& config);
    void OnChooseHelicopterClick(const engine::AssetRef<HelicopterSetting>& config);
    void OnUpgradeHelicopterClick(const Price& price);
    void OnBuyWeaponClick(const engine::AssetRef<WeaponSettings>& weapon);
    void OnChooseWeaponClick(const engine::AssetRef<WeaponSettings>& weapon);

    void Fields(engine::FieldVisitor& v) override {
        v("_list", _list);
        v("_spawnPoint", _spawnPoint);
        v("_openFx", _openFx);
        v("_upgradeFx", _upgradeFx);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartHub();
    void SpawnHelicopter(SaveData& data, HelicopterTypes type);
    void UpdateShowcase(HelicopterTypes type);
    void ApplySelection(HelicopterTypes type);
    void ApplyBuyHelicopter(HelicopterTypes type);
    void ApplyUpgradeHelicopter(HelicopterTypes type);
    void ApplyBuyWeapon(const engine::AssetRef<WeaponSettings>& weapon);
    static void PlayFx(const engine::Ref<engine::ParticleSystem>& fx);

    engine::AssetRef<HelicoptersList> _list;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<engine::ParticleSystem> _openFx;
    engine::Ref<engine::ParticleSystem> _upgradeFx;
    engine::Ref<HubHelicopter> _helicopter;
    HelicopterTypes _currentType = HelicopterTypes::AH_64D_Apache;
    HubPayments::Pending _payments;
};

}  // namespace game
