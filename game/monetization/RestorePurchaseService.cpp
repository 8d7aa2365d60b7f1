/*
 * Grants a product by name in two steps: GrantOneTimeProduct tries the helicopter, weapon and ad
 * products, then the currency packs are matched here. Both change the one record held by
 * SaveSystem, which is written once at the end. The web payment route calls this when the
 * purchase's own callback is not available.
 */
#include "game/monetization/RestorePurchaseService.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/shop/CurrencyOfferData.h"

namespace game {

ENGINE_COMPONENT(RestorePurchaseService);

void RestorePurchaseService::Fields(engine::FieldVisitor& v) {
    v("_money1", _money1);
    v("_money2", _money2);
    v("_money3", _money3);
    v("_money4", _money4);
    v("_money5", _money5);
    SoldWeaponFields(v, _weapons);
}

bool RestorePurchaseService::MakePurchase(std::string_view productId) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save) {
        engine::Log::Errorf("RestorePurchaseService: no save record; {} is not granted", productId);
        return false;
    }
    bool granted = GrantOneTimeProduct(save->Data(), productId, _weapons);
    // Holds pointers to the members, so the table is built without copying the asset references.
    const std::array<std::pair<std::string_view, const engine::AssetRef<CurrencyOfferData>*>, 5> packs{
        {{"Money_1", &_money1}, {"Money_2", &_money2}, {"Money_3", &_money3}, {"Money_4", &_money4}, {"Money_5", &_money5}}};
    for (const auto& [name, pack] : packs) {
        if (productId != name) continue;
        if (*pack) {
            save->Resources().Add(CurrencyType::Soft, (*pack)->Amount);
            granted = true;
        } else {
            engine::Log::Errorf("RestorePurchaseService: no currency pack is set for {}; nothing is granted", name);
        }
    }
    if (!granted) engine::Log::Warningf("RestorePurchaseService: '{}' names nothing to grant", productId);
    // Saved even when nothing matched: the web route has already put the payment's id into this
    // record and relies on this call to write it.
    save->Save();
    return granted;
}

}  // namespace game
