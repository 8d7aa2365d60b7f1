/*
 * Fills a helicopter's weapon slots from its configured weapons. SetupBaseWeapons builds a model
 * list per weapon type from the setting, and the overload taking plain model numbers builds the
 * same kind of list. Both end in the AvailableWeapon overload, the one that creates and unlocks
 * records.
 */
#include "game/foundation/save/HelicopterSaveData.h"

#include <vector>

#include "engine/core/Enum.h"
#include "game/combat/helicopter/HelicopterSetting.h"

namespace game {

void HelicopterSaveData::SetupWeaponType(WeaponTypes type, std::span<const AvailableWeapon> available) {
    WeaponSlotSaveData& slot = GetWeaponData(type);
    for (const AvailableWeapon& weapon : available) {
        if (auto it = slot.Models.find(weapon.Model); it != slot.Models.end()) {
            // A model can become the default after its record was made: it turns owned here, but
            // the slot's selection stays as the player left it.
            if (weapon.IsDefault && !it->second.IsOpen) it->second.Unlock();
            continue;
        }
        slot.Models.emplace(weapon.Model, WeaponModelSaveData(weapon.IsDefault));
        if (weapon.IsDefault) slot.SelectedModelId = weapon.Model;
    }
}

void HelicopterSaveData::SetupWeaponType(WeaponTypes type, std::span<const int> availableModels,
                                         std::optional<int> defaultModel) {
    std::vector<AvailableWeapon> available;
    available.reserve(availableModels.size());
    for (int model : availableModels) available.push_back({model, defaultModel && *defaultModel == model});
    SetupWeaponType(type, available);
}

void HelicopterSaveData::SetupBaseWeapons(const HelicopterSetting& setting) {
    for (WeaponTypes type : engine::EnumValues<WeaponTypes>()) {
        const auto& defaultWeapon = setting.GetDefaultWeapon(type);
        std::vector<AvailableWeapon> available;
        for (const auto& weapon : setting.GetAvailableWeapons(type)) {
            // An empty entry has no Model to read, and it would also compare equal to an empty
            // default.
            if (!weapon) continue;
            available.push_back({weapon->Model, weapon == defaultWeapon});
        }
        SetupWeaponType(type, available);
    }
}

}  // namespace game
