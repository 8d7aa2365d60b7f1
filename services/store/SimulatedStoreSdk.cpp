/*
 * Turns each accepted Initialize, Buy and RestorePurchases call into a timer; Tick runs the due
 * ones, and there the result is decided, logged and handed to the callback. The catalogue maps the
 * game's product names to store ids, and the configured products say which ids are sold; a
 * purchase needs a match in both. Owned ids and the transaction count are loaded by the
 * constructor and saved after each successful purchase. The timers reach the store through weak
 * pointers, so it must be owned by a shared_ptr.
 */
#include "services/store/SimulatedStoreSdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoredJson.h"
#include "services/SettingsBlock.h"

namespace services {
namespace {

constexpr std::string_view Sdk = "store";

// Subscriptions count as one-time too: they are remembered as owned and cannot be bought twice.
bool OneTime(StoreProductType type) { return type != StoreProductType::Consumable; }

}  // namespace

SimulatedStoreConfig SimulatedStoreConfig::FromJson(const nlohmann::ordered_json& b, std::vector<std::string>& problems) {
    SimulatedStoreConfig c;
    SettingsBlock block(b, "store", problems);
    if (!block.IsObject()) return c;
    block.KnownKeys({"initLatency", "purchaseLatency", "failInitialize", "outcome", "productOutcomes", "products"});
    block.Number("initLatency", c.initLatency, 0.0, 3600.0);
    block.Number("purchaseLatency", c.purchaseLatency, 0.0, 3600.0);
    block.Bool("failInitialize", c.failInitialize);
    block.Enum("outcome", c.outcome);
    if (const auto* outcomes = block.Find("productOutcomes")) {
        if (!outcomes->is_object()) {
            block.Problem("productOutcomes", "not an object of store ids and outcomes");
        } else {
            SettingsBlock each(*outcomes, "store.productOutcomes", problems);
            for (const auto& [id, value] : outcomes->items()) {
                StoreStatus status = c.outcome;
                // An entry is kept only if reading it added no problem. A rejected id stays out of
                // the map, so Buy gives it the general outcome.
                const size_t before = problems.size();
                each.Enum(id.c_str(), status);
                if (problems.size() == before) c.productOutcomes[id] = status;
            }
        }
    }
    if (const auto* products = block.Find("products")) {
        if (!products->is_array()) {
            block.Problem("products", "not a list");
            return c;
        }
        for (size_t i = 0; i < products->size(); ++i) {
            const std::string where = fmt::format("store.products[{}]", i);
            // A product is all or nothing: any problem found from here on drops this one from the
            // list, while its neighbours are still read.
            const size_t before = problems.size();
            SettingsBlock p((*products)[i], where, problems);
            if (!p.IsObject()) continue;
            p.KnownKeys({"id", "type", "price", "currency", "priceText"});
            Product product;
            std::string price;
            p.Text("id", product.StoreId);
            p.Enum("type", product.Type);
            p.Text("price", price);
            p.Text("currency", product.Currency);
            p.Text("priceText", product.PriceText);
            const auto parsed = engine::Decimal::Parse(price);
            if (product.StoreId.empty()) p.Problem("id", "needs the product's store id");
            if (!parsed || parsed->IsNegative()) p.Problem("price", "needs a price such as \"0.99\"");
            else product.Price = *parsed;
            if (problems.size() == before) c.products.push_back(std::move(product));
        }
    }
    return c;
}

SimulatedStoreSdk::SimulatedStoreSdk(SimulatedStoreConfig config, std::shared_ptr<EventsLog> events,
                                     std::filesystem::path dataDir)
    : _config(std::move(config)), _events(std::move(events)), _accountFile(std::move(dataDir) / AccountFileName) {
    LoadAccount();
}

std::shared_ptr<SimulatedStoreSdk> SimulatedStoreSdk::Create(SimulatedStoreConfig config, std::shared_ptr<EventsLog> events,
                                                             std::filesystem::path dataDir) {
    auto sdk = std::make_shared<SimulatedStoreSdk>(std::move(config), std::move(events), std::move(dataDir));
    // Without a current runtime nothing is registered, and answers wait until the caller runs Tick
    // itself.
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) rt->System<ServiceClock>().Add(sdk);
    return sdk;
}

