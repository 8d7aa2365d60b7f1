// The price table: currencies from the live save, ads and store prices through their seams.
#include "game/foundation/payments/PriceService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/data/JsonFieldReader.h"
#include "game/foundation/payments/AdsPaymentHandler.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/payments/IPurchaseSeam.h"
#include "game/foundation/payments/IRewardedAdsSeam.h"
#include "game/foundation/payments/IapPaymentHandler.h"
#include "game/foundation/save/SaveSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

using namespace game;
using engine::LogLevel;

namespace {

// Rewarded ads whose outcome the test decides: each request is kept until the test rewards
// or drops it.
class FakeRewardedAds final : public IRewardedAdsSeam {
public:
    bool ready = true;
    // The full history of requests, which Reward leaves alone. Only pending shrinks, so the two
    // together tell how many ads were asked for and how many are still open.
    std::vector<RewardedPlacementTypes> requests;
    std::vector<engine::Action> pending;

    bool IsReadyToShowRewarded() override { return ready; }
    // Stores the callback without running it, so a payment stays open until the test calls Reward.
    void TryToShowRewarded(RewardedPlacementTypes type, engine::Action actionOnRewarded) override {
        requests.push_back(type);
        pending.push_back(std::move(actionOnRewarded));
    }
    // The player watches the oldest pending ad to its end.
    void Reward() {
        ASSERT_FALSE(pending.empty());
        // Copied and erased before it runs, because the callback may ask for the next ad and so
        // push into pending, which could move the elements while one of them is executing.
        engine::Action a = pending.front();
        pending.erase(pending.begin());
        EXPECT_TRUE(a.IsLive());  // the ads system only runs live callbacks
        a();
    }
};

class FakeStore final : public IPurchaseSeam {
public:
    bool initialized = true;
    // One recorded purchase. The test plays the store's part by calling onSuccess itself, or shows
    // an unfinished purchase by not calling it.
    struct Purchase {
        ShopProductNames product;
        float price;
        engine::Action onSuccess;
    };
    std::vector<Purchase> purchases;

    bool IsInitialized() override { return initialized; }
    void MakePurchase(ShopProductNames product, float price, engine::Action onSuccess) override {
        purchases.push_back({product, price, std::move(onSuccess)});
    }
};

class PriceServiceTest : public heli::test::EngineTest {
protected:
    PriceServiceTest() {
        // The save system reads and writes its record in the data folder: keep it in a temporary one.
        SaveSystem::ClearInstance();
        // The folder member is built before this body runs, so the temporary data folder is
        // already in place when the save system is created.
        save = engine::GameObject::Create("Save")->AddComponent<SaveSystem>();
        // The seams are static and hold plain pointers to this fixture's fakes, so the destructor
        // must reset them before the fakes are destroyed.
        IRewardedAdsSeam::SetCurrent(&ads);
        IPurchaseSeam::SetCurrent(&store);
    }
    ~PriceServiceTest() override {
        IRewardedAdsSeam::SetCurrent(nullptr);
        IPurchaseSeam::SetCurrent(nullptr);
        SaveSystem::ClearInstance();
    }

    // Writes the map directly instead of going through Add and TrySpend, so a case can start from
    // exact balances whatever the previous one left.
    void SetBalance(int soft, int hard) {
        save->Resources().Resources[CurrencyType::Soft] = soft;
        save->Resources().Resources[CurrencyType::Hard] = hard;
    }

    // Pays and returns every answer given.
    std::vector<PriceResult> PayCollecting(const Price* price) {
        // Shared between the callback and the fixture because an ad or store payment may answer
        // after this method has returned. The returned copy holds just the answers given during
        // Pay; later ones are read through Answers().
        auto answers = std::make_shared<std::vector<PriceResult>>();
        // Each call replaces the list, so Answers() shows the latest payment alone.
        collected = answers;
        service.Pay(price, [answers](const PriceResult& r) { answers->push_back(r); });
        return *answers;
    }
    // Needs an earlier PayCollecting, since the pointer is null until then.
    std::vector<PriceResult> Answers() const { return *collected; }

