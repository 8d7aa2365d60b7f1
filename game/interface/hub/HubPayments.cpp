/*
 * Starts payments through the price service and keeps one owner from paying for the same item
 * twice at once. The guarded Pay marks the item, wraps the caller's callback together with that
 * mark and hands both to the plain Pay, which checks the price and starts the payment.
 */
#include "game/interface/hub/HubPayments.h"

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/GameServices.h"

namespace game {

namespace {

// Frees its item when the answer comes or when the last copy of the callback goes unanswered.
class PendingItem {
public:
    PendingItem(const std::shared_ptr<std::set<std::string>>& items, std::string item)
        : _items(items), _item(std::move(item)) {
        items->insert(_item);
    }
    // A copy would free the item as soon as either of the two was destroyed.
    PendingItem(const PendingItem&) = delete;
    PendingItem& operator=(const PendingItem&) = delete;
    ~PendingItem() { Release(); }

    void Release() {
        // The weak pointer lets an answer that outlives the owner's Pending find no set and erase
        // nothing.
        if (const std::shared_ptr<std::set<std::string>> items = _items.lock()) items->erase(_item);
        // After this a second call does nothing, so the destructor cannot erase the mark of a
        // newer payment for the same item.
        _items.reset();
    }

private:
    std::weak_ptr<std::set<std::string>> _items;
    std::string _item;
};

}  // namespace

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

bool HubPayments::Pay(Pending& pending, const std::string& item, const Price& price,
                      engine::Event<>& onNotEnoughSoftCurrency, PriceCallback callback) {
    if (pending.Contains(item)) {
        engine::Log::Infof("HubPayments: {} is being paid for already", item);
        return false;
    }
    // Shared so that copies of the callback hold one mark; if Pay refuses, the last copy goes on
    // return and frees the item.
    auto held = std::make_shared<PendingItem>(pending._items, item);
    return Pay(price, onNotEnoughSoftCurrency, [held, callback = std::move(callback)](const PriceResult& result) {
        // Freed before the callback runs, which may then start the next payment for this item.
        held->Release();
        if (callback) callback(result);
    });
}

std::string HubPayments::WeaponItem(const WeaponSettings& weapon) {
    return std::string(engine::EnumName(weapon.Type)) + " " + std::to_string(weapon.Model);
}

}  // namespace game
