#pragma once
// The platform store as `heli` simulates it: the products it sells (type, price, currency,
// price text) and the outcome of each purchase (success, fail, cancel) come from the "store"
// block of services.json; answers arrive after a latency. The one-time products the player
// owns are kept in a small store account file in the data folder, so a restore at the next
// start finds them. Every call and callback is a line of events.jsonl (receipts only as
// "receipt_set").
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/EventsLog.h"
#include "services/ServiceClock.h"
#include "services/ServiceTimers.h"
#include "services/store/IStoreSdk.h"

namespace services {

struct SimulatedStoreConfig {
    struct Product {
        std::string StoreId;
        StoreProductType Type = StoreProductType::Consumable;
        engine::Decimal Price;
        std::string Currency = "USD";
        std::string PriceText;
    };

    double initLatency = 0.5;      // real seconds until the store is ready
    double purchaseLatency = 1.0;  // real seconds until a purchase or a restore is answered
    bool failInitialize = false;
    StoreStatus outcome = StoreStatus::Success;  // of every purchase...
    std::map<std::string, StoreStatus> productOutcomes;  // ...unless its store id has its own
    std::vector<Product> products;

    // Problems are added to `problems`; their fields keep the defaults.
    static SimulatedStoreConfig FromJson(const nlohmann::ordered_json& block, std::vector<std::string>& problems);
};

class SimulatedStoreSdk final : public IStoreSdk,
                                public ServiceClock::Client,
                                public std::enable_shared_from_this<SimulatedStoreSdk> {
public:
    static constexpr std::string_view AccountFileName = "store-account.json";

    // The account file lives in `dataDir`.
    SimulatedStoreSdk(SimulatedStoreConfig config, std::shared_ptr<EventsLog> events, std::filesystem::path dataDir);
    // Registers with the runtime's service clock, which delivers the answers.
    static std::shared_ptr<SimulatedStoreSdk> Create(SimulatedStoreConfig config, std::shared_ptr<EventsLog> events,
                                                     std::filesystem::path dataDir);

    SimulatedStoreConfig& Config() { return _config; }
    // The store identifiers of the one-time products the account owns.
    const std::set<std::string>& Owned() const { return _owned; }
    void Tick(double realtime) override;

    void Initialize(const std::vector<StoreProductDefinition>& catalogue, InitializeCallback done) override;
    bool IsInitialized() const override { return _initialized; }
    void Buy(const std::string& productName, PurchaseCallback done) override;
    void RestorePurchases(PurchaseCallback restored, RestoreDoneCallback done) override;
    std::string StoreIdentifier(const std::string& productName) const override;
    std::optional<StoreProductObject> ProductObject(const std::string& productName) const override;
    std::string LocalizedPriceText(const std::string& productName) const override;

private:
    const StoreProductDefinition* Definition(const std::string& productName) const;
    const SimulatedStoreConfig::Product* Sold(const std::string& storeId) const;
    StoreProduct Reported(const StoreProductDefinition& definition) const;
    std::optional<StoreProductObject> ObjectOf(const StoreProductDefinition& definition) const;
    std::string NextReceipt(const std::string& storeId);
    void LoadAccount();
    void SaveAccount();
    void Answer(std::string_view callback, StoreStatus status, const std::string& message, const StoreProduct& product,
                const std::string& receipt);
    void Record(const EventsLog::Line& line);
    double Now() const;

    SimulatedStoreConfig _config;
    std::shared_ptr<EventsLog> _events;
    std::filesystem::path _accountFile;
    ServiceTimers _timers;
    std::vector<StoreProductDefinition> _catalogue;
    std::set<std::string> _owned;
    long long _transactions = 0;
    bool _accountWritable = true;
    bool _initialized = false;
    bool _initializing = false;
};

}  // namespace services
