#pragma once
// The platform store and its in-app purchasing library as the game uses them: initialise with
// the product catalogue, buy, restore, and read a product's store identifier, its product
// object (for revenue reports) and its localised price text. SimulatedStoreSdk serves `heli`,
// FakeStoreSdk serves tests. Callbacks are raised on the main thread. Receipts are secrets:
// they never go to a log.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/net/Decimal.h"
#include "services/SdkSlot.h"

namespace services {

// Cancel: the player closed the store's purchase sheet.
ENGINE_ENUM(StoreStatus, int, Success = 0, Fail = 1, Cancel = 2);
ENGINE_ENUM(StoreProductType, int, Consumable = 0, NonConsumable = 1, Subscription = 2);

// One entry of the catalogue the game initialises the library with.
struct StoreProductDefinition {
    std::string Name;     // the game's product name ("Money_1")
    std::string StoreId;  // the store's identifier of it
    StoreProductType Type = StoreProductType::Consumable;
};

// A product as the library reports it.
struct StoreProduct {
    std::string Name;
    std::string StoreId;
    StoreProductType Type = StoreProductType::Consumable;
    bool Active = false;  // owned (one-time products)
};

// What revenue reports need of a product.
struct StoreProductObject {
    std::string StoreId;
    StoreProductType Type = StoreProductType::Consumable;
    engine::Decimal Price;
    std::string Currency;  // ISO 4217
};

class IStoreSdk {
public:
    using InitializeCallback = std::function<void(StoreStatus, const std::string& message, const std::vector<StoreProduct>&)>;
    // status, message, product, product object (none when the store has none), receipt.
    using PurchaseCallback = std::function<void(StoreStatus, const std::string& message, const StoreProduct&,
                                                const std::optional<StoreProductObject>&, const std::string& receipt)>;
    using RestoreDoneCallback = std::function<void()>;

    virtual ~IStoreSdk() = default;

    virtual void Initialize(const std::vector<StoreProductDefinition>& catalogue, InitializeCallback done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Buy(const std::string& productName, PurchaseCallback done) = 0;
    // `restored` for each owned product, then `done`.
    virtual void RestorePurchases(PurchaseCallback restored, RestoreDoneCallback done) = 0;
    // "" when the product is not in the catalogue.
    virtual std::string StoreIdentifier(const std::string& productName) const = 0;
    virtual std::optional<StoreProductObject> ProductObject(const std::string& productName) const = 0;
    // The price as the store words it for the player ("$0.99"); "" when unknown.
    virtual std::string LocalizedPriceText(const std::string& productName) const = 0;
};

// The store the game talks to; none until Use() is given one (the store then stays unavailable).
class StoreSdk final : public SdkSlot<IStoreSdk> {};

}  // namespace services
