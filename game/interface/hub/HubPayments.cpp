#include "game/interface/hub/HubPayments.h"

#include "engine/core/Log.h"
#include "game/foundation/GameServices.h"

namespace game {

bool HubPayments::CanPay(const Price& price) {
    IPriceService* service = GameServices::PriceService();
    return service && service->CanPay(price);
}

bool HubPayments::Pay(const Price& price, engine::Event<>& onNotEnoughSoftCurrency, PriceCallback callback) {
    IPriceService* service = GameServices::PriceService();
    if (!service) {
        engine::Log::Error("HubPayments: no price service, nothing is bought");
        return false;
    }
    if (service->CanPay(price)) {
        service->Pay(price, std::move(callback));
        return true;
    }
    if (price.Type == PriceType::SoftCurrency) onNotEnoughSoftCurrency.Invoke();
    return false;
}

}  // namespace game
