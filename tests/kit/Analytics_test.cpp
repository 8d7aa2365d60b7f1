/*
 * Checks what leaves the Analytics facade by reading what the fake SDKs recorded: events, ad
 * revenue and store purchases. StartAnalytics brings up ads first and analytics second;
 * sdk->FireInitialized then lets Tenjin connect, so tests that look at Tenjin fire it before
 * sending. Ad events enter through the ads provider and come out as named events, while purchases
 * pass through receipt parsing first. Most tests remember the number of recorded events before
 * acting and compare what was added later.
 */
#include "kit/Analytics.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "kit/AppMetricaAnalytics.h"
#include "kit/Save.h"
#include "kit/TenjinAnalytics.h"
#include "kit/UsdCurrency.h"
#include "tests/kit/AnalyticsTest.h"

namespace {

using quorvel::AdType;
using quorvel::Analytics;
using quorvel::AnalyticsProviderType;
using quorvel::AnalyticsProviderTypes;
using services::AdFormat;

class AnalyticsFanOut : public heli::test::AnalyticsTest {
protected:
    // Events AppMetrica got after start-up ("new_session" and friends left out).
    std::vector<std::string> Later(size_t from) {
        std::vector<std::string> out;
        for (size_t i = from; i < appMetrica->events.size(); ++i) {
            const auto& e = appMetrica->events[i];
            // A plain event gives its name alone, others the name, a space and their JSON, so both
            // forms compare as one string.
            out.push_back(e.plain ? e.name : e.name + " " + e.parameters);
        }
        return out;
    }
};

TEST_F(AnalyticsFanOut, StartActivatesAppMetricaRegistersInOrderAndSendsNewSession) {
    quorvel::AnalyticsSettings s;
    s.AppMetrica.ApiKey = "APPMETRICA-KEY";
    s.AppMetrica.SessionTimeout = 42;
    StartAnalytics(s);
    // Registration does not depend on a working SDK: Facebook is in the list and still reports
    // that it is not initialized below.
    ASSERT_EQ(Analytics::Providers.size(), 4u);
    EXPECT_EQ(Analytics::Providers[0].first, AnalyticsProviderType::AppMetrica);
    EXPECT_EQ(Analytics::Providers[1].first, AnalyticsProviderType::Facebook);
    EXPECT_EQ(Analytics::Providers[2].first, AnalyticsProviderType::Firebase);
    EXPECT_EQ(Analytics::Providers[3].first, AnalyticsProviderType::Tenjin);
    EXPECT_TRUE(appMetrica->activated);
    EXPECT_EQ(appMetrica->config.ApiKey, "APPMETRICA-KEY");
    EXPECT_EQ(appMetrica->config.SessionTimeout, 42);
    EXPECT_FALSE(appMetrica->config.FirstActivationAsUpdate);  // the install's first start
    // The whole call list is compared, which also fixes the order: activation comes first, and the
    // session event is flushed right after it is reported.
    EXPECT_EQ(appMetrica->calls, (std::vector<std::string>{"Activate", "ReportEvent new_session", "SendEventsBuffer"}));
    EXPECT_TRUE(Analytics::Provider(AnalyticsProviderType::AppMetrica)->IsInitialized());
    EXPECT_FALSE(Analytics::Provider(AnalyticsProviderType::Facebook)->IsInitialized());
}

TEST_F(AnalyticsFanOut, ALaterStartActivatesAsAnUpdate) {
    // Has to be stored before the start, since activation reads it. A missing key counts as the
    // first launch, as the test above shows; 0 marks it as done.
    quorvel::Save::SetInt(quorvel::AppMetricaAnalytics::APPMETRICA_FIRST_LAUNCH, 0);
    StartAnalytics();
    EXPECT_TRUE(appMetrica->config.FirstActivationAsUpdate);
}

TEST_F(AnalyticsFanOut, NoSessionEventWhenSwitchedOff) {
    quorvel::AnalyticsSettings s;
    // The start then reports no event at all, although the SDK is still activated.
    s.SendSessionEventToAppMetrica = false;
    StartAnalytics(s);
    EXPECT_TRUE(appMetrica->events.empty());
}

struct SelectionRow {
    const char* name;
    // Fixed for the whole run by the settings.
    AnalyticsProviderType enabled;
    // Given with the single SendEvent call.
    AnalyticsProviderType mask;
    bool appMetrica;
    bool tenjin;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const SelectionRow& c, std::ostream* os) { *os << c.name; }

class ProviderSelection : public AnalyticsFanOut, public ::testing::WithParamInterface<SelectionRow> {};

TEST_P(ProviderSelection, AProviderMustLieInsideBothTheEnabledSetAndTheMask) {
    const SelectionRow& row = GetParam();
    quorvel::AnalyticsSettings s;
    s.EnabledProviders = row.enabled;
    s.SendSessionEventToAppMetrica = false;
    StartAnalytics(s);
    sdk->FireInitialized();  // Tenjin connects
    // Drops what the connection itself recorded, so the count below covers the event alone.
    tenjin->calls.clear();
    // A provider gets the event if its bit is in both masks. With AppMetrica alone enabled and a
    // mask of All, Tenjin is named by the mask but missing from the enabled set, so it gets
    // nothing.
    Analytics::SendEvent(row.mask, "level_up");
    EXPECT_EQ(appMetrica->Count("ReportEvent level_up"), row.appMetrica ? 1 : 0);
    EXPECT_EQ(tenjin->Count("SendEvent level_up"), row.tenjin ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProviderSelection,
    ::testing::Values(SelectionRow{"AllToAll", AnalyticsProviderTypes::All, AnalyticsProviderTypes::All, true, true},
                      SelectionRow{"OnlyAppMetricaEnabled", AnalyticsProviderType::AppMetrica, AnalyticsProviderTypes::All, true, false},
                      SelectionRow{"MaskNone", AnalyticsProviderTypes::All, AnalyticsProviderType::None, false, false},
                      SelectionRow{"MaskTenjin", AnalyticsProviderTypes::All, AnalyticsProviderType::Tenjin, false, true},
                      SelectionRow{"AllExceptTenjin", AnalyticsProviderTypes::All,
                                   AnalyticsProviderTypes::AllExcept(AnalyticsProviderType::Tenjin), true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsFanOut, EventFormsReachAppMetricaAsJsonAndEachIsFlushedAtOnce) {
    StartAnalytics();
    // Removes the activation and session calls, so the expected list can be complete.
    appMetrica->calls.clear();
    Analytics::SendEvent(AnalyticsProviderType::AppMetrica, "plain");
    // A single value becomes the key of a one-entry object with an empty string as its value, and
    // quotes inside it are escaped.
    Analytics::SendEvent(AnalyticsProviderType::AppMetrica, "valued", std::string("Level \"1\""));
    // The parameters keep the order in which they were inserted: "reward" comes before "ratio" in
    // the JSON, which sorting by key would reverse.
    quorvel::AnalyticsParameters parameters;
    parameters.insert({"mission", std::string("M-3")});
    // Whole numbers, fractions and booleans stay JSON values of their own kind and are not turned
    // into quoted text.
    parameters.insert({"reward", std::int64_t{120}});
    parameters.insert({"ratio", 0.5});
    parameters.insert({"won", true});
    Analytics::SendEvent(AnalyticsProviderType::AppMetrica, "Missions", parameters);
    EXPECT_EQ(appMetrica->calls,
              (std::vector<std::string>{"ReportEvent plain", "SendEventsBuffer", R"(ReportEvent valued {"Level \"1\"":""})",
                                        "SendEventsBuffer",
                                        R"(ReportEvent Missions {"mission":"M-3","reward":120,"ratio":0.5,"won":true})",
                                        "SendEventsBuffer"}));
}

TEST_F(AnalyticsFanOut, PairsWithARepeatedKeySendNothingAndLogAnError) {
    StartAnalytics();
    const size_t before = appMetrica->events.size();
    // A JSON object cannot carry the same key twice in a useful way, so the whole event is dropped
    // instead of letting one value win.
    Analytics::SendEvent(AnalyticsProviderType::AppMetrica, "Shop",
                         std::vector<std::pair<std::string, quorvel::AnalyticsValue>>{{"item", std::string("a")},
                                                                                      {"item", std::string("b")}});
    EXPECT_EQ(appMetrica->events.size(), before);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "\"item\" twice"));
    // The same event name with distinct keys goes through, so the earlier rejection leaves nothing
    // behind.
    Analytics::SendEvent(AnalyticsProviderType::AppMetrica, "Shop",
                         std::vector<std::pair<std::string, quorvel::AnalyticsValue>>{{"item", std::string("a")},
                                                                                      {"count", std::int64_t{2}}});
    EXPECT_EQ(Later(before), std::vector<std::string>{R"(Shop {"item":"a","count":2})"});
}

