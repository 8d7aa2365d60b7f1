#pragma once
// The weapon mounts of a hub helicopter model: shows the selected (or previewed) model of each
// weapon type and pays for weapon upgrades of the helicopter on the stand.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/HelicopterTypes.h"
#include "game/foundation/WeaponsOverallListSO.h"
#include "game/foundation/payments/Price.h"
#include "game/interface/hub/HubPayments.h"
#include "game/interface/hub/HubWeaponShowcaseData.h"
#include "game/interface/hub/HubWeaponSlot.h"

namespace game {

struct HelicopterSaveData;

class HubHelicopterWeaponHolder : public engine::Behaviour {
public:
    static inline engine::Event<const HubWeaponShowcaseData&> OnUpdateShowcaseWeapon;
    static inline engine::Event<> OnNotEnoughSoftCurrency;
    // (weapon, its new level)
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&, int> OnUpgradeWeapon;

    // Shows on every mount the model its slot record selects on helicopter `type`.
    void Load(HelicopterTypes type);
    // Puts the weapon on the first mount of its type, without saving anything.
    void UpdateWeapon(const engine::AssetRef<WeaponSettings>& weapon);
    void OnUpgradeWeaponClick(const engine::AssetRef<WeaponSettings>& weapon, const Price& price);

    const std::vector<engine::Ref<HubWeaponSlot>>& Slots() const { return _slots; }

    void Fields(engine::FieldVisitor& v) override {
        v("_slots", _slots);
        v("_upgradeFxs", _upgradeFxs);
        v("_list", _list);
    }

protected:
    void Awake() override;

private:
    // The record of the helicopter this model shows; none without a save system.
    HelicopterSaveData* Data() const;
    bool IsLeaving() const;
    // Index of the first live mount of the type, or -1.
    int SlotIndex(WeaponTypes type) const;
    void ApplyUpgrade(const engine::AssetRef<WeaponSettings>& weapon);

    std::vector<engine::Ref<HubWeaponSlot>> _slots;
    std::vector<engine::Ref<engine::ParticleSystem>> _upgradeFxs;
    engine::AssetRef<WeaponsOverallListSO> _list;
    HelicopterTypes _type = HelicopterTypes::MH6_Little_Bird;
    bool _isLoaded = false;
    HubPayments::Pending _payments;
};

}  // namespace game
