#pragma once
// The two store calls the payment handlers make. The purchase service registers itself here
// while it lives; with nothing registered the store counts as not initialised.
#include "engine/core/Event.h"
#include "game/foundation/ShopProductNames.h"

namespace game {

class IPurchaseSeam {
public:
    virtual ~IPurchaseSeam() = default;

    virtual bool IsInitialized() = 0;
    // Runs `onSuccessfulPurchase` once when the purchase succeeds; nothing on failure.
    virtual void MakePurchase(ShopProductNames product, float price, engine::Action onSuccessfulPurchase) = 0;

    // The registered implementation, or nullptr. The registrant clears it before it goes away.
    static IPurchaseSeam* Current() { return s_current; }
    static void SetCurrent(IPurchaseSeam* store) { s_current = store; }

private:
    static inline IPurchaseSeam* s_current = nullptr;
};

}  // namespace game
