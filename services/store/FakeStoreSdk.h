#pragma once
// The store for tests: every call is recorded ("Initialize", "Buy Money_1", "Restore"), and
// the test answers it by hand, synchronously, with the Complete* calls. Products, prices and
// objects are public fields to set.
#include <map>
#include <string>
#include <vector>

#include "services/store/IStoreSdk.h"

namespace services {

class FakeStoreSdk final : public IStoreSdk {
public:
    std::vector<std::string> calls;
    std::vector<StoreProductDefinition> catalogue;  // as Initialize was given it
    bool initialized = false;
    std::map<std::string, std::string> priceTexts;             // by product name
    std::map<std::string, StoreProductObject> productObjects;  // by product name

    void Initialize(const std::vector<StoreProductDefinition>& products, InitializeCallback done) override;
    bool IsInitialized() const override { return initialized; }
    void Buy(const std::string& productName, PurchaseCallback done) override;
    void RestorePurchases(PurchaseCallback restored, RestoreDoneCallback done) override;
    std::string StoreIdentifier(const std::string& productName) const override;
    std::optional<StoreProductObject> ProductObject(const std::string& productName) const override;
    std::string LocalizedPriceText(const std::string& productName) const override;

    // A product of the catalogue as the store reports it (`active`: owned).
    StoreProduct Product(const std::string& productName, bool active = false) const;
    // Answers the pending Initialize; a success marks the store initialised.
    void CompleteInitialize(StoreStatus status, const std::vector<StoreProduct>& products, const std::string& message = "");
    // Answers the oldest pending Buy with its own product.
    void CompletePurchase(StoreStatus status, const std::string& receipt = "{\"Store\":\"fake\"}", bool withObject = true);
    // Answers the pending restore: one callback per product, then done.
    void CompleteRestore(const std::vector<std::pair<StoreStatus, StoreProduct>>& products);
    int PendingPurchases() const { return static_cast<int>(_purchases.size()); }

private:
    InitializeCallback _initialize;
    std::vector<std::pair<std::string, PurchaseCallback>> _purchases;
    PurchaseCallback _restored;
    RestoreDoneCallback _restoreDone;
};

}  // namespace services
