#pragma once
// Decides whether a price can be paid now and pays it. Callers ask CanPay first, then Pay, and
// act only on a successful result. A null price is "no price".
#include <functional>

#include "game/foundation/payments/Price.h"
#include "game/foundation/payments/PriceResult.h"

namespace game {

using PriceCallback = std::function<void(const PriceResult&)>;

class IPriceService {
public:
    virtual ~IPriceService() = default;

    virtual bool CanPay(const Price* price) = 0;
    // The callback may be empty. Ads and store payments answer later, and only on success.
    virtual void Pay(const Price* price, PriceCallback callback) = 0;

    bool CanPay(const Price& price) { return CanPay(&price); }
    void Pay(const Price& price, PriceCallback callback) { Pay(&price, std::move(callback)); }
};

}  // namespace game
