#pragma once
// Grants a product by its name and saves: a web payment that completed after a restart (the
// purchase that started it is gone with the run that started it). Its object survives scene
// loads, so the grant is there whenever the payment completes.
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"
#include "game/monetization/ProductGrants.h"

namespace game {

class CurrencyOfferData;

class RestorePurchaseService final : public SingletonBehaviourDontDestroy<RestorePurchaseService> {
public:
    // Matched exactly: Helicopter_1, the three weapon products, Money_1..Money_5 (the pack's
    // amount of soft currency), RemoveAds; any other text grants nothing. The save is written
    // in every case. True when something was granted.
    bool MakePurchase(std::string_view productId);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::AssetRef<CurrencyOfferData> _money1;
    engine::AssetRef<CurrencyOfferData> _money2;
    engine::AssetRef<CurrencyOfferData> _money3;
    engine::AssetRef<CurrencyOfferData> _money4;
    engine::AssetRef<CurrencyOfferData> _money5;
    SoldWeapons _weapons;
};

}  // namespace game