    heli::test::TempDataFolder folder{"heli-price"};
    SaveSystem* save = nullptr;
    FakeRewardedAds ads;
    FakeStore store;
    PriceService service{std::make_unique<AdsPaymentHandler>(), std::make_unique<IapPaymentHandler>()};
    std::shared_ptr<std::vector<PriceResult>> collected;
};

// Balances before and after one payment, with the answer expected from CanPay and from Pay.
struct CurrencyCase {
    const char* name;
    Price price;
    int soft, hard;
    bool canPay;
    PriceResultType result;
    int softAfter, hardAfter;
};

TEST_F(PriceServiceTest, CurrencyPricesSpendFromTheSave) {
    // A Price built from a number alone is in soft currency. A refusal leaves both balances as
    // they were: 101 against 100 stays 100 and 7. A success takes from one balance only, 9 - 5 = 4
    // hard with soft still at 50. Zero and negative amounts succeed and spend nothing.
    const CurrencyCase cases[] = {
        {"soft exact", Price(100), 100, 0, true, PriceResultType::Success, 0, 0},
        {"soft short", Price(101), 100, 7, false, PriceResultType::NotEnoughResources, 100, 7},
        {"hard short", Price(PriceType::HardCurrency, 5), 50, 4, false, PriceResultType::NotEnoughResources, 50, 4},
        {"hard enough", Price(PriceType::HardCurrency, 5), 50, 9, true, PriceResultType::Success, 50, 4},
        {"free", Price(0), 0, 0, true, PriceResultType::Success, 0, 0},
        {"negative", Price(PriceType::HardCurrency, -3), 1, 1, true, PriceResultType::Success, 1, 1},
    };
    for (const CurrencyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one save record, so both balances are set again each time.
        SetBalance(c.soft, c.hard);
        EXPECT_EQ(service.CanPay(c.price), c.canPay);
        const std::vector<PriceResult> answers = PayCollecting(&c.price);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].ResultType(), c.result);
        EXPECT_EQ(answers[0].IsSuccess(), c.result == PriceResultType::Success);
        // The answer carries the price on refusal as well as on success.
        EXPECT_EQ(answers[0].Price(), std::optional<Price>(c.price));
        EXPECT_EQ(save->Resources().SoftCurrency(), c.softAfter);
        EXPECT_EQ(save->Resources().HardCurrency(), c.hardAfter);
    }
}

TEST_F(PriceServiceTest, NoPriceCannotBePaidAndFails) {
    EXPECT_FALSE(service.CanPay(nullptr));
    const std::vector<PriceResult> answers = PayCollecting(nullptr);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ResultType(), PriceResultType::Failed);
    EXPECT_FALSE(answers[0].Price().has_value());
    // Only has to return without crashing; there is no callback to receive an answer.
    service.Pay(nullptr, nullptr);  // no callback: nothing at all
}

TEST_F(PriceServiceTest, WithoutASaveRecordCurrencyPricesFailInsteadOfBeingFree) {
    // Removes both the registered instance and the object behind it. The answer is then Failed,
    // not NotEnoughResources, which keeps a missing record apart from a balance that is too small.
    SaveSystem::ClearInstance();
    engine::Object::DestroyImmediate(save->gameObject());
    const Price price(10);
    EXPECT_FALSE(service.CanPay(price));
    const std::vector<PriceResult> answers = PayCollecting(&price);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ResultType(), PriceResultType::Failed);
}

// Each refused row breaks one condition alone: the ad is not ready, the count is 0 or -1, or no
// ads service is registered.
TEST_F(PriceServiceTest, AdsPriceNeedsAReadyAdAndAPositiveCount) {
    struct Case {
        int amount;
        bool ready;
        bool registered;
        bool canPay;
    } cases[] = {{3, true, true, true}, {3, false, true, false}, {0, true, true, false},
                 {-1, true, true, false}, {1, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " ready " << c.ready << " registered " << c.registered);
        ads.ready = c.ready;
        IRewardedAdsSeam::SetCurrent(c.registered ? &ads : nullptr);
        EXPECT_EQ(service.CanPay(Price(PriceType::Ads, c.amount)), c.canPay);
    }
}

// Rewarding an ad makes the handler request the next one, so pending holds one entry at the start
// of each round. After three rewards nothing more is requested and the single answer arrives.
TEST_F(PriceServiceTest, AdsPriceWatchesEveryAdInARowThenSucceeds) {
    const Price price(PriceType::Ads, 3);
    PayCollecting(&price);
    for (int watched = 0; watched < 3; ++watched) {
        EXPECT_TRUE(Answers().empty());
        ASSERT_EQ(ads.pending.size(), 1u);  // one ad at a time
        ads.Reward();
    }
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(Answers()[0].IsSuccess());
    EXPECT_EQ(Answers()[0].Price(), std::optional<Price>(price));
    EXPECT_EQ(ads.requests, std::vector<RewardedPlacementTypes>(3, RewardedPlacementTypes::FreeMoney));
}

// Two of three ads are watched and the third is dropped. No failure is reported, so a caller must
// not wait for an answer to every Pay.
TEST_F(PriceServiceTest, AdsPriceStoppedHalfWayNeverAnswers) {
    const Price price(PriceType::Ads, 3);
    PayCollecting(&price);
    ads.Reward();
    ads.Reward();
    ads.pending.clear();  // the third ad was closed before its reward
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(ads.requests.size(), 3u);
}

