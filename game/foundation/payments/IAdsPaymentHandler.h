#pragma once
// Pays a price with rewarded ads watched one after another.
#include "game/foundation/payments/IPriceService.h"

namespace game {

class IAdsPaymentHandler {
public:
    virtual ~IAdsPaymentHandler() = default;
    virtual void Pay(int adsCount, const Price& price, PriceCallback callback) = 0;
};

}  // namespace game
