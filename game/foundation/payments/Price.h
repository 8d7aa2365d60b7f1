#pragma once
// What something in the hub costs: currency from the save, rewarded ads watched in a row, or a
// store purchase. Edited in data assets (weapon and helicopter configurations, currency packs,
// the remove-ads item).
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/ShopProductNames.h"

namespace game {

ENGINE_ENUM(PriceType, int, SoftCurrency = 0, HardCurrency = 1, Ads = 2, InAppPurchase = 3);

struct Price {
    PriceType Type = PriceType::SoftCurrency;
    // Currency units, or the number of rewarded ads to watch.
    int Amount = 0;
    // The store product of an InAppPurchase price.
    ShopProductNames ProductName = ShopProductNames::Money_1;
    // Reference dollar price handed to the purchase for revenue reporting.
    float AnalyticsUsdPrice = 0.0f;

    Price() = default;
    // A soft-currency price (weapon prices are recalculated this way).
    explicit Price(int amount) : Amount(amount) {}
    Price(PriceType type, int amount) : Type(type), Amount(amount) {}

    bool IsIAP() const { return Type == PriceType::InAppPurchase; }
    bool IsNotIAP() const { return !IsIAP(); }

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Amount", Amount);
        v("ProductName", ProductName);
        v("AnalyticsUsdPrice", AnalyticsUsdPrice);
    }

    friend bool operator==(const Price&, const Price&) = default;
};

}  // namespace game
