// The simulated platform store: each purchase's outcome, the account file that keeps the owned
// one-time products for the next start, and what events.jsonl shows of it.
#include "services/store/SimulatedStoreSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using services::SimulatedStoreConfig;
using services::SimulatedStoreSdk;
using services::StoreProductType;
using services::StoreStatus;

// Tests and the purchase calls use the first column, while the account, the configuration and the
// events use the second, so each store id here has to match one in Config(). Keep the order as
// well: tests read products[0] as Money_1 and products[1] as Helicopter_1.
const std::vector<services::StoreProductDefinition> Catalogue{
    {"Money_1", "shop.money_1", StoreProductType::Consumable},
    {"Helicopter_1", "shop.helicopter_1", StoreProductType::NonConsumable},
    {"RemoveAds", "shop.remove_ads", StoreProductType::NonConsumable},
};

// Only shop.remove_ads has an outcome of its own, so buying it ends in Cancel while the other two
// fall back to the default, Success. The latencies are tied to the steps in Start and Buy: raising
// one past its step would make those helpers return before the answer.
SimulatedStoreConfig Config() {
    std::vector<std::string> problems;
    auto c = SimulatedStoreConfig::FromJson(nlohmann::ordered_json::parse(R"({
        "initLatency": 0.2, "purchaseLatency": 0.5,
        "productOutcomes": {"shop.remove_ads": "Cancel"},
        "products": [
          {"id": "shop.money_1", "type": "Consumable", "price": "0.99", "currency": "USD", "priceText": "$0.99"},
          {"id": "shop.helicopter_1", "type": "NonConsumable", "price": "4.99", "currency": "USD", "priceText": "$4.99"},
          {"id": "shop.remove_ads", "type": "NonConsumable", "price": "2.99", "currency": "USD", "priceText": "$2.99"}
        ]})"),
                                              problems);
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return c;
}

// Drives the store through simulated time: Start and Buy issue a call, step the runtime past the
// configured latency and return once the callback has had its turn. Every store a test starts
// shares the one temporary directory, which is how an account survives from one start to the next.
class SimulatedStore : public heli::test::EngineTest {
protected:
    // Copies what the purchase callback received, so a test can check it after the callback has
    // returned.
    struct Answer {
        StoreStatus status;
        std::string product;
        bool active;
        bool object;
        std::string receipt;
    };

    // May be called again within a test: the new store gets the same directory and so finds the
    // earlier account file. Statuses accumulate in initialized across starts, while products is
    // replaced by each answer.
    std::shared_ptr<SimulatedStoreSdk> Start(SimulatedStoreConfig config = Config()) {
        events = std::make_shared<services::EventsLog>(dir / "events.jsonl");
        auto store = SimulatedStoreSdk::Create(std::move(config), events, dir.path());
        store->Initialize(Catalogue, [this](StoreStatus status, const std::string&, const std::vector<services::StoreProduct>& p) {
            initialized.push_back(status);
            products = p;
        });
        // 0.3 s is past the 0.2 s initLatency, so initialization has been answered on return.
        rt().StepSeconds(0.3);
        return store;
    }
    Answer Buy(SimulatedStoreSdk& store, const std::string& product) {
        std::vector<Answer> got;
        store.Buy(product, [&](StoreStatus s, const std::string&, const services::StoreProduct& p,
                               const std::optional<services::StoreProductObject>& o, const std::string& r) {
            got.push_back({s, p.Name, p.Active, o.has_value(), r});
        });
        // 0.6 s covers the 0.5 s purchaseLatency. The callback holds a reference to the local got,
        // so the answer has to arrive within this step.
        rt().StepSeconds(0.6);
        EXPECT_EQ(got.size(), 1u) << "one answer per purchase";
        // EXPECT_EQ does not stop the function, so a missing answer still reaches this line and
        // must not call front() on an empty vector.
        return got.empty() ? Answer{StoreStatus::Fail, "", false, false, ""} : got.front();
    }
    std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Declared before events, so it is destroyed after the log whose file lies inside it.
    heli::test::TempDir dir{"sim-store"};
    std::shared_ptr<services::EventsLog> events;
    std::vector<StoreStatus> initialized;
    std::vector<services::StoreProduct> products;
};

TEST_F(SimulatedStore, ReadyAfterItsLatencyWithTheProductsItSells) {
    auto store = Start();
    ASSERT_EQ(initialized, std::vector<StoreStatus>{StoreStatus::Success});
    EXPECT_TRUE(store->IsInitialized());
    // ASSERT rather than EXPECT, because the lines below index into products.
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[1].Name, "Helicopter_1");
    EXPECT_EQ(products[1].Type, StoreProductType::NonConsumable);
    EXPECT_FALSE(products[1].Active);
    EXPECT_EQ(store->LocalizedPriceText("Helicopter_1"), "$4.99");
    EXPECT_EQ(store->StoreIdentifier("RemoveAds"), "shop.remove_ads");
    EXPECT_EQ(store->ProductObject("Money_1")->Price.ToString(), "0.99");
    EXPECT_EQ(store->LocalizedPriceText("Money_9"), "") << "not in the catalogue";
}

struct OutcomeRow {
    const char* name;
    const char* product;
    StoreStatus status;
    bool owned;  // kept in the account afterwards
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const OutcomeRow& r, std::ostream* os) { *os << r.name; }

class PurchaseOutcomes : public SimulatedStore, public ::testing::WithParamInterface<OutcomeRow> {};

