#pragma once
// The one price service of the run (GameServices::PriceService): currencies come from the live
// save record, ads and store prices go to their handlers.
#include <memory>

#include "game/foundation/payments/IAdsPaymentHandler.h"
#include "game/foundation/payments/IIapPaymentHandler.h"
#include "game/foundation/payments/IPriceService.h"

namespace game {

class PriceService final : public IPriceService {
public:
    PriceService(std::unique_ptr<IAdsPaymentHandler> adsHandler, std::unique_ptr<IIapPaymentHandler> iapHandler);

    using IPriceService::CanPay;
    using IPriceService::Pay;
    bool CanPay(const Price* price) override;
    void Pay(const Price* price, PriceCallback callback) override;

private:
    std::unique_ptr<IAdsPaymentHandler> _adsHandler;
    std::unique_ptr<IIapPaymentHandler> _iapHandler;
};

// Calls a payment's callback, if any; what it throws is logged and ends only that call.
void ReportPriceResult(const PriceCallback& callback, const PriceResult& result);

}  // namespace game