// CanPay refuses a count of zero, as tested above, but Pay itself answers success straight away
// and requests no ad.
TEST_F(PriceServiceTest, AdsPriceOfZeroIsPaidAtOnceWithoutAnAd) {
    const Price price(PriceType::Ads, 0);
    ASSERT_EQ(PayCollecting(&price).size(), 1u);
    EXPECT_TRUE(ads.requests.empty());
}

TEST_F(PriceServiceTest, WithoutAnAdsServicePayWarnsAndNeverAnswers) {
    IRewardedAdsSeam::SetCurrent(nullptr);
    const Price price(PriceType::Ads, 2);
    EXPECT_TRUE(PayCollecting(&price).empty());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "AdsPaymentHandler"));
}

TEST_F(PriceServiceTest, StorePriceNeedsAnInitialisedStore) {
    // The amount is 0 yet the price is payable: for store prices CanPay depends on the store being
    // registered and initialised, not on Amount.
    Price price(PriceType::InAppPurchase, 0);
    EXPECT_TRUE(service.CanPay(price));
    store.initialized = false;
    EXPECT_FALSE(service.CanPay(price));
    // With no store registered Pay logs a warning and gives no answer, as it does for ads.
    IPurchaseSeam::SetCurrent(nullptr);
    EXPECT_FALSE(service.CanPay(price));
    EXPECT_TRUE(PayCollecting(&price).empty());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "IapPaymentHandler"));
}

TEST_F(PriceServiceTest, StorePriceBuysTheProductAndAnswersOnlyOnSuccess) {
    Price price(PriceType::InAppPurchase, 0);
    price.ProductName = ShopProductNames::RemoveAds;
    // The store receives this value as the price, while Amount stays 0. It is only copied along
    // the way, so an exact float comparison holds.
    price.AnalyticsUsdPrice = 2.99f;
    PayCollecting(&price);
    ASSERT_EQ(store.purchases.size(), 1u);
    EXPECT_EQ(store.purchases[0].product, ShopProductNames::RemoveAds);
    EXPECT_EQ(store.purchases[0].price, 2.99f);
    // Starting the purchase is not an answer; the result comes only when the store runs its
    // success callback.
    EXPECT_TRUE(Answers().empty());
    store.purchases[0].onSuccess();
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(Answers()[0].IsSuccess());
    EXPECT_TRUE(log().Contains(LogLevel::Info, "IapPaymentHandler : callback"));
}

// For a kind that no handler covers, CanPay says no and Pay returns without calling back.
TEST_F(PriceServiceTest, UnknownKindIsRefusedAndIgnored) {
    const Price price(static_cast<PriceType>(9), 1);
    EXPECT_FALSE(service.CanPay(price));
    EXPECT_TRUE(PayCollecting(&price).empty());
}

TEST_F(PriceServiceTest, ACallbackThatThrowsIsLoggedAndTheSpendingStands) {
    SetBalance(10, 0);
    // The price is taken before the callback runs, so its exception does not give the money back:
    // 10 - 4 leaves 6. The exception is logged once and does not reach the caller of Pay.
    service.Pay(Price(4), [](const PriceResult&) { throw std::runtime_error("grant failed"); });
    EXPECT_EQ(save->Resources().SoftCurrency(), 6);
    EXPECT_EQ(log().Count(LogLevel::Exception), 1);
}

TEST_F(PriceServiceTest, PricesReadFromDataFiles) {
    Price price;
    std::vector<engine::AssetError> errors;
    engine::JsonFieldReader reader("configs/pack.json", errors);
    // Enum members are written in the data by name and matched to their values; a problem would be
    // collected in errors instead of being thrown.
    reader.ReadRecord(engine::Json::parse(R"({"Type": "InAppPurchase", "Amount": 1, "ProductName": "Money_3",
                                               "AnalyticsUsdPrice": 4.99})"),
                      "Price", price);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(price.IsIAP());
    EXPECT_EQ(price.ProductName, ShopProductNames::Money_3);
    EXPECT_FALSE(Price(5).IsIAP());
    EXPECT_TRUE(Price(5).IsNotIAP());
}

TEST_F(PriceServiceTest, GameServicesBuildsOneServiceWithBothHandlers) {
    GameServices::Init();
    IPriceService* built = GameServices::PriceService();
    ASSERT_NE(built, nullptr);
    // Starts as a failure so that the final check can pass only if the callback really ran.
    PriceResult last = PriceResult::Fail(PriceResultType::Failed, std::nullopt);
    built->Pay(Price(PriceType::Ads, 1), [&](const PriceResult& r) { last = r; });
    // The reward reaches the handler built by GameServices because that handler finds the ads
    // through the same static seam as the fixture's own service.
    ads.Reward();
    EXPECT_TRUE(last.IsSuccess());
}

}  // namespace