// Deadlines are set on this clock, so the time passed to Tick must come from the same one.
double SimulatedStoreSdk::Now() const { return engine::Time::realtimeSinceStartupAsDouble(); }

void SimulatedStoreSdk::Tick(double realtime) { _timers.RunDue(realtime); }

void SimulatedStoreSdk::Record(const EventsLog::Line& line) {
    if (_events) _events->Write(line);
}

void SimulatedStoreSdk::LoadAccount() {
    const engine::FileReadResult read = engine::AtomicFile::Read(_accountFile);
    if (read.Absent()) return;
    if (read.Unreadable()) {
        // The account starts empty here. Saving is allowed only if the unreadable file was moved
        // aside; otherwise the next purchase would overwrite it.
        _accountWritable = read.movedAside;
        return;
    }
    std::string problem;
    const auto doc = engine::ParseStoredJson(read.bytes, problem);
    const auto* owned = doc && doc->is_object() && doc->contains("owned") ? &(*doc)["owned"] : nullptr;
    // The file is taken whole or not at all. {"owned": ["a"]} loads with a transaction count of 0,
    // while {"owned": ["a", 3]} or a negative count rejects everything.
    const bool shaped = owned && owned->is_array() &&
                        std::all_of(owned->begin(), owned->end(), [](const auto& id) { return id.is_string(); }) &&
                        (!doc->contains("transactions") || (*doc)["transactions"].is_number_unsigned());
    if (!shaped) {
        // Kept aside for a person to look at; the account starts empty.
        _accountWritable = engine::AtomicFile::Reject(_accountFile, problem.empty() ? "not a store account" : problem).movedAside;
        return;
    }
    for (const auto& id : *owned) _owned.insert(id.get<std::string>());
    _transactions = doc->value("transactions", 0LL);
}

void SimulatedStoreSdk::SaveAccount() {
    // Purchases then last only as long as this object, in _owned and _transactions.
    if (!_accountWritable) return;
    nlohmann::ordered_json doc;
    doc["owned"] = _owned;
    doc["transactions"] = _transactions;
    std::string error;
    // A failed write is only logged; the purchase that caused it still succeeds.
    if (!engine::AtomicFile::Write(_accountFile, doc.dump(2) + "\n", &error))
        engine::Log::Errorf("services: the store account {} cannot be written: {}", _accountFile.string(), error);
}

// The pointer leads into _catalogue and goes stale when Initialize assigns a new one, so it must
// not be kept across a delay.
const StoreProductDefinition* SimulatedStoreSdk::Definition(const std::string& productName) const {
    const auto it = std::find_if(_catalogue.begin(), _catalogue.end(),
                                 [&](const StoreProductDefinition& d) { return d.Name == productName; });
    return it == _catalogue.end() ? nullptr : &*it;
}

const SimulatedStoreConfig::Product* SimulatedStoreSdk::Sold(const std::string& storeId) const {
    const auto it = std::find_if(_config.products.begin(), _config.products.end(),
                                 [&](const SimulatedStoreConfig::Product& p) { return p.StoreId == storeId; });
    return it == _config.products.end() ? nullptr : &*it;
}

StoreProduct SimulatedStoreSdk::Reported(const StoreProductDefinition& definition) const {
    StoreProduct product{definition.Name, definition.StoreId, definition.Type, false};
    // The configured type wins over the game's. A product defined as Consumable but sold as
    // NonConsumable is reported as NonConsumable and becomes owned once bought.
    if (const auto* sold = Sold(definition.StoreId)) product.Type = sold->Type;
    product.Active = OneTime(product.Type) && _owned.count(definition.StoreId) > 0;
    return product;
}

std::optional<StoreProductObject> SimulatedStoreSdk::ObjectOf(const StoreProductDefinition& definition) const {
    const auto* sold = Sold(definition.StoreId);
    if (!sold) return std::nullopt;
    return StoreProductObject{sold->StoreId, sold->Type, sold->Price, sold->Currency};
}

