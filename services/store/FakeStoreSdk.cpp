/*
 * Parks the callbacks it is given and runs them when a test calls the matching Complete method,
 * never from inside Initialize, Buy or RestorePurchases. Purchases queue in the order of their Buy
 * calls, while initialisation and restore have one slot each, so a second request replaces the
 * callbacks of a pending one. Product lookups read the public catalogue and maps without checking
 * the initialized flag.
 */
#include "services/store/FakeStoreSdk.h"

#include <algorithm>

namespace services {

void FakeStoreSdk::Initialize(const std::vector<StoreProductDefinition>& products, InitializeCallback done) {
    calls.push_back("Initialize");
    catalogue = products;
    _initialize = std::move(done);
}

void FakeStoreSdk::Buy(const std::string& productName, PurchaseCallback done) {
    calls.push_back("Buy " + productName);
    _purchases.emplace_back(productName, std::move(done));
}

void FakeStoreSdk::RestorePurchases(PurchaseCallback restored, RestoreDoneCallback done) {
    calls.push_back("Restore");
    _restored = std::move(restored);
    _restoreDone = std::move(done);
}

std::string FakeStoreSdk::StoreIdentifier(const std::string& productName) const {
    const auto it = std::find_if(catalogue.begin(), catalogue.end(),
                                 [&](const StoreProductDefinition& d) { return d.Name == productName; });
    return it == catalogue.end() ? std::string() : it->StoreId;
}

std::optional<StoreProductObject> FakeStoreSdk::ProductObject(const std::string& productName) const {
    const auto it = productObjects.find(productName);
    if (it != productObjects.end()) return it->second;
    return std::nullopt;
}

std::string FakeStoreSdk::LocalizedPriceText(const std::string& productName) const {
    const auto it = priceTexts.find(productName);
    return it == priceTexts.end() ? std::string() : it->second;
}

StoreProduct FakeStoreSdk::Product(const std::string& productName, bool active) const {
    StoreProduct product{productName, StoreIdentifier(productName), StoreProductType::Consumable, active};
    const auto it = std::find_if(catalogue.begin(), catalogue.end(),
                                 [&](const StoreProductDefinition& d) { return d.Name == productName; });
    // A name outside the catalogue keeps the Consumable type and an empty store id.
    if (it != catalogue.end()) product.Type = it->Type;
    return product;
}

void FakeStoreSdk::CompleteInitialize(StoreStatus status, const std::vector<StoreProduct>& products, const std::string& message) {
    // Set before the callback runs, so the callback already sees IsInitialized() as true. Other
    // statuses leave the flag as it was.
    if (status == StoreStatus::Success) initialized = true;
    auto done = std::exchange(_initialize, nullptr);
    if (done) done(status, message, products);
}

void FakeStoreSdk::CompletePurchase(StoreStatus status, const std::string& receipt, bool withObject) {
    if (_purchases.empty()) return;
    // The entry leaves the queue before its callback runs, so a callback that calls Buy again
    // appends a new entry without disturbing this one.
    auto [name, done] = std::move(_purchases.front());
    _purchases.erase(_purchases.begin());
    if (done) done(status, "", Product(name, status == StoreStatus::Success), withObject ? ProductObject(name) : std::nullopt,
                   status == StoreStatus::Success ? receipt : std::string());
}

void FakeStoreSdk::CompleteRestore(const std::vector<std::pair<StoreStatus, StoreProduct>>& products) {
    for (const auto& [status, product] : products)
        if (_restored) _restored(status, "", product, ProductObject(product.Name), "");
    // Both slots are emptied before `done` runs, so a restore started from inside it keeps its own
    // callbacks.
    auto done = std::exchange(_restoreDone, nullptr);
    _restored = nullptr;
    if (done) done();
}

}  // namespace services
