#pragma once
// How the hub's showcase pays: through the run's price service when the price can be paid now;
// otherwise a soft-currency price tells its owner's shortage event (the hub opens the shop) and
// any other kind does nothing.
#include "engine/core/Event.h"
#include "game/foundation/payments/IPriceService.h"

namespace game {

class HubPayments {
public:
    HubPayments() = delete;

    // Whether the run's price service could pay the price now.
    static bool CanPay(const Price& price);
    // True when the payment was started. The callback may come later (ads, store): it must
    // not hold the caller itself, only handles that it checks.
    static bool Pay(const Price& price, engine::Event<>& onNotEnoughSoftCurrency, PriceCallback callback);
};

}  // namespace game