std::string SimulatedStoreSdk::NextReceipt(const std::string& storeId) {
    // Counted up before use, so a new account's first order is GPA.SIM-0001. The count is saved
    // with the account, which lets numbering continue in the next run. Four digits is a minimum
    // width: 12345 gives GPA.SIM-12345.
    ++_transactions;
    const std::string order = fmt::format("GPA.SIM-{:04d}", _transactions);
    const nlohmann::ordered_json purchase = {{"orderId", order}, {"productId", storeId}, {"quantity", 1},
                                             {"purchaseToken", fmt::format("simulated-token-{}", _transactions)}};
    // The purchase is embedded as a string, and so is the payload below. A reader has to parse
    // three times: the receipt, then its Payload, then the "json" inside that.
    const nlohmann::ordered_json payload = {{"json", purchase.dump()}, {"signature", "c2ltdWxhdGVk"}};
    const nlohmann::ordered_json receipt = {{"Store", "GooglePlay"}, {"TransactionID", order}, {"Payload", payload.dump()}};
    return receipt.dump();
}

// Only writes the log line; the caller runs the game's callback itself afterwards.
void SimulatedStoreSdk::Answer(std::string_view callback, StoreStatus status, const std::string& message,
                               const StoreProduct& product, const std::string& receipt) {
    EventsLog::Line line = EventsLog::Begin(Sdk);
    line["callback"] = callback;
    line["status"] = std::string(engine::EnumName(status));
    line["product"] = product.StoreId;
    if (!message.empty()) line["message"] = message;
    EventsLog::Secret(line, "receipt", receipt);
    Record(line);
}

void SimulatedStoreSdk::Initialize(const std::vector<StoreProductDefinition>& catalogue, InitializeCallback done) {
    EventsLog::Line line = EventsLog::Begin(Sdk);
    line["call"] = "initialize";
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const auto& d : catalogue) ids.push_back(d.StoreId);
    line["products"] = std::move(ids);
    Record(line);
    // A repeated call is logged but otherwise ignored: the catalogue stays and its `done` is not
    // called. After a failed initialisation both flags are false, so a retry goes through.
    if (_initialized || _initializing) return;
    _initializing = true;
    // Stored at once, so StoreIdentifier works during the latency, while ProductObject and
    // LocalizedPriceText wait for _initialized.
    _catalogue = catalogue;
    // The timer belongs to the store, so a shared pointer captured here would keep the store alive
    // through itself. With a weak one, an answer that outlives the store is dropped.
    auto self = weak_from_this();
    _timers.After(Now(), _config.initLatency, [self, done = std::move(done)] {
        auto store = self.lock();
        if (!store) return;
        store->_initializing = false;
        std::vector<StoreProduct> products;
        std::string message;
        StoreStatus status = StoreStatus::Success;
        if (store->_config.failInitialize) {
            status = StoreStatus::Fail;
            message = "the store is unavailable (simulated)";
        } else {
            // Set before `done` runs, so the callback can already read prices and product objects.
            store->_initialized = true;
            for (const auto& d : store->_catalogue) {
                // A product the store does not sell is left out, as stores do.
                if (store->Sold(d.StoreId)) products.push_back(store->Reported(d));
            }
        }
        EventsLog::Line answer = EventsLog::Begin(Sdk);
        answer["callback"] = "initialized";
        answer["status"] = std::string(engine::EnumName(status));
        if (!message.empty()) answer["message"] = message;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& p : products)
            list.push_back({{"id", p.StoreId}, {"type", std::string(engine::EnumName(p.Type))}, {"active", p.Active}});
        answer["products"] = std::move(list);
        store->Record(answer);
        if (done) done(status, message, products);
    });
}

