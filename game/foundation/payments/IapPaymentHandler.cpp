/*
 * Hands a purchase to the registered store and answers with success from the closure the store
 * runs once it has gone through.
 */
#include "game/foundation/payments/IapPaymentHandler.h"

#include "engine/core/Log.h"
#include "game/foundation/payments/IPurchaseSeam.h"
#include "game/foundation/payments/PriceService.h"

namespace game {

void IapPaymentHandler::Pay(ShopProductNames productName, float analyticsPrice, const Price& price,
                            PriceCallback callback) {
    IPurchaseSeam* store = IPurchaseSeam::Current();
    if (!store) {
        engine::Log::Warning("IapPaymentHandler: no store service, the purchase is not made");
        return;
    }
    // The purchase may finish after Pay has returned, so the closure holds its own price and
    // callback, not references to the caller's.
    store->MakePurchase(productName, analyticsPrice, engine::Action([price, callback = std::move(callback)] {
                            engine::Log::Info("IapPaymentHandler : callback");
                            ReportPriceResult(callback, PriceResult::Success(price));
                        }));
}

}  // namespace game
