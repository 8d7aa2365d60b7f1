#pragma once
// One helicopter: owned or not, its upgrade levels and a slot per weapon type.
#include <map>
#include <optional>
#include <span>

#include "game/foundation/save/HelicopterUpgradeSaveData.h"
#include "game/foundation/save/WeaponSlotSaveData.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class HelicopterSetting;

struct HelicopterSaveData {
    // One entry of a helicopter's available list for a weapon type.
    struct AvailableWeapon {
        int Model = 0;
        bool IsDefault = false;  // the model a new save selects and owns
    };

    bool IsOpen = false;
    HelicopterUpgradeSaveData Upgrades;
    std::map<WeaponTypes, WeaponSlotSaveData> Weapons;

    // The slot, created (no model selected, no models) when missing.
    WeaponSlotSaveData& GetWeaponData(WeaponTypes type) { return Weapons.try_emplace(type).first->second; }
    void OpenWeapon(WeaponTypes type, int model) { GetWeaponData(type).Unlock(model); }

    // Brings the slot in line with the available list, in list order: a model without a record
    // gets one (owned and selected only when it is the default); a model with a record only
    // becomes owned when it is the default. Models no longer listed keep their records, and an
    // existing record keeps its level and the slot its selection, so running it again changes
    // nothing.
    void SetupWeaponType(WeaponTypes type, std::span<const AvailableWeapon> available);
    // The same with the default given by model number (nullopt: no default).
    void SetupWeaponType(WeaponTypes type, std::span<const int> availableModels, std::optional<int> defaultModel);
    // SetupWeaponType for every weapon type with the helicopter's available list and default
    // of that type: afterwards every slot exists and every available model has a record.
    void SetupBaseWeapons(const HelicopterSetting& setting);

    friend bool operator==(const HelicopterSaveData&, const HelicopterSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("IsOpen", IsOpen);
        a("Upgrades", Upgrades);
        a("Weapons", Weapons);
    }
};

}  // namespace game