void SimulatedStoreSdk::Buy(const std::string& productName, PurchaseCallback done) {
    const StoreProductDefinition* definition = Definition(productName);
    EventsLog::Line line = EventsLog::Begin(Sdk);
    line["call"] = "buy";
    line["product"] = definition ? definition->StoreId : productName;
    Record(line);
    auto self = weak_from_this();
    // Everything is decided when the timer fires, not when Buy is called. With the default
    // latencies, a Buy made right after Initialize is answered at 1.0 s, when the store has been
    // ready since 0.5 s. The name is captured and looked up again because the catalogue may have
    // been replaced meanwhile.
    _timers.After(Now(), _config.purchaseLatency, [self, productName, done = std::move(done)] {
        auto store = self.lock();
        if (!store) return;
        const StoreProductDefinition* d = store->Definition(productName);
        // Taken before the purchase, so Active here means the product was owned already. Of two
        // pending purchases of the same one-time product, the second therefore fails once the
        // first succeeds.
        StoreProduct product = d ? store->Reported(*d) : StoreProduct{productName, "", StoreProductType::Consumable, false};
        std::optional<StoreProductObject> object = d ? store->ObjectOf(*d) : std::nullopt;
        StoreStatus status = StoreStatus::Success;
        std::string message;
        if (!store->_initialized) {
            status = StoreStatus::Fail;
            message = "the store is not initialised";
        } else if (!d || !object) {
            status = StoreStatus::Fail;
            message = "the store does not sell this product";
        } else if (product.Active) {
            status = StoreStatus::Fail;
            message = "the product is already owned";
        } else {
            // The configured outcome is consulted last, so a product set to Success still fails if
            // it is unsold or already owned. An entry for the store id beats the general outcome.
            const auto own = store->_config.productOutcomes.find(d->StoreId);
            status = own == store->_config.productOutcomes.end() ? store->_config.outcome : own->second;
            if (status == StoreStatus::Fail) message = "the payment was declined (simulated)";
            if (status == StoreStatus::Cancel) message = "the player cancelled (simulated)";
        }
        std::string receipt;
        if (status == StoreStatus::Success) {
            // Only a success uses up a transaction number; failed and cancelled purchases carry an
            // empty receipt.
            receipt = store->NextReceipt(d->StoreId);
            if (OneTime(product.Type)) {
                store->_owned.insert(d->StoreId);
                product.Active = true;
            }
            // Saved before the game hears of the purchase. Consumables are saved too, because the
            // transaction count has changed.
            store->SaveAccount();
        }
        store->Answer("purchase", status, message, product, receipt);
        if (done) done(status, message, product, object, receipt);
    });
}

void SimulatedStoreSdk::RestorePurchases(PurchaseCallback restored, RestoreDoneCallback done) {
    EventsLog::Line line = EventsLog::Begin(Sdk);
    line["call"] = "restore";
    Record(line);
    auto self = weak_from_this();
    _timers.After(Now(), _config.purchaseLatency, [self, restored = std::move(restored), done = std::move(done)] {
        auto store = self.lock();
        if (!store) return;
        if (store->_initialized) {
            // A callback may call Initialize during this loop: once initialised, that call returns
            // before touching the catalogue, so the iteration stays valid.
            for (const auto& d : store->_catalogue) {
                const StoreProduct product = store->Reported(d);
                if (!product.Active) continue;
                store->Answer("restored", StoreStatus::Success, "", product, "");
                if (restored) restored(StoreStatus::Success, "", product, store->ObjectOf(d), "");
            }
        }
        // Reached without initialisation as well: the restore then reports no products and no
        // error, just its end.
        EventsLog::Line end = EventsLog::Begin(Sdk);
        end["callback"] = "restore_done";
        store->Record(end);
        if (done) done();
    });
}

std::string SimulatedStoreSdk::StoreIdentifier(const std::string& productName) const {
    const StoreProductDefinition* d = Definition(productName);
    return d ? d->StoreId : std::string();
}

std::optional<StoreProductObject> SimulatedStoreSdk::ProductObject(const std::string& productName) const {
    // Unlike StoreIdentifier, this gives nothing until initialisation has succeeded, even for a
    // name in the catalogue.
    const StoreProductDefinition* d = _initialized ? Definition(productName) : nullptr;
    return d ? ObjectOf(*d) : std::nullopt;
}

std::string SimulatedStoreSdk::LocalizedPriceText(const std::string& productName) const {
    const StoreProductDefinition* d = _initialized ? Definition(productName) : nullptr;
    // A catalogue product that the configuration does not sell has no price text either.
    const auto* sold = d ? Sold(d->StoreId) : nullptr;
    return sold ? sold->PriceText : std::string();
}

}  // namespace services
