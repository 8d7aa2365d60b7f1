/*
 * Tests the Tenjin provider: when it connects, what it holds back until then and what it passes on
 * to AppMetrica. StartAnalytics sets the provider up, and sdk->FireInitialized, the mediation
 * SDK's ready report, makes it connect. Events sent earlier wait in a queue, while revenue sent
 * earlier is lost. The attribution answer comes later still, through tenjin->AnswerAttribution,
 * and a saved flag limits the new_install event to the first run.
 */
#include "kit/TenjinAnalytics.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "kit/Save.h"
#include "kit/UsdCurrency.h"
#include "tests/kit/AnalyticsTest.h"

namespace {

using quorvel::Analytics;
using quorvel::AnalyticsProviderType;
using quorvel::AnalyticsProviderTypes;
using quorvel::TenjinAnalytics;
using services::AdFormat;

class Tenjin : public heli::test::AnalyticsTest {
protected:
    static quorvel::AnalyticsSettings Settings() {
        quorvel::AnalyticsSettings s;
        s.Tenjin.ApiKeyAndroid = "TENJIN-API-KEY";
        return s;
    }
    // Asks Analytics again on each call, so after a reset and restart it gives the current
    // provider rather than an old one.
    std::shared_ptr<TenjinAnalytics> Provider() {
        return std::dynamic_pointer_cast<TenjinAnalytics>(Analytics::Provider(AnalyticsProviderType::Tenjin));
    }
    std::vector<std::string> NewInstallEvents() {
        std::vector<std::string> out;
        // new_install is sent to AppMetrica, not to Tenjin, so it is looked for among that fake's
        // events.
        for (const auto& e : appMetrica->events)
            if (e.name == "new_install") out.push_back(e.parameters);
        return out;
    }
};

TEST_F(Tenjin, ConnectsWhenTheMediationSdkIsReadyAndOnlyOnce) {
    StartAnalytics(Settings());
    EXPECT_FALSE(Provider()->IsInitialized());
    EXPECT_TRUE(tenjin->calls.empty());
    sdk->FireInitialized();
    EXPECT_TRUE(Provider()->IsInitialized());
    EXPECT_EQ(tenjin->apiKeys, std::vector<std::string>{"TENJIN-API-KEY"});
    // The order matters: the store type has to be set before Connect. Impressions and attribution
    // follow the connection.
    EXPECT_EQ(tenjin->calls, (std::vector<std::string>{"GetInstance", "SetAppStoreType GooglePlay", "Connect",
                                                        "SubscribeAppLovinImpressions", "GetAttributionInfo"}));
    sdk->FireInitialized();
    // Neither a second ready report nor the app regaining focus may connect again or ask for
    // attribution twice.
    Provider()->OnAppFocus(true);
    EXPECT_EQ(tenjin->Count("Connect"), 1);
    EXPECT_EQ(tenjin->Count("GetAttributionInfo"), 1);
}

TEST_F(Tenjin, DebugLogsAndConsentWhenTheSettingsAskForThem) {
    auto s = Settings();
    s.LoggedProviders = AnalyticsProviderType::Tenjin;
    s.Tenjin.OptInOutUsingCMP = true;
    s.Tenjin.StoreType = quorvel::AnalyticsSettings::TenjinSettings::AppStoreType::Amazon;
    s.Tenjin.ImpressionsMethodType = quorvel::AnalyticsSettings::TenjinSettings::ImpressionsMethod::None;
    s.Tenjin.ImportAttributionToAppMetrica = false;
    StartAnalytics(s);
    sdk->FireInitialized();
    // Debug logs and consent go between GetInstance and Connect. With the impressions method None
    // and the attribution import off, nothing follows Connect.
    EXPECT_EQ(tenjin->calls,
              (std::vector<std::string>{"GetInstance", "DebugLogs", "OptInOutUsingCMP", "SetAppStoreType Amazon", "Connect"}));
}

TEST_F(Tenjin, EventsBeforeTheConnectionWaitInOrderWhileRevenueIsDropped) {
    StartAnalytics(Settings());
    Analytics::SendEvent(AnalyticsProviderType::Tenjin, "first");
    Analytics::SendEvent(AnalyticsProviderType::Tenjin, "second", std::string("2"));
    Analytics::SendAdRevenue(AnalyticsProviderTypes::All, "ad_impression", quorvel::AdRevenueData(0.01, "USD"));
    Analytics::SendIapRevenue(Product(), Receipt(Purchase()));
    // Four sends were made, but only the two plain events are queued.
    EXPECT_EQ(Provider()->PostponedCount(), 2u);
    EXPECT_EQ(appMetrica->adRevenues.size(), 1u);  // AppMetrica does not wait
    sdk->FireInitialized();
    std::vector<std::string> sends;
    // Revenue reaches Tenjin as "SendEvent ad_impression ..." or as a transaction, so this filter
    // would catch either if it had been queued after all.
    for (const auto& c : tenjin->calls)
        if (c.rfind("SendEvent", 0) == 0 || c.rfind("Transaction", 0) == 0) sends.push_back(c);
    EXPECT_EQ(sends, (std::vector<std::string>{"SendEvent first", "SendEvent second 2"}));
    EXPECT_EQ(Provider()->PostponedCount(), 0u);
}

TEST_F(Tenjin, AfterTheConnectionImpressionsAndPurchasesGoStraightThrough) {
    StartAnalytics(Settings());
    sdk->FireInitialized();
    quorvel::UsdCurrency::ParseRate("\"eur\": 0.8333333\n");  // 1.2 dollars per euro
    Analytics::SendAdRevenue(AnalyticsProviderTypes::All, "ad_impression", quorvel::AdRevenueData(0.0025, "USD"));
    Analytics::SendIapRevenue(Product("5", "EUR"), Receipt(Purchase()));
    EXPECT_EQ(tenjin->Count("SendEvent ad_impression 0.0025"), 1);
    ASSERT_EQ(tenjin->transactions.size(), 1u);
    // The rate is euros per dollar, so 5 EUR become 5 / 0.8333333, about 6.0000002 dollars. The
    // tolerance covers the rounded rate.
    EXPECT_NEAR(tenjin->transactions[0].unitPrice, 6.0, 1e-4);
    EXPECT_EQ(tenjin->transactions[0].receipt, Purchase());
    EXPECT_EQ(tenjin->transactions[0].signature, "SIGNATURE-abc123");
}

TEST_F(Tenjin, EventsWithValuesAreRefusedWithAnError) {
    auto s = Settings();
    s.LoggedProviders = AnalyticsProviderType::Tenjin;
    StartAnalytics(s);
    sdk->FireInitialized();
    quorvel::AnalyticsParameters parameters{{"a", std::string("b")}};
    Analytics::SendEvent(AnalyticsProviderType::Tenjin, "Missions", parameters);
    EXPECT_EQ(tenjin->Count("SendEvent Missions"), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[Analytics] [Tenjin] Tenjin can't send event with values!"));
}

struct AttributionRow {
    const char* name;
    services::IAttributionSdk::AttributionInfo info;
    std::string newInstall;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const AttributionRow& c, std::ostream* os) { *os << c.name; }

class Attribution : public Tenjin, public ::testing::WithParamInterface<AttributionRow> {};

TEST_P(Attribution, TheFirstRunSendsNewInstallOnceAndLaterRunsNever) {
    StartAnalytics(Settings());
    sdk->FireInitialized();
    // The flag is saved when attribution is asked for, not when it arrives.
    EXPECT_EQ(quorvel::Save::GetInt(TenjinAnalytics::INSTALLED, 0), 1);  // before the answer
    tenjin->AnswerAttribution(GetParam().info);
    ASSERT_EQ(appMetrica->attributions.size(), 1u);
    EXPECT_EQ(appMetrica->attributions[0], GetParam().info);
    EXPECT_EQ(NewInstallEvents(), std::vector<std::string>{GetParam().newInstall});

    // The next run of the same install.
    appMetrica->events.clear();
    appMetrica->attributions.clear();
    // Resetting analytics and ads but not the save imitates a restart: the installed flag
    // survives. The second run still passes the attribution on to AppMetrica but sends no
    // new_install.
    Analytics::Reset();
    quorvel::Ads::Reset();
    StartAnalytics(Settings());
    sdk->FireInitialized();
    tenjin->AnswerAttribution(GetParam().info);
    EXPECT_EQ(appMetrica->attributions.size(), 1u);
    EXPECT_TRUE(NewInstallEvents().empty());
}

// When ad_network is present it is the only entry copied into the event, and campaign_name is left
// out. Without it the install counts as organic.
INSTANTIATE_TEST_SUITE_P(Table, Attribution,
                         ::testing::Values(AttributionRow{"AdNetwork", {{"ad_network", "unity"}, {"campaign_name", "c"}},
                                                          R"({"ad_network":"unity"})"},
                                           AttributionRow{"Organic", {{"campaign_name", "c"}}, R"({"organic":""})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tenjin, AnAnswerThatNeverComesSendsNoInstallAndIsNotTriedAgain) {
    StartAnalytics(Settings());
    sdk->FireInitialized();
    // Drops the pending request, as if the app had closed before the answer. The flag is already
    // saved, so the second run sends no new_install even though its own answer arrives.
    tenjin->attributionRequests.clear();  // never answered
    EXPECT_TRUE(quorvel::Save::HasKey(TenjinAnalytics::INSTALLED));
    Analytics::Reset();
    quorvel::Ads::Reset();
    StartAnalytics(Settings());
    sdk->FireInitialized();
    tenjin->AnswerAttribution({{"ad_network", "unity"}});
    EXPECT_TRUE(NewInstallEvents().empty());
}

TEST_F(Tenjin, AnAnswerAfterTheProviderWentIsIgnored) {
    StartAnalytics(Settings());
    sdk->FireInitialized();
    // The fake still holds the request after the provider has been dropped, so the late answer
    // must cope with a provider that is gone.
    Analytics::Reset();
    EXPECT_NO_THROW(tenjin->AnswerAttribution({{"ad_network", "unity"}}));
    EXPECT_TRUE(NewInstallEvents().empty());
}

TEST_F(Tenjin, OutsideTheEnabledSetNothingConnectsAndNothingQueues) {
    auto s = Settings();
    s.EnabledProviders = AnalyticsProviderType::AppMetrica;
    StartAnalytics(s);
    // Calls the provider directly instead of going through Analytics, so the provider itself has
    // to refuse. A queued event would wait for a connection that never comes.
    Provider()->SendEvent("x");
    sdk->FireInitialized();
    EXPECT_TRUE(tenjin->calls.empty());
    EXPECT_EQ(Provider()->PostponedCount(), 0u);
}

TEST_F(Tenjin, JsonImpressionsCarryTheAdInfoInTheirKeyOrder) {
    auto s = Settings();
    s.Tenjin.ImpressionsMethodType = quorvel::AnalyticsSettings::TenjinSettings::ImpressionsMethod::Json;
    StartAnalytics(s);
    sdk->countryCode = "DE";
    sdk->FireInitialized();
    EXPECT_EQ(tenjin->Count("SubscribeAppLovinImpressions"), 0);
    sdk->FireRevenue(AdFormat::Rewarded, 0.004, "Reward_1.0.0.0");
    ASSERT_EQ(tenjin->impressionsJson.size(), 1u);
    // Compares the exact text because the order of the keys is part of what is checked; a
    // comparison of parsed JSON objects could miss a change in it.
    EXPECT_EQ(tenjin->impressionsJson[0],
              R"({"creative_id":"fake-creative","placement":"Reward_1.0.0.0","format":"Rewarded","country":"DE",)"
              R"("ad_revenue_currency":"USD","network_placement":"fake-placement","revenue_precision":"exact",)"
              R"("ad_unit_id":"","revenue":0.004,"network_name":"FakeNetwork"})");
}

TEST_F(Tenjin, AReadyMediationSdkBeforeTheSetUpStillConnects) {
    sdk->readyOnInitialize = true;
    // The SDK is ready before the provider exists, so waiting only for the next ready report would
    // leave it unconnected. It has to check the current state, and still connect just once.
    StartAds();
    StartAnalytics(Settings());
    EXPECT_TRUE(Provider()->IsInitialized());
    EXPECT_EQ(tenjin->Count("Connect"), 1);
}

}  // namespace
