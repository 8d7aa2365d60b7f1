// The simulated app-analytics, attribution and game-analytics SDKs: what they write to
// events.jsonl, when the attribution answer and the remote configuration come.
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <string>
#include <vector>

#include "services/SimulatedServices.h"
#include "services/ads/SimulatedAdMediationSdk.h"
#include "services/analytics/SimulatedAppAnalyticsSdk.h"
#include "services/attribution/SimulatedAttributionSdk.h"
#include "services/gameanalytics/SimulatedGameAnalyticsSdk.h"
#include "tests/support/EngineTest.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempDir.h"

namespace {

using services::SimulatedAttributionConfig;
using services::SimulatedGameAnalyticsConfig;
using services::SimulatedGameAnalyticsSdk;

// Shared ground for the SDK tests in this suite. The SDK under test writes to the log held here,
// and the test then reads the same events.jsonl back, either parsed line by line or as raw text. A
// test that creates several SDKs passes them the same log, so line order across SDKs is the order
// of the calls.
class SimulatedSdks : public heli::test::EngineTest {
protected:
    std::vector<nlohmann::ordered_json> Lines() { return heli::test::ReadJsonLines(dir / "events.jsonl"); }
    // Gives the file unparsed, so a search for MARKER finds a leaked secret wherever it lands: in
    // a field nobody expected, in a nested value or inside quoted text. Checking parsed fields
    // would cover just the names the test knows.
    std::string Text() {
        std::ifstream in(dir / "events.jsonl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The latency of 2.0 is chosen to fit the steps of the tests: 1.5 seconds is still too early,
    // 1.5 + 1.0 = 2.5 is past it. The configured value "0" differs from the default "1" that
    // callers pass, so the returned string tells which of the two was used.
    static SimulatedGameAnalyticsConfig GameAnalyticsConfig(bool offline) {
        SimulatedGameAnalyticsConfig c;
        c.remoteConfigLatency = 2.0;
        c.remoteConfigs = {{"Yookassa", "0"}};
        c.offline = offline;
        return c;
    }
    // Both keys carry the MARKER text so that a leak can be searched for. The build is left plain
    // because it is expected in the log as it stands.
    static services::GameAnalyticsConfig GameAnalyticsKeys() { return {"MARKER-GAME-KEY", "MARKER-SECRET-KEY", "1.2.3"}; }

    // Must stay above the log: members are initialised in the order of declaration, and the log's
    // path is built from this directory. Destruction runs the other way, so the fixture lets go of
    // the log before the directory goes.
    heli::test::TempDir dir{"simulated-sdks"};
    std::shared_ptr<services::EventsLog> events = std::make_shared<services::EventsLog>(dir / "events.jsonl");
};

// Passes a marked value in each secret field, then checks that the log tells of their presence
// with flags while the ordinary values are written out.
TEST_F(SimulatedSdks, AppAnalyticsWritesEventsAsJsonAndRevenueWithoutSecrets) {
    services::SimulatedAppAnalyticsSdk sdk(events);
    services::AppAnalyticsConfig config;
    config.ApiKey = "MARKER-APPMETRICA-KEY";
    sdk.Activate(config);
    EXPECT_TRUE(sdk.IsActivated());
    sdk.ReportEvent("new_session");
    sdk.ReportEvent("Missions", R"({"mission":"M-1","won":true})");
    // Malformed parameters must not lose the event. It still gets its line, with the raw text
    // under parameters_text in place of a parsed parameters object.
    sdk.ReportEvent("broken", "{not json");
    services::AnalyticsRevenue revenue;
    revenue.PriceMicros = 990000;
    revenue.Currency = "EUR";
    revenue.ProductId = "coins";
    revenue.Quantity = 2;
    revenue.Payload = "MARKER-PAYLOAD";
    revenue.HasReceipt = true;
    revenue.ReceiptData = "MARKER-DATA";
    revenue.Signature = "MARKER-SIGNATURE";
    sdk.ReportRevenue(revenue);
    sdk.SendEventsBuffer();

    const auto lines = Lines();
    // One line for the activation, three for the events, one for the revenue and one for the
    // flush. The assertion stops the test here on a mismatch, as the indexes below would otherwise
    // reach past the end.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["sdk"], "app_analytics");
    EXPECT_EQ(lines[0]["api_key_set"], true);
    EXPECT_EQ(lines[1]["name"], "new_session");
    // An event reported without parameters has no such key at all, which keeps it apart from one
    // reported with an empty object.
    EXPECT_FALSE(lines[1].contains("parameters"));
    EXPECT_EQ(lines[2]["parameters"]["mission"], "M-1");
    EXPECT_EQ(lines[3]["parameters_text"], "{not json");
    EXPECT_EQ(lines[4]["price_micros"], 990000);
    EXPECT_EQ(lines[4]["quantity"], 2);
    EXPECT_EQ(lines[4]["signature_set"], true);
    EXPECT_EQ(lines[5]["call"], "send_events_buffer");
    // Covers four marked values at once: the API key, the payload, the receipt data and the
    // signature.
    EXPECT_EQ(Text().find("MARKER"), std::string::npos);
}

// One configured kind of answer and what the caller should see of it. The adNetwork field counts
// only when answered is true, since without an answer there is no dictionary to look into.
struct AnswerRow {
    const char* name;
    SimulatedAttributionConfig::Answer answer;
    bool answered;
    bool adNetwork;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const AnswerRow& c, std::ostream* os) { *os << c.name; }

class AttributionAnswers : public SimulatedSdks, public ::testing::WithParamInterface<AnswerRow> {};

// Steps the clock to both sides of the latency, so an answer that comes too early fails as surely
// as one that is missing.
TEST_P(AttributionAnswers, TheAnswerComesAfterTheLatencyAsConfigured) {
    SimulatedAttributionConfig config;
    config.answer = GetParam().answer;
    config.answerLatency = 2.0;
    // No mediation is passed, as this test asks for the attribution answer alone and subscribes to
    // no impressions.
    auto sdk = services::SimulatedAttributionSdk::Create(config, events, nullptr);
    std::vector<services::IAttributionSdk::AttributionInfo> answers;
    // The callback appends instead of overwriting, so an answer delivered twice would show as a
    // size of 2 and fail the count below.
    sdk->GetInstance("MARKER-TENJIN-KEY")->GetAttributionInfo([&](const auto& info) { answers.push_back(info); });
    // 1.5 seconds is short of the 2.0 latency. The next step brings the total to 2.5, which is
    // past it.
    rt().StepSeconds(1.5);
    EXPECT_TRUE(answers.empty());
    rt().StepSeconds(1.0);
    // Asserted rather than expected, because the element read below exists only if the answer
    // came.
    ASSERT_EQ(answers.size(), GetParam().answered ? 1u : 0u);
    if (GetParam().answered) {
        EXPECT_EQ(answers[0].contains("ad_network"), GetParam().adNetwork);
    }
    EXPECT_EQ(Text().find("MARKER"), std::string::npos);
}

// Organic is a real answer that merely lacks ad_network, while Never means the callback does not
// run at all. The row's name becomes part of the test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, AttributionAnswers,
                         ::testing::Values(AnswerRow{"Dictionary", SimulatedAttributionConfig::Answer::Dictionary, true, true},
                                           AnswerRow{"Organic", SimulatedAttributionConfig::Answer::Organic, true, false},
                                           AnswerRow{"Never", SimulatedAttributionConfig::Answer::Never, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Plays one paid impression before the subscription and one after it, then counts what the
// attribution SDK wrote down.
TEST_F(SimulatedSdks, TheAttributionSdkHearsTheMediationsPaidImpressionsOnceSubscribed) {
    services::SimulatedAdMediationConfig adConfig;
    // With no latency for start and load, the steps of 0.1 seconds below are enough for each. A
    // show lasts 1.0 second, which the 1.5 second step outlasts, so the first ad is over before
    // the second is loaded.
    adConfig.initLatency = 0.0;
    adConfig.loadLatency = 0.0;
    adConfig.showSeconds = 1.0;
    auto mediation = services::SimulatedAdMediationSdk::Create(adConfig, events);
    auto sdk = services::SimulatedAttributionSdk::Create({}, events, mediation);
    mediation->InitializeSdk();
    rt().StepSeconds(0.1);
    // Each show gets its own load first, with time in between for the load to finish.
    auto show = [&] {
        mediation->Load(services::AdFormat::Interstitial, "unit");
        rt().StepSeconds(0.1);
        mediation->Show(services::AdFormat::Interstitial, "unit", "Level");
        rt().StepSeconds(1.5);
    };
    // Comes before the subscription and so must leave no applovin_impression line.
    show();
    sdk->SubscribeAppLovinImpressions();
    sdk->SubscribeAppLovinImpressions();  // once is enough
    show();
    // The expected sum is 0 from the first show plus 1 from the second. Hearing the early
    // impression, or hearing the later one twice through the doubled subscription, would each make
    // it 2.
    int heard = 0;
    // Lines for plain calls have no callback field. For them value() gives the empty default, the
    // comparison is false and adds 0, where a direct lookup on a const line would not be allowed.
    for (const auto& line : Lines()) heard += line.value("callback", "") == "applovin_impression";
    EXPECT_EQ(heard, 1);
}

// The receipt and the signature are given marked values. The line may say that a receipt was
// there, but neither text may appear in the file.
TEST_F(SimulatedSdks, AttributionTransactionsHideReceiptAndSignature) {
    auto sdk = services::SimulatedAttributionSdk::Create({}, events, nullptr);
    sdk->Transaction("coins", "USD", 2, 1.5, "", "MARKER-RECEIPT", "MARKER-SIGNATURE");
    sdk->AppLovinImpressionFromJson(R"({"revenue":0.1})");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["unit_price"], 1.5);
    EXPECT_EQ(lines[0]["receipt_set"], true);
    // The JSON text passed in is parsed and nested as an object, so its numbers can be read back
    // as numbers.
    EXPECT_EQ(lines[1]["impression"]["revenue"], 0.1);
    EXPECT_EQ(Text().find("MARKER"), std::string::npos);
}

// Tries the id in a good object, as an empty string, in broken JSON and inside an array. The last
// two matter because the id cannot be picked out of text that is not a readable object, so the
// text itself must stay out of the log.
TEST_F(SimulatedSdks, AttributionImpressionsFromJsonKeepTheAdUnitIdOut) {
    auto sdk = services::SimulatedAttributionSdk::Create({}, events, nullptr);
    sdk->AppLovinImpressionFromJson(R"({"placement":"Level","ad_unit_id":"MARKER-UNIT","revenue":0.1})");
    sdk->AppLovinImpressionFromJson(R"({"ad_unit_id":""})");
    sdk->AppLovinImpressionFromJson(R"({"ad_unit_id": "MARKER-UNIT", broken)");
    sdk->AppLovinImpressionFromJson(R"(["MARKER-UNIT"])");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Compares the dumped text, not just the fields, so order counts too: ad_unit_id_set stands
    // where ad_unit_id stood, between placement and revenue.
    EXPECT_EQ(lines[0]["impression"].dump(), R"({"placement":"Level","ad_unit_id_set":true,"revenue":0.1})");
    // The flag tells whether the id had content, not whether the key was present.
    EXPECT_EQ(lines[1]["impression"]["ad_unit_id_set"], false);
    // Unlike the event parameters of the analytics SDK, unreadable text is not copied into the
    // line. Only the fact that it could not be read is noted.
    EXPECT_EQ(lines[2]["impression_readable"], false);
    EXPECT_EQ(lines[3]["impression_readable"], false);
    EXPECT_EQ(Text().find("MARKER"), std::string::npos);
}

TEST_F(SimulatedSdks, OfflineTheAttributionNeverAnswersAndTheSdksAreBoundWhileTheServicesLive) {
    // The stream is a temporary that closes at the end of this statement, so the settings are
    // fully on disk before Start reads them.
    std::ofstream(dir / "services.json") << R"({"attribution": {"answer": "Dictionary"}})";
    {
        // The two flags are offline and real network, in that order. The inner block sets the
        // lifetime of the services, so the checks after it see what their destruction leaves
        // behind.
        auto s = services::SimulatedServices::Start({dir / "services.json", dir.path(), true, false}, rt());
        EXPECT_TRUE(s->Problems().empty());
        // The file asks for Dictionary, but being offline overrides it.
        EXPECT_EQ(s->Attribution()->Config().answer, SimulatedAttributionConfig::Answer::Never);
        EXPECT_EQ(services::AttributionSdk::Current(), s->Attribution());
        EXPECT_EQ(services::AppAnalyticsSdk::Current(), s->AppAnalytics());
    }
    // The global pointers must be cleared when the services go, or later callers would reach
    // destroyed SDKs.
    EXPECT_EQ(services::AttributionSdk::Current(), nullptr);
    EXPECT_EQ(services::AppAnalyticsSdk::Current(), nullptr);
}

// Reads a good block first and then a bad one into the same list of problems, which has to be
// empty in between for the final count to hold.
TEST(SimulatedAttributionConfig, ReadsItsBlockAndNamesEveryProblem) {
    std::vector<std::string> problems;
    auto config = SimulatedAttributionConfig::FromJson(
        nlohmann::ordered_json::parse(R"({"answerLatency": 1.5, "answer": "Organic", "info": {"ad_network": "x"}})"), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(config.answerLatency, 1.5);
    EXPECT_EQ(config.answer, SimulatedAttributionConfig::Answer::Organic);
    EXPECT_EQ(config.info.at("ad_network"), "x");
    // Four entries are bad here: a negative latency, an unknown answer, a number where info needs
    // text, and an unknown key. Reading goes on after the first of them, so all four are reported
    // in one pass.
    SimulatedAttributionConfig::FromJson(
        nlohmann::ordered_json::parse(R"({"answerLatency": -1, "answer": "Maybe", "info": {"n": 1}, "extra": 1})"), problems);
    EXPECT_EQ(problems.size(), 4u);
}

// Makes three calls and expects three lines in the same order, with the two keys shown as flags
// and the build as plain text.
TEST_F(SimulatedSdks, GameAnalyticsWritesEveryCallAsALineAndTheKeysOnlyAsSet) {
    auto sdk = SimulatedGameAnalyticsSdk::Create(GameAnalyticsConfig(false), events);
    sdk->Initialize(GameAnalyticsKeys());
    sdk->NewDesignEvent("Missions:ID_M1:Cycle_0:Try_1:Win", 1.0f);
    // No time has passed since Initialize, so the configured "0" is not there yet and the caller's
    // default comes back. The query is logged as well, which makes it the third line.
    EXPECT_EQ(sdk->GetRemoteConfigsValueAsString("Yookassa", "1"), "1");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sdk"], "game_analytics");
    EXPECT_EQ(lines[0]["call"], "initialize");
    EXPECT_EQ(lines[0]["game_key_set"], true);
    EXPECT_EQ(lines[0]["secret_key_set"], true);
    EXPECT_EQ(lines[0]["build"], "1.2.3");
    EXPECT_EQ(lines[1]["call"], "new_design_event");
    EXPECT_EQ(lines[1]["event_id"], "Missions:ID_M1:Cycle_0:Try_1:Win");
    EXPECT_EQ(lines[1]["value"], 1.0);
    EXPECT_EQ(lines[2]["call"], "get_remote_configs_value_as_string");
    // The line records the value the caller received, here the default "1", and not the configured
    // one.
    EXPECT_EQ(lines[2]["value"], "1");
    EXPECT_EQ(Text().find("MARKER"), std::string::npos);
}

// Combines the two conditions for remote values, being online and having been initialised, with
// the expected outcome once the latency is over.
struct ReadinessRow {
    const char* name;
    bool offline;
    bool initialized;
    bool readyAfterLatency;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ReadinessRow& c, std::ostream* os) { *os << c.name; }

class RemoteConfigReadiness : public SimulatedSdks, public ::testing::WithParamInterface<ReadinessRow> {};

// Checks readiness, the returned values and the logged callback together, before and after the
// latency, so the three cannot drift apart.
TEST_P(RemoteConfigReadiness, TheRemoteValuesArriveALatencyAfterTheStartOnlineOnly) {
    const ReadinessRow& row = GetParam();
    auto sdk = SimulatedGameAnalyticsSdk::Create(GameAnalyticsConfig(row.offline), events);
    // The latency runs from this call and not from Create. Without it the values stay away however
    // long the clock runs.
    if (row.initialized) sdk->Initialize(GameAnalyticsKeys());
    rt().StepSeconds(1.5);
    EXPECT_FALSE(sdk->IsRemoteConfigsReady());
    EXPECT_EQ(sdk->GetRemoteConfigsValueAsString("Yookassa", "1"), "1") << "the default until the values arrive";
    rt().StepSeconds(1.0);
    EXPECT_EQ(sdk->IsRemoteConfigsReady(), row.readyAfterLatency);
    // Once ready, the configured "0" replaces the default. Otherwise the default "1" is still
    // returned, with no error.
    EXPECT_EQ(sdk->GetRemoteConfigsValueAsString("Yookassa", "1"), row.readyAfterLatency ? "0" : "1");
    EXPECT_EQ(sdk->GetRemoteConfigsValueAsString("AppleReview", "7"), "7") << "a key the service lacks";
    // The update is announced once at most, and not at all where the values do not arrive.
    int updates = 0;
    for (const auto& line : Lines()) updates += line.value("callback", "") == "remote_configs_updated";
    EXPECT_EQ(updates, row.readyAfterLatency ? 1 : 0);
}

// Online is the one row that meets both conditions. Each of the other two cases is unready for its
// own reason: no network, or no start.
INSTANTIATE_TEST_SUITE_P(Table, RemoteConfigReadiness,
                         ::testing::Values(ReadinessRow{"Online", false, true, true},
                                           ReadinessRow{"Offline", true, true, false},
                                           ReadinessRow{"NeverStarted", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through the whole set of services instead of a single SDK, to show that the offline option
// reaches the game analytics and that the global pointer follows the lifetime of the services.
TEST_F(SimulatedSdks, GameAnalyticsIsBoundWhileTheServicesLiveAndOfflineKeepsItUnready) {
    std::ofstream(dir / "services.json") << R"({"gameAnalytics": {"remoteConfigLatency": 0.5, "remoteConfigs": {"AppleReview": "1"}}})";
    {
        auto s = services::SimulatedServices::Start({dir / "services.json", dir.path(), true, false}, rt());
        EXPECT_TRUE(s->Problems().empty());
        ASSERT_EQ(services::GameAnalyticsSdk::Current(), s->GameAnalytics());
        s->GameAnalytics()->Initialize(GameAnalyticsKeys());
        // Twice the configured latency of 0.5, so being unready afterwards is due to the offline
        // option and not to waiting too briefly.
        rt().StepSeconds(1.0);
        EXPECT_FALSE(s->GameAnalytics()->IsRemoteConfigsReady());
    }
    EXPECT_EQ(services::GameAnalyticsSdk::Current(), nullptr);
}

TEST(SimulatedGameAnalyticsConfig, ReadsItsBlockAndNamesEveryProblem) {
    std::vector<std::string> problems;
    auto config = SimulatedGameAnalyticsConfig::FromJson(
        nlohmann::ordered_json::parse(R"({"remoteConfigLatency": 0.25, "remoteConfigs": {"Yookassa": "0"}})"), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(config.remoteConfigLatency, 0.25);
    EXPECT_EQ(config.remoteConfigs.at("Yookassa"), "0");
    // Three problems are expected: the negative latency, the number 0 where a remote value must be
    // text, and the unknown key.
    SimulatedGameAnalyticsConfig::FromJson(
        nlohmann::ordered_json::parse(R"({"remoteConfigLatency": -1, "remoteConfigs": {"Yookassa": 0}, "extra": 1})"), problems);
    EXPECT_EQ(problems.size(), 3u);
}

}  // namespace
