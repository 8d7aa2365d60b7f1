// Store purchases through the purchase service: the grant runs once and is counted, a failed
// or cancelled purchase drops its grant, one purchase at a time, the restore at start and on
// request saved at once, the remote switch, the paying segment and the store seams.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/InAppSettings.h"
#include "game/foundation/payments/IPurchaseSeam.h"
#include "game/foundation/payments/IStorePriceSeam.h"
#include "game/foundation/payments/Price.h"
#include "tests/game/monetization/PurchaseScene.h"

namespace {

using heli::test::PurchaseTest;
using Names = game::ShopProductNames;
using services::StoreStatus;

TEST_F(PurchaseTest, AStorePurchaseGrantsOnceIsCountedAndReportsItsRevenue) {
    BootWithStore();
    // The store id and the name used in code differ: Money_1 is bought by name, while the revenue
    // report below must carry the id from this object.
    store->productObjects["Money_1"] = {"com.tarnwick.heli.money_1", services::StoreProductType::Consumable,
                                        *engine::Decimal::Parse("0.99"), "USD"};
    Buy(Names::Money_1);
    EXPECT_EQ(store->calls.back(), "Buy Money_1");
    EXPECT_NE(engine::GameObject::Find("PaymentBlocker"), nullptr) << "the overlay covers the screen";
    EXPECT_TRUE(Iap().IsPurchaseInFlight());

    store->CompletePurchase(StoreStatus::Success, Receipt(Purchase()));
    Step();
    EXPECT_EQ(grants[Names::Money_1], 1);
    EXPECT_EQ(Record().Analytics.GetIAP(Names::Money_1), 1);
    EXPECT_EQ(finished, std::vector<std::string>{"Money_1 Store Granted"});
    EXPECT_EQ(engine::GameObject::Find("PaymentBlocker"), nullptr) << "gone with the success";
    ASSERT_EQ(appMetrica->revenues.size(), 1u);
    EXPECT_EQ(appMetrica->revenues[0].ProductId, "com.tarnwick.heli.money_1");
    EXPECT_FALSE(Iap().IsPurchaseInFlight());
}

TEST_F(PurchaseTest, AMissingProductObjectStillCompletesThePurchaseWithoutARevenueReport) {
    BootWithStore();
    Buy(Names::Money_2);
    // The last argument completes the purchase without its product object. The player has paid, so
    // the grant must run; only the revenue report, which takes its product id from that object, is
    // left out.
    store->CompletePurchase(StoreStatus::Success, Receipt(Purchase()), false);
    EXPECT_EQ(grants[Names::Money_2], 1);
    EXPECT_TRUE(appMetrica->revenues.empty());
}

struct EndRow {
    const char* name;
    StoreStatus status;
    const char* line;
};
void PrintTo(const EndRow& r, std::ostream* os) { *os << r.name; }

// PurchaseTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnpaidPurchases : public PurchaseTest, public ::testing::WithParamInterface<EndRow> {};

// A web payment left open by an earlier run completes here, after a store purchase that did
// not go through: it is granted by its name, never with the store purchase's grant.
TEST_P(UnpaidPurchases, DropTheirGrantSoALaterSuccessNeverGrantsThem) {
    const EndRow& row = GetParam();
    // Both keys are written before the boot, because the service picks an open payment up from
    // them when it starts.
    engine::PlayerPrefs::SetString(Prefs::YookassaProductName, "com.tarnwick.heli.money_3");
    engine::PlayerPrefs::SetString(Prefs::YookassaLastPaymentId, "earlier-payment");
    paymentApi->Config().url = "https://unused.test/v3/payments";  // no status for now
    BootWithStore();
    const int before = Soft();
    // Leaves a RemoveAds grant waiting, which the failed or cancelled answer has to drop. If it
    // stayed, the success of the earlier payment could run it and turn the ads off for free.
    Buy(Names::RemoveAds);
    store->CompletePurchase(row.status);
    EXPECT_EQ(finished, std::vector<std::string>{row.line});
    EXPECT_FALSE(Iap().IsPurchaseInFlight());

    // The open payment's status arrives: paid.
    internet->AddServer(std::make_shared<heli::test::ScriptedPaymentStatus>(std::string(Api) + "/earlier-payment", "succeeded"));
    // Open payments from an earlier run are checked every 5 s, so 5.5 s holds one check that gets
    // the new answer.
    StepSeconds(5.5);
    EXPECT_EQ(grants[Names::RemoveAds], 0) << "the unpaid purchase's grant never runs";
    EXPECT_TRUE(Record().Ads.IsAdsEnabled);
    EXPECT_EQ(Soft(), before + 13000) << "the paid payment granted by its name";
    EXPECT_EQ(Pref(Prefs::YookassaLastPaymentId), "<none>");
}

INSTANTIATE_TEST_SUITE_P(Table, UnpaidPurchases,
                         ::testing::Values(EndRow{"Failed", StoreStatus::Fail, "RemoveAds Store Failed"},
                                           EndRow{"Cancelled", StoreStatus::Cancel, "RemoveAds Store Cancelled"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseTest, ASecondPurchaseWhileOneRunsIsRefusedWithALogLine) {
    BootWithStore();
    Buy(Names::Money_1);
    // Refused before it reaches the store and without queuing: when Money_1 succeeds only its own
    // grant runs, and Money_4 has to be bought again.
    Buy(Names::Money_4);
    EXPECT_EQ(store->PendingPurchases(), 1) << "the second never reaches the store";
    EXPECT_EQ(Logged("the purchase of Money_1 is still running; Money_4 is refused"), 1);
    store->CompletePurchase(StoreStatus::Success);
    EXPECT_EQ(grants[Names::Money_1], 1);
    EXPECT_EQ(grants[Names::Money_4], 0);
    Buy(Names::Money_4);
    EXPECT_EQ(store->PendingPurchases(), 1) << "once the first ended, the next one goes";
}

TEST_F(PurchaseTest, NothingIsBoughtBeforeTheStoreIsReady) {
    Boot();
    StepSeconds(0.25);
    EXPECT_FALSE(Iap().IsInitialized());
    Buy(Names::Money_1);
    EXPECT_EQ(store->calls, std::vector<std::string>{"Initialize"});
    EXPECT_EQ(engine::GameObject::Find("PaymentBlocker"), nullptr);
    store->CompleteInitialize(StoreStatus::Success, {});
    Buy(Names::Money_2);
    store->CompletePurchase(StoreStatus::Success);
    EXPECT_EQ(grants[Names::Money_1], 0) << "the refused purchase left no grant behind";
    EXPECT_EQ(grants[Names::Money_2], 1);
}

TEST_F(PurchaseTest, AFailedInitialisationLeavesTheStoreClosedAndStillReadsTheSwitch) {
    remote.values["Yookassa"] = "0";
    Boot();
    StepSeconds(0.25);
    // The failed answer still names an owned RemoveAds. It must be ignored, so restored stays
    // empty, while the remote switch is read regardless of the store: its value 0 gives the one
    // log line.
    store->CompleteInitialize(StoreStatus::Fail, {store->Product("RemoveAds", true)}, "no billing");
    StepSeconds(2.0);
    EXPECT_FALSE(Iap().IsInitialized());
    EXPECT_TRUE(restored.empty());
    EXPECT_EQ(Logged("Удаленно выключили Юкассу"), 1);
}

TEST_F(PurchaseTest, OwnedOneTimeProductsAreRestoredAtStartAndSavedAtOnce) {
    // Each pair is a product name and whether the store reports it active. Only Helicopter_1 and
    // RemoveAds pass: Money_1 is active but consumable, and granting it at each start would hand
    // out money again and again; Rocket_1 is not active.
    BootWithStore({{"Helicopter_1", true}, {"RemoveAds", true}, {"Money_1", true}, {"Rocket_1", false}});
    StepSeconds(1.1);
    EXPECT_EQ(restored, (std::vector<std::string>{"Helicopter_1", "RemoveAds"})) << "a consumable reported active is not";
    // Stored() reads the file, Record() the save in memory; a grant that reached only memory would
    // be lost if the app closed now.
    const game::SaveData disk = Stored();
    EXPECT_TRUE(disk.Helicopters.Helicopters.at(game::HelicopterTypes::AH_64D_Apache).IsOpen)
        << "on disk before any other write point";
    EXPECT_FALSE(disk.Ads.IsAdsEnabled);
    EXPECT_EQ(disk.Resources.Get(game::CurrencyType::Soft), Record().Resources.Get(game::CurrencyType::Soft));
    EXPECT_EQ(Record().Analytics.PurchasesCount(), 0) << "a restore is not a purchase";
}

TEST_F(PurchaseTest, AManualRestoreGrantsWhatTheStoreReportsAndSavesIt) {
    BootWithStore();
    // Lets the restore at start pass first, with nothing owned, so what is restored afterwards
    // comes from the request.
    StepSeconds(1.1);
    Iap().RestorePurchases();
    ASSERT_EQ(store->calls.back(), "Restore");
    // Both products are marked active, but the status of the answer decides: Rocket_1 is granted,
    // Helicopter_1 is not.
    store->CompleteRestore({{StoreStatus::Success, store->Product("Rocket_1", true)},
                            {StoreStatus::Fail, store->Product("Helicopter_1", true)}});
    EXPECT_EQ(restored, std::vector<std::string>{"Rocket_1"});
    const game::SaveData disk = Stored();
    // Rocket_1 opens the rocket model at index 2 on each helicopter checked, including the Apache,
    // which itself stays closed.
    for (auto type : {game::HelicopterTypes::MH6_Little_Bird, game::HelicopterTypes::UH_1B_Huey, game::HelicopterTypes::AH_64D_Apache}) {
        SCOPED_TRACE(engine::EnumName(type));
        const auto& slot = disk.Helicopters.Helicopters.at(type).Weapons.at(game::WeaponTypes::Rocket);
        EXPECT_TRUE(slot.Models.at(2).IsOpen) << "the rocket model sold, on every helicopter";
    }
    EXPECT_FALSE(disk.Helicopters.Helicopters.at(game::HelicopterTypes::AH_64D_Apache).IsOpen) << "a failed answer grants nothing";
}

struct SwitchRow {
    const char* name;
    const char* value;  // nullptr: no value
    bool webRoute;
};
void PrintTo(const SwitchRow& r, std::ostream* os) { *os << r.name; }

class RemoteSwitch : public PurchaseTest, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(RemoteSwitch, OnlyZeroTurnsTheWebRouteOff) {
    const SwitchRow& row = GetParam();
    // With another region the route can be off on its own, as the US boot in the web payment tests
    // shows, and the rows would no longer test the switch.
    device.region = "RU";
    if (row.value) remote.values["Yookassa"] = row.value;
    BootWithStore();
    EXPECT_EQ(Iap().Yookassa(), row.webRoute);
}

// Only the exact text 0 turns the route off. The text false, an empty value and a missing one
// leave it on, so an absent or odd remote value does not close web payments.
INSTANTIATE_TEST_SUITE_P(Table, RemoteSwitch,
                         ::testing::Values(SwitchRow{"Zero", "0", false}, SwitchRow{"One", "1", true},
                                           SwitchRow{"False", "false", true}, SwitchRow{"Empty", "", true},
                                           SwitchRow{"Missing", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseTest, TheSwitchIsReadAgainEveryFiveSecondsUntilTheValuesAreReadyAndIsOnMeanwhile) {
    device.region = "RU";
    remote.ready = false;
    remote.values["Yookassa"] = "0";
    BootWithStore();
    EXPECT_TRUE(Iap().Yookassa()) << "on until the switch is read";
    const int asked = remote.asked;
    // Two reads 5 s apart fall into 10.1 s. The next one, due within the following 5 s, finds the
    // values ready and applies the 0 that was there from the start.
    StepSeconds(10.1);
    EXPECT_EQ(remote.asked - asked, 2);
    remote.ready = true;
    StepSeconds(5.0);
    EXPECT_FALSE(Iap().Yookassa());
    EXPECT_FALSE(PurchaseTest::Iap().IsPurchaseInFlight());
}

TEST_F(PurchaseTest, TheStoreSeamsAllAnswerFromThePurchaseService) {
    store->priceTexts["RemoveAds"] = "$2.99";
    game::GameServices::Init();
    Boot();
    StepSeconds(0.25);
    game::IPriceService* prices = game::GameServices::PriceService();
    ASSERT_NE(prices, nullptr);
    const game::Price iapPrice(game::PriceType::InAppPurchase, 0);
    EXPECT_EQ(game::IPurchaseSeam::Current(), game::IAP::Instance());
    EXPECT_EQ(game::IStorePriceSeam::Current(), game::IAP::Instance());
    // The seams are registered as soon as the service exists, but an existing service is not yet a
    // ready one: until the store has initialised, paying is refused and a price text the store
    // already holds is not given out.
    EXPECT_FALSE(game::IStorePriceSeam::IsReady());
    EXPECT_FALSE(prices->CanPay(iapPrice));
    EXPECT_EQ(game::IStorePriceSeam::PriceText(Names::RemoveAds), std::nullopt);
    store->CompleteInitialize(StoreStatus::Success, {});
    EXPECT_TRUE(game::IStorePriceSeam::IsReady());
    EXPECT_TRUE(prices->CanPay(iapPrice));
    EXPECT_EQ(game::IStorePriceSeam::PriceText(Names::RemoveAds), "$2.99");
    Restart();
    EXPECT_EQ(game::IPurchaseSeam::Current(), nullptr) << "gone with the service";
    EXPECT_EQ(game::IStorePriceSeam::Current(), nullptr);
}

struct SegmentRow {
    const char* name;
    int purchases;
    int minimumDolphin;
    float whaleRevenue;
    game::PlayerPayingBehaviourTypes before;
    game::PlayerPayingBehaviourTypes after;
};
void PrintTo(const SegmentRow& r, std::ostream* os) { *os << r.name; }

class PayingSegment : public ::testing::TestWithParam<SegmentRow> {};

TEST_P(PayingSegment, IsSetFromThePurchaseCountAtEachLoad) {
    const SegmentRow& row = GetParam();
    using T = game::PlayerPayingBehaviourTypes;
    game::SaveData data;
    // Alternates two products, so the rule has to count purchases over both: three here are two
    // RemoveAds and one Money_1, which only together reach a minimum of 3.
    for (int i = 0; i < row.purchases; ++i) data.Analytics.AddIAP(i % 2 ? Names::Money_1 : Names::RemoveAds);
    data.IAP.Type = row.before;
    game::InAppSettings settings;
    settings.MinimumDolphinIAPCount = row.minimumDolphin;
    settings.WhaleAverageRevenue = row.whaleRevenue;
    game::IAP::RecalculatePayBehaviour(data, settings);
    EXPECT_EQ(data.IAP.Type, row.after);
    (void)T::Dolphin;
}

using T = game::PlayerPayingBehaviourTypes;
INSTANTIATE_TEST_SUITE_P(Table, PayingSegment,
                         ::testing::Values(SegmentRow{"PayerWithTheShippedThresholds", 1, 1, 5.0f, T::Fry, T::Fry},
                                           SegmentRow{"ThreePurchasesEvenAfterTheInitialOffer", 3, 3, 5.0f, T::Whale, T::Fry},
                                           SegmentRow{"TooFewPurchasesKeepTheType", 2, 3, 5.0f, T::Whale, T::Whale},
                                           SegmentRow{"NoWhaleRevenueMakesAWhale", 1, 1, 0.0f, T::Fry, T::Whale}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseTest, TheSegmentRuleRunsWhenTheSaveIsLoaded) {
    game::SaveData data;
    data.Analytics.AddIAP(Names::Money_1);
    data.IAP.Type = game::PlayerPayingBehaviourTypes::Whale;
    // this-> is needed because the local save hides the fixture's data folder. The file has to
    // exist before Boot, as the rule runs while it is loaded.
    ASSERT_TRUE(engine::SaveStore(this->data.path()).Save(game::SaveSystem::FileName, data));
    Boot();
    EXPECT_EQ(Record().IAP.Type, game::PlayerPayingBehaviourTypes::Fry) << "the shipped thresholds: every payer is Fry";
}

}  // namespace