TEST_F(AnalyticsFanOut, ACompletedInterstitialSendsFourShowEventsWithThePlacementAsAnEmptyParameter) {
    StartAnalytics();
    sdk->FireInitialized();
    sdk->FireLoaded(AdFormat::Interstitial);
    // Counted after the load, so the load's own event is not part of the comparison.
    const size_t before = appMetrica->events.size();
    // No callback is given: the analytics events come from the provider's events and do not depend
    // on the caller wanting an answer.
    quorvel::Ads::ShowInterstitial(nullptr, "Level");
    sdk->FireDisplayed(AdFormat::Interstitial);
    sdk->FireHidden(AdFormat::Interstitial);
    Step(2);
    // Two shapes meet here: ad_started has the type text as key and the placement as value, while
    // the show events use the placement as key with an empty value.
    EXPECT_EQ(Later(before), (std::vector<std::string>{R"(ad_started {"inter":"Level"})", R"(inter_show {"Level":""})",
                                                        R"(IA_show {"Level":""})", R"(IR_show {"Level":""})",
                                                        R"(IRA_show {"Level":""})"}));
}

struct CompletedRow {
    const char* name;
    AdType type;
    // Bare event names; the test appends the placement parameter to each.
    std::vector<std::string> events;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const CompletedRow& c, std::ostream* os) { *os << c.name; }

