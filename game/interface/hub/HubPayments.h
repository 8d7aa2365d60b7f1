#pragma once
// How the hub's showcase pays: through the run's price service when the price can be paid now;
// otherwise a soft-currency price tells its owner's shortage event (the hub opens the shop) and
// any other kind does nothing.
#include <memory>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "game/foundation/payments/IPriceService.h"

namespace game {

class WeaponSettings;

class HubPayments {
public:
    HubPayments() = delete;

    // The items of one owner whose payment is under way. An item is free again once its answer
    // has come or the price service has let go of the callback without answering (an ad closed
    // early, a cancelled purchase), and with its owner.
    class Pending {
    public:
        bool Contains(const std::string& item) const { return _items->contains(item); }

    private:
        friend class HubPayments;
        std::shared_ptr<std::set<std::string>> _items = std::make_shared<std::set<std::string>>();
    };

    // Whether the run's price service could pay the price now.
    static bool CanPay(const Price& price);
    // True when the payment was started. The callback may come later (ads, store): it must
    // not hold the caller itself, only handles that it checks.
    static bool Pay(const Price& price, engine::Event<>& onNotEnoughSoftCurrency, PriceCallback callback);
    // The same, one payment at a time per item: while `item` waits for its answer, nothing
    // happens (two taps on a price that answers later pay once).
    static bool Pay(Pending& pending, const std::string& item, const Price& price,
                    engine::Event<>& onNotEnoughSoftCurrency, PriceCallback callback);

    // A weapon model as an item of Pending: its type and model number.
    static std::string WeaponItem(const WeaponSettings& weapon);
};

}  // namespace game
