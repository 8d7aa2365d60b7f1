#pragma once
// Services built once at start-up (Initializer) and read by the hub's buy, upgrade and pack handlers.
#include <memory>

#include "game/foundation/payments/IPriceService.h"

namespace game {

class GameServices {
public:
    GameServices() = delete;

    // None until Init has run.
    static IPriceService* PriceService() { return s_priceService.get(); }
    // Builds the price service with an ads and a store payment handler.
    static void Init();
    // Replaces the price service (tests hand in one that answers later).
    static void UsePriceService(std::unique_ptr<IPriceService> service) { s_priceService = std::move(service); }

private:
    static inline std::unique_ptr<IPriceService> s_priceService;
};

}  // namespace game