class CompletedAds : public AnalyticsFanOut, public ::testing::WithParamInterface<CompletedRow> {};

TEST_P(CompletedAds, EachFormatSendsTheShowEventsOfTheMasksThatHoldIt) {
    StartAnalytics();
    const size_t before = appMetrica->events.size();
    // Fired directly on the provider, so formats that are not loaded can be tested as well.
    quorvel::Ads::Provider()->OnAdCompleted.Invoke(GetParam().type, "P");
    std::vector<std::string> expected;
    for (const auto& e : GetParam().events) expected.push_back(e + R"( {"P":""})");
    EXPECT_EQ(Later(before), expected);
}

// IA_show goes out for interstitial and app-open, IR_show for interstitial and rewarded, IRA_show
// for these three formats together. The order within a row matters because the lists are compared
// whole. A banner belongs to none of them, so its list is empty.
INSTANTIATE_TEST_SUITE_P(Table, CompletedAds,
                         ::testing::Values(CompletedRow{"Interstitial", AdType::Interstitial, {"inter_show", "IA_show", "IR_show", "IRA_show"}},
                                           CompletedRow{"Rewarded", AdType::Rewarded, {"reward_show", "IR_show", "IRA_show"}},
                                           CompletedRow{"AppOpen", AdType::AppOpen, {"appopen_show", "IA_show", "IRA_show"}},
                                           CompletedRow{"Banner", AdType::Banner, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsFanOut, BannerLifecycleIsNotTrackedButItsRevenueIs) {
    StartAnalytics();
    sdk->FireInitialized();
    const size_t before = appMetrica->events.size();
    auto& provider = *quorvel::Ads::Provider();
    // Four different banner events, none of which may leave a trace; a banner refreshes often and
    // would otherwise flood the reports.
    provider.OnAdLoaded.Invoke(AdType::Banner);
    provider.OnAdRequestFailed.Invoke(AdType::Banner, "banner");
    provider.OnAdError.Invoke(AdType::Banner, "banner", "no fill");
    provider.OnAdStarted.Invoke(AdType::Banner, "banner");
    EXPECT_TRUE(Later(before).empty());
    sdk->FireRevenue(AdFormat::Banner, 0.001, "banner_1.0.0.0");
    Step(2);
    ASSERT_EQ(appMetrica->adRevenues.size(), 1u);
    EXPECT_EQ(appMetrica->adRevenues[0].AdType, services::AnalyticsAdType::Banner);
    EXPECT_EQ(appMetrica->adRevenues[0].AdPlacementName, "banner");
    // Tenjin receives the same impression as an event with the amount as its value.
    EXPECT_EQ(tenjin->Count("SendEvent ad_impression 0.001"), 1);
}

TEST_F(AnalyticsFanOut, TrackedLifecycleEventsCarryTheTypeText) {
    StartAnalytics();
    const size_t before = appMetrica->events.size();
    auto& provider = *quorvel::Ads::Provider();
    provider.OnAdLoaded.Invoke(AdType::Rewarded);
    provider.OnAdRequestFailed.Invoke(AdType::AppOpen, "appopen");
    provider.OnAdError.Invoke(AdType::Interstitial, "Level", "code 5");
    provider.OnLocalAdCompleted.Invoke("Level");
    // The parameter differs by event: a load has no placement and sends an empty value, a failed
    // request sends the placement, an error sends the message without the placement, and a house
    // ad uses the placement as key.
    EXPECT_EQ(Later(before), (std::vector<std::string>{R"(ad_loaded {"reward":""})", R"(ad_request_failed {"appopen":"appopen"})",
                                                        R"(ad_error {"inter":"code 5"})", R"(local_show {"Level":""})"}));
}

TEST_F(AnalyticsFanOut, NoLifecycleEventsWhenSwitchedOffButRevenueStillGoes) {
    quorvel::AnalyticsSettings s;
    // Governs the show and lifecycle events; ad revenue takes a separate path that this switch
    // does not touch.
    s.SendAdShowEventsToAppMetrica = false;
    StartAnalytics(s);
    sdk->FireInitialized();
    const size_t before = appMetrica->events.size();
    quorvel::Ads::Provider()->OnAdCompleted.Invoke(AdType::Interstitial, "P");
    EXPECT_TRUE(Later(before).empty());
    sdk->FireRevenue(AdFormat::AppOpen, 0.01, "appopen");
    Step(2);
    ASSERT_EQ(appMetrica->adRevenues.size(), 1u);
    EXPECT_EQ(appMetrica->adRevenues[0].AdType, services::AnalyticsAdType::Interstitial);  // app-open counts as one
}

TEST_F(AnalyticsFanOut, AdTypeTextsAndTheArgumentError) {
    EXPECT_EQ(Analytics::AdTypeToString(AdType::Interstitial), "inter");
    EXPECT_EQ(Analytics::AdTypeToString(AdType::Rewarded), "reward");
    EXPECT_EQ(Analytics::AdTypeToString(AdType::Banner), "banner");
    EXPECT_EQ(Analytics::AdTypeToString(AdType::AppOpen), "appopen");
    // The texts exist for single types. A combined mask has no text of its own, so it throws
    // instead of picking one of its members.
    EXPECT_THROW(Analytics::AdTypeToString(AdType::Interstitial | AdType::Rewarded), std::invalid_argument);
    EXPECT_TRUE(Analytics::IsTrackedAdType(AdType::AppOpen));
    EXPECT_FALSE(Analytics::IsTrackedAdType(AdType::Banner));
}

TEST_F(AnalyticsFanOut, LogLinesOnlyForLoggedProviders) {
    quorvel::AnalyticsSettings s;
    // Decides who may write log lines, independently of which providers are enabled to send.
    s.LoggedProviders = AnalyticsProviderType::AppMetrica;
    StartAnalytics(s);
    Analytics::Log("hello", AnalyticsProviderType::AppMetrica);
    Analytics::Log("quiet", AnalyticsProviderType::Tenjin);
    EXPECT_TRUE(log().Contains("[Analytics] [AppMetrica] hello"));
    EXPECT_FALSE(log().Contains("quiet"));
}

// Store purchases.

TEST_F(AnalyticsFanOut, APurchaseOf099EuroIsReportedInMicrosAndToTenjinInDollars) {
    StartAnalytics();
    sdk->FireInitialized();
    // The rate says how many euros one dollar buys, so the price is divided by it: 0.99 / 0.5 =
    // 1.98 dollars. It must be known before the purchase is sent. The text has trailing commas,
    // which strict JSON forbids, and the rate is read all the same.
    quorvel::UsdCurrency::ParseRate("{\n \"usd\": {\n  \"eur\": 0.5,\n }\n}");
    Analytics::SendIapRevenue(Product("0.99", "EUR"), Receipt(Purchase("2")));
    ASSERT_EQ(appMetrica->revenues.size(), 1u);
    const auto& r = appMetrica->revenues[0];
    // Micros are millionths of the currency unit: 0.99 * 1,000,000 = 990,000. This is the price of
    // one item; the quantity of 2 is reported separately and not multiplied in.
    EXPECT_EQ(r.PriceMicros, 990000);
    EXPECT_EQ(r.Currency, "EUR");
    EXPECT_EQ(r.ProductId, "coins_1");
    EXPECT_EQ(r.Quantity, 2);
    EXPECT_TRUE(r.HasReceipt);
    // The inner purchase text is passed on unchanged, not the outer receipt, because the signature
    // was made over exactly that text.
    EXPECT_EQ(r.ReceiptData, Purchase("2"));
    EXPECT_EQ(r.Signature, "SIGNATURE-abc123");
    ASSERT_EQ(tenjin->transactions.size(), 1u);
    EXPECT_EQ(tenjin->transactions[0].currency, "USD");
    // Also a price per item: with the quantity multiplied in it would be 3.96.
    EXPECT_FLOAT_EQ(static_cast<float>(tenjin->transactions[0].unitPrice), 1.98f);
    EXPECT_EQ(tenjin->transactions[0].quantity, 2);
    EXPECT_EQ(tenjin->transactions[0].transactionId, "");
}

TEST_F(AnalyticsFanOut, BeforeTheRatesArriveTheDollarPriceIsZero) {
    StartAnalytics();
    sdk->FireInitialized();
    Analytics::SendIapRevenue(Product("5", "EUR"), Receipt(Purchase()));
    ASSERT_EQ(tenjin->transactions.size(), 1u);
    // A missing rate does not hold the purchase back: Tenjin gets the transaction with a price of
    // 0, and AppMetrica, which takes the original currency, still gets 5 * 1,000,000 micros.
    EXPECT_EQ(tenjin->transactions[0].unitPrice, 0.0);
    ASSERT_EQ(appMetrica->revenues.size(), 1u);
    EXPECT_EQ(appMetrica->revenues[0].PriceMicros, 5000000);
}

struct QuantityRow {
    const char* name;
    // Holds raw JSON, so "2" as text and 3 as a number can both be tried.
    std::string entry;  // JSON of the "quantity" entry; empty: none
    int quantity;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const QuantityRow& c, std::ostream* os) { *os << c.name; }

class ReceiptQuantity : public AnalyticsFanOut, public ::testing::WithParamInterface<QuantityRow> {};

TEST_P(ReceiptQuantity, QuantityReadsAsAnIntegerOrOne) {
    StartAnalytics();
    // Purchase leaves the entry out when the text is empty, which covers receipts without a
    // quantity.
    Analytics::SendIapRevenue(Product(), Receipt(Purchase(GetParam().entry)));
    ASSERT_EQ(appMetrica->revenues.size(), 1u);
    EXPECT_EQ(appMetrica->revenues[0].Quantity, GetParam().quantity);
}

// An unusable quantity falls back to 1 and the purchase is still reported. 2.5 gives 1, so it is
// not cut to 2; 99999999999 does not fit a 32-bit integer; 0 is refused because a purchase holds
// at least one item.
INSTANTIATE_TEST_SUITE_P(Table, ReceiptQuantity,
                         ::testing::Values(QuantityRow{"TextTwo", R"("2")", 2}, QuantityRow{"TextX", R"("x")", 1},
                                           QuantityRow{"None", "", 1}, QuantityRow{"NumberThree", "3", 3},
                                           QuantityRow{"Fraction", "2.5", 1}, QuantityRow{"Huge", R"("99999999999")", 1},
                                           QuantityRow{"Zero", "0", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadReceiptRow {
    const char* name;
    std::string receipt;
    const char* warning;  // empty: sends nothing silently
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const BadReceiptRow& c, std::ostream* os) { *os << c.name; }

class BadReceipts : public AnalyticsFanOut, public ::testing::WithParamInterface<BadReceiptRow> {};

TEST_P(BadReceipts, SendNothingNeverThrowAndNeverLogTheReceipt) {
    StartAnalytics();
    // Tenjin has to be connected, or its empty transaction list would prove nothing about the
    // receipt.
    sdk->FireInitialized();
    // The purchase is already paid at this point, so a malformed receipt may cost the report but
    // must not break the caller.
    EXPECT_NO_THROW(Analytics::SendIapRevenue(Product(), GetParam().receipt));
    EXPECT_TRUE(appMetrica->revenues.empty());
    EXPECT_TRUE(tenjin->transactions.empty());
    // Tests the first character: an empty text means that the row expects no warning.
    if (*GetParam().warning) {
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, GetParam().warning));
    }
    // Goes through the entire log, not just the expected warning, since parse errors tend to quote
    // their input. The rows plant the signature and the order number in their broken parts so that
    // such a quote would be found.
    for (const auto& e : log().Entries()) {
        EXPECT_EQ(e.text.find("SIGNATURE-abc123"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("GPA.1234"), std::string::npos) << e.text;
    }
}

// Each row breaks another layer: the outer receipt, its payload, the purchase text inside the
// payload, or the order id within that. An empty order id is treated like a missing one. The store
// "fake" stands apart: it is a well-formed receipt that is dropped without a warning.
INSTANTIATE_TEST_SUITE_P(
    Table, BadReceipts,
    ::testing::Values(
        BadReceiptRow{"TestStore", heli::test::AnalyticsTest::Receipt(heli::test::AnalyticsTest::Purchase(), "fake"), ""},
        BadReceiptRow{"MissingOrderId", heli::test::AnalyticsTest::Receipt(R"({"productId":"coins_1","quantity":2})"),
                      "[Analytics] Invalid IAP receipt: missing orderId."},
        BadReceiptRow{"EmptyOrderId", heli::test::AnalyticsTest::Receipt(R"({"orderId":""})"), "missing orderId"},
        BadReceiptRow{"NotJson", "SIGNATURE-abc123 GPA.1234 not json", "Invalid IAP receipt"},
        BadReceiptRow{"NotAnObject", R"(["GPA.1234"])", "Invalid IAP receipt"},
        BadReceiptRow{"NoPayload", R"({"Store":"GooglePlay","TransactionID":"GPA.1234"})", "Invalid IAP receipt"},
        BadReceiptRow{"PayloadNotJson", R"({"Store":"GooglePlay","Payload":"SIGNATURE-abc123 {"})", "Invalid IAP receipt"},
        BadReceiptRow{"NoJsonEntry", R"({"Store":"GooglePlay","Payload":"{\"signature\":\"SIGNATURE-abc123\"}"})",
                      "Invalid IAP receipt"},
        BadReceiptRow{"JsonNotAnObject",
                      heli::test::AnalyticsTest::Receipt("GPA.1234 SIGNATURE-abc123"), "Invalid IAP receipt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsFanOut, OffAndroidAReceiptNeedsNoPayload) {
    // Set before the start, so the purchase is handled by the rules of the other platform.
    device.platform = engine::Platform::IOS;
    StartAnalytics();
    // The payload is not JSON and would be rejected on Android. Here it is not taken apart, so the
    // quantity defaults to 1, the signature is empty and the transaction id comes from the outer
    // receipt.
    Analytics::SendIapRevenue(Product(), R"({"Store":"AppleAppStore","TransactionID":"1000001","Payload":"MIIT..."})");
    ASSERT_EQ(appMetrica->revenues.size(), 1u);
    EXPECT_EQ(appMetrica->revenues[0].Quantity, 1);
    EXPECT_EQ(appMetrica->revenues[0].TransactionId, "1000001");
    EXPECT_EQ(appMetrica->revenues[0].Signature, "");
}

TEST_F(AnalyticsFanOut, TheProductsOwnReceiptAndTheReceiversMask) {
    quorvel::AnalyticsSettings s;
    // A mask for purchases alone; both providers remain enabled for other events.
    s.IapRevenueReceivers = AnalyticsProviderType::AppMetrica;
    StartAnalytics(s);
    sdk->FireInitialized();
    auto product = Product();
    // The overload without a receipt argument takes the one stored in the product.
    product.Receipt = Receipt(Purchase());
    Analytics::SendIapRevenue(product);
    EXPECT_EQ(appMetrica->revenues.size(), 1u);
    // Tenjin was connected above, so the empty list comes from the receivers mask.
    EXPECT_TRUE(tenjin->transactions.empty());
}

TEST_F(AnalyticsFanOut, AWebPaymentGoesToAppMetricaAloneWithTheSuffixAndNoReceipt) {
    StartAnalytics();
    sdk->FireInitialized();
    const auto product = Product("199", "RUB");
    // Takes a pointer because the product may be unknown, in which case nothing is sent. The
    // suffix is appended to the product id, which keeps these payments apart from store purchases
    // of the same item.
    Analytics::SendIapRevenueNonValidated(&product, "_yookassa");
    ASSERT_EQ(appMetrica->revenues.size(), 1u);
    const auto& r = appMetrica->revenues[0];
    EXPECT_EQ(r.ProductId, "coins_1_yookassa");
    // 199 * 1,000,000; the amount stays in the product's own currency.
    EXPECT_EQ(r.PriceMicros, 199000000);
    EXPECT_EQ(r.Currency, "RUB");
    EXPECT_EQ(r.Quantity, 1);
    EXPECT_FALSE(r.HasReceipt);
    EXPECT_TRUE(tenjin->transactions.empty());
    Analytics::SendIapRevenueNonValidated(nullptr, "_yookassa");  // no product: nothing
    EXPECT_EQ(appMetrica->revenues.size(), 1u);
}

TEST_F(AnalyticsFanOut, AnUnactivatedSdkDropsEverything) {
    // The fake accepts the Activate call but does not become active.
    appMetrica->activateOnCall = false;
    StartAnalytics();
    Analytics::SendEvent(AnalyticsProviderTypes::All, "x");
    Analytics::SendIapRevenue(Product(), Receipt(Purchase()));
    // Activation was tried once, and neither the session event of the start, nor the custom event,
    // nor the purchase reached the SDK.
    EXPECT_EQ(appMetrica->calls, std::vector<std::string>{"Activate"});
}

TEST_F(AnalyticsFanOut, WithoutABoundSdkTheKitStaysQuiet) {
    // Both bindings are removed before the start, so the providers find no SDK from the beginning.
    services::AppAnalyticsSdk::Use(nullptr);
    services::AttributionSdk::Use(nullptr);
    StartAnalytics();
    EXPECT_NO_THROW(Analytics::SendEvent(AnalyticsProviderTypes::All, "x"));
    // The provider counts as initialized even without an SDK; the logged error is what tells a
    // developer that nothing is being reported.
    EXPECT_TRUE(Analytics::Provider(AnalyticsProviderType::AppMetrica)->IsInitialized());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no app-analytics SDK"));
}

}  // namespace