TEST_P(PurchaseOutcomes, EachPurchaseEndsAsConfiguredAndOnlyAPaidOneTimeProductIsKept) {
    const OutcomeRow& row = GetParam();
    auto store = Start();
    const Answer a = Buy(*store, row.product);
    EXPECT_EQ(a.status, row.status);
    // Checks both directions: Success must carry a receipt, and Cancel or Fail must not.
    EXPECT_EQ(!a.receipt.empty(), row.status == StoreStatus::Success) << "a receipt only for a paid purchase";
    EXPECT_EQ(store->Owned().count(store->StoreIdentifier(row.product)) > 0, row.owned);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and
// usable as identifiers. RemoveAds is the row showing that a one-time product is not owned after a
// cancelled purchase.
INSTANTIATE_TEST_SUITE_P(Table, PurchaseOutcomes,
                         ::testing::Values(OutcomeRow{"Consumable", "Money_1", StoreStatus::Success, false},
                                           OutcomeRow{"OneTime", "Helicopter_1", StoreStatus::Success, true},
                                           OutcomeRow{"CancelledByItsOwnOutcome", "RemoveAds", StoreStatus::Cancel, false},
                                           OutcomeRow{"NotSold", "Money_9", StoreStatus::Fail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedStore, TheAccountKeepsOwnedProductsForTheNextStartAndARestoreFindsThem) {
    {
        auto store = Start();
        EXPECT_EQ(Buy(*store, "Helicopter_1").status, StoreStatus::Success);
        // The configured outcome is still Success here; ownership alone turns the second purchase
        // into Fail.
        EXPECT_EQ(Buy(*store, "Helicopter_1").status, StoreStatus::Fail) << "a one-time product is bought once";
    }
    initialized.clear();
    auto next = Start();
    ASSERT_EQ(products.size(), 3u);
    EXPECT_TRUE(products[1].Active) << "owned at the next start";
    EXPECT_FALSE(products[0].Active) << "a consumable is never owned";
    std::vector<std::string> restored;
    bool done = false;
    // The first callback reports individual products and the second marks the end, so the test
    // checks both the names and the completion.
    next->RestorePurchases(
        [&](StoreStatus s, const std::string&, const services::StoreProduct& p, const std::optional<services::StoreProductObject>&,
            const std::string&) {
            if (s == StoreStatus::Success) restored.push_back(p.Name);
        },
        [&] { done = true; });
    rt().StepSeconds(0.6);
    EXPECT_EQ(restored, std::vector<std::string>{"Helicopter_1"});
    EXPECT_TRUE(done);
}

TEST_F(SimulatedStore, AnUnreadableAccountIsMovedAsideAndTheStoreStartsEmpty) {
    // Well-formed JSON, but with numbers where owned store ids belong, so it gets past the parser
    // and fails on content. The temporary stream closes at the end of this statement, so the file
    // is complete before Start reads it.
    std::ofstream(dir / SimulatedStoreSdk::AccountFileName) << R"({"owned": [1, 2]})";
    auto store = Start();
    EXPECT_TRUE(store->Owned().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / SimulatedStoreSdk::AccountFileName));
    // Only the prefix of the new name is fixed, so the directory is scanned for it.
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        kept = kept || entry.path().filename().string().starts_with("store-account.json.corrupt-");
    EXPECT_TRUE(kept) << "the bad file is kept for a person to look at";
}

TEST_F(SimulatedStore, EventsShowEveryCallAndAnswerWithoutTheReceipt) {
    auto store = Start();
    const Answer paid = Buy(*store, "Money_1");
    // Without a receipt, the final check that none was logged would pass trivially.
    ASSERT_FALSE(paid.receipt.empty());
    // The log is still open here, so this relies on its lines reaching the file as they are
    // written.
    const std::string text = Read(dir / "events.jsonl");
    EXPECT_NE(text.find(R"("call":"initialize")"), std::string::npos);
    EXPECT_NE(text.find(R"("call":"buy","product":"shop.money_1")"), std::string::npos);
    // Matches raw text, so key order and the absence of spaces are part of what is checked.
    EXPECT_NE(text.find(R"("callback":"purchase","status":"Success","product":"shop.money_1","receipt_set":true)"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("GPA.SIM"), std::string::npos) << "no part of the receipt";
}

// Parsing alone is under test, so this needs neither the fixture nor a runtime.
TEST(SimulatedStoreConfig, ProblemsNameTheSettingAndLeaveTheDefault) {
    std::vector<std::string> problems;
    const auto c = SimulatedStoreConfig::FromJson(nlohmann::ordered_json::parse(R"({
        "outcome": "Maybe", "initLatency": -1, "colour": "red",
        "products": [{"id": "a", "price": "cheap"}, {"id": "b", "price": "1.50"}]})"),
                                                  problems);
    EXPECT_EQ(c.outcome, StoreStatus::Success);
    EXPECT_EQ(c.initLatency, 0.5);
    ASSERT_EQ(c.products.size(), 1u) << "the product with a bad price is left out";
    // Dropping "a" shifts "b" to index 0 in the result, while the problem text below counts
    // positions in the input, where products[0] is "a".
    EXPECT_EQ(c.products[0].StoreId, "b");
    // Joined into one string so the checks do not depend on the order of the problems.
    const std::string all = [&] {
        std::string s;
        for (const auto& p : problems) s += p + "\n";
        return s;
    }();
    EXPECT_NE(all.find("store.outcome: one of Success, Fail, Cancel"), std::string::npos) << all;
    EXPECT_NE(all.find("store.initLatency"), std::string::npos) << all;
    EXPECT_NE(all.find("store.colour: unknown setting"), std::string::npos) << all;
    EXPECT_NE(all.find("store.products[0].price"), std::string::npos) << all;
}

}  // namespace
