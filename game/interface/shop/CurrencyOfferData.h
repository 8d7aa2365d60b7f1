#pragma once
// A soft-currency pack of the shop: its icon, its price and the currency it grants.
#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SpriteAsset.h"
#include "game/foundation/payments/Price.h"

namespace game {

class CurrencyOfferData : public engine::DataAsset {
public:
    engine::AssetRef<engine::SpriteAsset> Icon;
    game::Price Price;
    int Amount = 0;

    void Fields(engine::FieldVisitor& v) override {
        v("Icon", Icon);
        v("Price", Price);
        v("Amount", Amount);
    }
};

}  // namespace game
