#pragma once
// Pays a price with a store purchase.
#include "game/foundation/payments/IPriceService.h"
#include "game/foundation/ShopProductNames.h"

namespace game {

class IIapPaymentHandler {
public:
    virtual ~IIapPaymentHandler() = default;
    virtual void Pay(ShopProductNames productName, float analyticsPrice, const Price& price, PriceCallback callback) = 0;
};

}  // namespace game
