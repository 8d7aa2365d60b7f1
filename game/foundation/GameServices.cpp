/*
 * Builds the price service around one new ads handler and one new store handler; calling Init
 * again destroys the service before it.
 */
#include "game/foundation/GameServices.h"

#include "game/foundation/payments/AdsPaymentHandler.h"
#include "game/foundation/payments/IapPaymentHandler.h"
#include "game/foundation/payments/PriceService.h"

namespace game {

void GameServices::Init() {
    s_priceService = std::make_unique<game::PriceService>(std::make_unique<AdsPaymentHandler>(),
                                                          std::make_unique<IapPaymentHandler>());
}

}  // namespace game
