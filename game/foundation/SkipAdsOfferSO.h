#pragma once
// One pack of skip-ad tokens: what it is, the store product it sells as, its icon, how many
// tokens it holds (or that it holds them without limit) and its reference price.
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/ShopProductNames.h"
#include "game/foundation/save/SkipAdsSaveData.h"

namespace game {

class SkipAdsOfferSO : public engine::DataAsset {
public:
    SkipAdsTypes Type = SkipAdsTypes::Small;
    ShopProductNames IAP = ShopProductNames::Money_1;
    std::string Icon;  // sprite name
    bool IsInfinite = false;
    int Amount = 0;
    int Price = 0;

    bool NotInfinite() const { return !IsInfinite; }

    void Fields(engine::FieldVisitor& v) override {
        v("Type", Type);
        v("IAP", IAP);
        v("Icon", Icon);
        v("IsInfinite", IsInfinite);
        v("Amount", Amount);
        v("Price", Price);
    }

protected:
    void OnEnable() override {
        if (Amount < 0) Reject("Amount", "a pack cannot hold a negative number of tokens");
    }
};

}  // namespace game
