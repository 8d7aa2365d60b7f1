#pragma once
// Pays with rewarded ads at the FreeMoney placement, one after another. An ad that is not shown,
// or closed before its reward, ends the sequence silently: no answer, no refund.
#include "game/foundation/payments/IAdsPaymentHandler.h"

namespace game {

class AdsPaymentHandler final : public IAdsPaymentHandler {
public:
    void Pay(int adsCount, const Price& price, PriceCallback callback) override;
};

}  // namespace game
