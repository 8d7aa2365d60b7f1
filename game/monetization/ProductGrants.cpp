/*
 * Turns a product name into a change of the save record in memory. Nothing here writes the save:
 * the caller does that, as RestorePurchaseService::MakePurchase does after its grant. The weapon
 * models come from the caller's SoldWeapons, which SoldWeaponFields fills from the editor fields.
 */
#include "game/monetization/ProductGrants.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/HelicopterTypes.h"
#include "game/foundation/save/SaveData.h"

namespace game {
namespace {

// The reference is tested before the loop, so a missing model leaves all three helicopters
// unchanged instead of failing part of the way.
bool OpenOnEveryHelicopter(SaveData& data, const engine::AssetRef<WeaponSettings>& weapon, std::string_view productName) {
    if (!weapon) {
        engine::Log::Errorf("ProductGrants: no weapon model is set for {}; nothing is granted", productName);
        return false;
    }
    for (HelicopterTypes type : {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::UH_1B_Huey, HelicopterTypes::AH_64D_Apache})
        data.Helicopters.GetHelicopterData(type).OpenWeapon(weapon->Type, weapon->Model);
    return true;
}

}  // namespace

void SoldWeaponFields(engine::FieldVisitor& v, SoldWeapons& weapons) {
    v("_machineGunIAP", weapons.MachineGun);
    v("_rocketIAP", weapons.Rocket);
    v("_autoAimRocketIAP", weapons.AutoAimRocket);
}

bool GrantOneTimeProduct(SaveData& data, std::string_view productName, const SoldWeapons& weapons) {
    if (productName == "Helicopter_1") {
        data.Helicopters.Open(HelicopterTypes::AH_64D_Apache);
        return true;
    }
    if (productName == "Machine_Gun_1") return OpenOnEveryHelicopter(data, weapons.MachineGun, productName);
    if (productName == "Rocket_1") return OpenOnEveryHelicopter(data, weapons.Rocket, productName);
    if (productName == "Auto_Aim_Rocket_1") return OpenOnEveryHelicopter(data, weapons.AutoAimRocket, productName);
    if (productName == "RemoveAds") {
        data.Ads.IsAdsEnabled = false;
        return true;
    }
    // Not logged, because the name may still mean something to the caller: "Money_1" ends here and
    // MakePurchase then matches it against its currency packs.
    return false;
}

}  // namespace game
