#pragma once
// Pays with a store purchase. A cancelled or failed purchase never answers.
#include "game/foundation/payments/IIapPaymentHandler.h"

namespace game {

class IapPaymentHandler final : public IIapPaymentHandler {
public:
    void Pay(ShopProductNames productName, float analyticsPrice, const Price& price, PriceCallback callback) override;
};

}  // namespace game
