// The whole kit as `heli` runs it, over the simulated SDKs and a loopback internet: start-up,
// an interstitial at the end of the first session's cooldown, a rewarded ad, purchases and a
// web payment, with every secret kept out of events.jsonl and the log whichever way Tenjin
// hears impressions; and offline, the house ad in place of the interstitial.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/data/AssetDatabase.h"
#include "kit/Ads.h"
#include "kit/Analytics.h"
#include "kit/AppMetricaAnalytics.h"
#include "kit/Startup.h"
#include "kit/TenjinAnalytics.h"
#include "kit/UsdCurrency.h"
#include "services/SimulatedServices.h"
#include "tests/kit/AnalyticsTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempAssetRoot.h"

namespace {

using heli::test::LoopbackHttpServer;
using heli::test::ScriptedResponse;
using quorvel::Ads;
using quorvel::Analytics;

const char* Rates = "{\n\t\"date\": \"2026-12-26\",\n\t\"usd\": {\n\t\t\"eur\": 0.9,\n\t\t\"rub\": 100\n\t}\n}\n";

// The raw string is closed before an argument and reopened after it. Arguments go in unescaped, so
// a quote or backslash in one would break the JSON.
std::string SettingsFile(const std::string& probe, const std::string& mirror1, const std::string& mirror2,
                         const std::string& impressions = "Subscribe") {
    // The MARKER- values stand where keys and unit ids go, and the online test searches its output
    // for them. A new secret field needs a marker here and an entry in that list.
    return R"({"type": "QuorvelMasterSettings", "fields": {
      "version": "1.4.2",
      "AdsSettings": {
        "Log": true, "FirstInterFirstSessionCooldown": 90, "InterCooldown": 60, "DropInterTimerAfterRewarded": true,
        "InterCooldownAfterReward": 45, "FakeAdIfNotInterstitial": true, "ShowBannerOnStart": false,
        "PingNetworkCooldown": 5, "PingNetworkUrl": ")" + probe + R"(",
        "AppLovin": {
          "SdkKey": "MARKER-SDK-KEY",
          "AutoLoad": ["Interstitial", "Rewarded"],
          "InterstitialId": {"Android": "MARKER-INTER-UNIT"},
          "RewardedId": {"Android": "MARKER-REWARD-UNIT"}
        }
      },
      "AnalyticsSettings": {
        "AppMetrica": {"ApiKey": "MARKER-APPMETRICA-KEY"},
        "Tenjin": {"ApiKeyAndroid": "MARKER-TENJIN-KEY", "ImpressionsMethodType": ")" + impressions + R"("},
        "UsdRateUris": [")" + mirror1 + R"(", ")" + mirror2 + R"("]
      }
    }})";
}

// The tests' time limits rest on these figures: a show lasts 5 s, so waiting up to 8 s for its
// callback is enough. The revenue and the "unity" network are compared later as well.
const char* ServicesFile = R"({
  "adMediation": {"initLatency": 1.0, "loadLatency": 2.0, "fillRate": 1.0, "showSeconds": 5.0, "revenuePerImpression": 0.0025,
                  "pauseOnShow": true},
  "attribution": {"answerLatency": 3.0, "answer": "Dictionary", "info": {"ad_network": "unity"}}
})";

class WholeKit : public heli::test::AnalyticsTest {
protected:
    WholeKit() : assets("whole-kit") {
        // The house ad's data is copied from the default root, because the kit reads its resources
        // from the temporary one here.
        assets.Write("resources/LocalAd.json", Read(std::filesystem::path(engine::AssetDatabase::DefaultRoot()) / "resources/LocalAd.json"));
        assets.Write("settings/services.json", ServicesFile);
        engine::Log::SetFile(data / "heli.log");
    }
    // This body runs before members and base classes are destroyed, so the log changes its target
    // while the fixture's directories still exist. Volume and pause are static and are put back
    // for later tests.
    ~WholeKit() override {
        engine::Log::SetFile({});
        engine::AudioListener::SetVolume(1.0f);
        engine::AudioListener::SetPause(false);
    }

    // The order matters: the simulated SDKs must be running before OnLoad, which starts the ads
    // and analytics that call them. The caller has to keep the returned pointer for the whole
    // test, since it owns the services. Failures are EXPECTs because ASSERT cannot be used in a
    // function that returns a value.
    std::unique_ptr<services::SimulatedServices> StartKit(bool offline) {
        if (!offline) UseLoopbackServers();  // the outside addresses are loopback servers
        auto simulated = services::SimulatedServices::Start({assets / "settings/services.json", data.path(), offline, !offline}, rt());
        EXPECT_TRUE(simulated->Problems().empty());
        EXPECT_TRUE(quorvel::Startup::OnLoad());
        return simulated;
    }
    // Frames of 1/60 s, with a little wall time for the loopback server, until `until` holds.
    template <class F>
    bool StepUntil(F until, double maxSeconds) {
        const double end = engine::Time::realtimeSinceStartupAsDouble() + maxSeconds;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!until() && engine::Time::realtimeSinceStartupAsDouble() < end && std::chrono::steady_clock::now() < giveUp) {
            // The pause is short because long waits take many frames: 95 simulated seconds at 1/60
            // s are 5700 frames, or about 1.7 s of sleep, well inside the 20 s limit.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            Step();
        }
        // The condition is asked again, so one that came true in the last permitted frame still
        // counts.
        return until();
    }
    // The file is read afresh on every call, so a condition polled between frames sees the newest
    // lines. A line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::ordered_json> Events() {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(data / "events.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    // Lines of one SDK with one call or callback, in order.
    std::vector<nlohmann::ordered_json> Calls(const std::string& sdkName, const std::string& call) {
        std::vector<nlohmann::ordered_json> out;
        // A line carries "call" or "callback", and value() returns "" for the one it lacks. The
        // "sdk" key is read with [] on a const object, so it must be present in every line.
        for (const auto& l : Events())
            if (l["sdk"] == sdkName && (l.value("call", "") == call || l.value("callback", "") == call)) out.push_back(l);
        return out;
    }
    std::vector<std::string> AppEventNames() {
        std::vector<std::string> names;
        for (const auto& l : Calls("app_analytics", "report_event")) names.push_back(l["name"]);
        return names;
    }
    // A file that cannot be opened gives an empty string, not an error.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    heli::test::TempAssetRoot assets;
};

struct ImpressionsRow {
    const char* name;  // Tenjin's ImpressionsMethodType
    // Also used as a yes or no: nonzero means that a subscription line is expected between connect
    // and the attribution answer.
    size_t heardBySubscription;
    size_t handedAsJson;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ImpressionsRow& c, std::ostream* os) { *os << c.name; }

class OnlineKit : public WholeKit, public ::testing::WithParamInterface<ImpressionsRow> {};

TEST_P(OnlineKit, AnOnlineRunReportsAdsPurchasesAndAttributionAndKeepsEverySecretOut) {
    const ImpressionsRow& row = GetParam();
    LoopbackHttpServer server;
    server.On("HEAD", "/generate_204", ScriptedResponse(204));
    server.On("GET", "/one/v1/currencies/usd.json", ScriptedResponse(500));
    server.On("GET", "/two/v1/currencies/usd.json", ScriptedResponse(200, Rates, "application/json"));
    // The settings must be on disk before StartKit, because OnLoad reads them.
    assets.Write("resources/QuorvelMasterSettings.json",
                 SettingsFile(server.Url("/generate_204"), server.Url("/one/v1/currencies/usd.json"),
                              server.Url("/two/v1/currencies/usd.json"), row.name));
    auto simulated = StartKit(false);

    // Start-up: AppMetrica activated and "new_session" sent before the ad network is ready;
    // the rates come from the second mirror; Tenjin connects once the ad network is.
    ASSERT_TRUE(StepUntil([] { return !quorvel::UsdCurrency::UsdConversionRate.empty(); }, 10.0));
    EXPECT_NEAR(quorvel::UsdCurrency::GetFrom(0.9f, "EUR"), 1.0f, 1e-5);
    // The attribution answer is the last of the start-up lines compared below, so once it is there
    // the others can be looked up. With 1 s for the ad network and 3 s for the answer it is due
    // after about 4 s.
    ASSERT_TRUE(StepUntil([&] { return !Calls("attribution", "attribution_info").empty(); }, 10.0));
    {
        const auto lines = Events();
        // Gives the position of the first matching line, or -1 if there is none.
        auto index = [&](const std::string& sdkName, const std::string& key, const std::string& value) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i]["sdk"] == sdkName && lines[i].value(key, "") == value) return static_cast<int>(i);
            return -1;
        };
        const int activate = index("app_analytics", "call", "activate");
        const int session = index("app_analytics", "name", "new_session");
        const int adReady = index("ad_mediation", "callback", "sdk_initialized");
        const int connect = index("attribution", "call", "connect");
        const int subscribe = index("attribution", "call", "subscribe_applovin_impressions");
        const int answer = index("attribution", "callback", "attribution_info");
        // This anchors the chain: the indices compared after it must each exceed an earlier one,
        // so a missing line, at -1, fails too.
        ASSERT_GE(activate, 0);
        EXPECT_LT(activate, session);
        EXPECT_LT(session, adReady);
        EXPECT_LT(adReady, connect);
        EXPECT_LT(connect, answer);
        if (row.heardBySubscription) {
            EXPECT_LT(connect, subscribe);
            EXPECT_LT(subscribe, answer);
        } else {
            EXPECT_EQ(subscribe, -1);
        }
    }
    // The fallback values are the opposite of what is expected, so a key that was not saved fails
    // the check.
    EXPECT_EQ(quorvel::Save::GetInt("FIRST_OPEN", 0), 1);
    EXPECT_EQ(quorvel::Save::GetInt(quorvel::AppMetricaAnalytics::APPMETRICA_FIRST_LAUNCH, 1), 0);
    EXPECT_EQ(quorvel::Save::GetInt(quorvel::TenjinAnalytics::INSTALLED, 0), 1);
    ASSERT_EQ(Calls("app_analytics", "report_external_attribution").size(), 1u);
    const auto installs = Calls("app_analytics", "report_event");
    int newInstall = 0;
    // The name is tested first, so the parameters are looked up only in new_install events; other
    // events need not have that key.
    for (const auto& l : installs) newInstall += l["name"] == "new_install" && l["parameters"]["ad_network"] == "unity";
    EXPECT_EQ(newInstall, 1);

    // The first session's cooldown ends at 90 s of real time.
    EXPECT_FALSE(Ads::IsAdReady(quorvel::AdType::Interstitial));
    ASSERT_TRUE(StepUntil([] { return Ads::IsAdReady(quorvel::AdType::Interstitial); }, 95.0));
    // The small margin below 90 allows for rounding in the sum of many frame times.
    EXPECT_GE(engine::Time::realtimeSinceStartupAsDouble(), 89.99);
    std::vector<bool> answers;
    Ads::ShowInterstitial([&](bool ok) { answers.push_back(ok); }, "Level");
    StepUntil([&] { return !answers.empty(); }, 8.0);
    // Comparing the whole list catches a missing answer, a refusal and a callback run twice, so
    // the result of the wait itself is not needed.
    EXPECT_EQ(answers, std::vector<bool>{true});
    std::vector<std::string> shows;
    // The size test keeps the subtraction from wrapping around on names shorter than five
    // characters, and leaves out a bare "_show".
    for (const auto& name : AppEventNames())
        if (name.size() > 5 && name.substr(name.size() - 5) == "_show") shows.push_back(name);
    EXPECT_EQ(shows, (std::vector<std::string>{"inter_show", "IA_show", "IR_show", "IRA_show"}));
    const auto adRevenue = Calls("app_analytics", "report_ad_revenue");
    ASSERT_EQ(adRevenue.size(), 1u);
    EXPECT_EQ(adRevenue[0]["revenue"], "0.0025");
    // Only the beginning is compared, so the reported placement may carry more text after "Level".
    EXPECT_EQ(adRevenue[0]["placement"].get<std::string>().rfind("Level", 0), 0u);
    int impressions = 0;
    for (const auto& l : Calls("attribution", "send_event")) impressions += l["name"] == "ad_impression";
    EXPECT_EQ(impressions, 1);
    // Tenjin hears the impression by its own subscription, or is handed it as JSON, or neither.
    EXPECT_EQ(Calls("attribution", "applovin_impression").size(), row.heardBySubscription);
    EXPECT_EQ(Calls("attribution", "applovin_impression_from_json").size(), row.handedAsJson);

    // A rewarded ad restarts the interstitial cooldown with its own length.
    ASSERT_TRUE(StepUntil([] { return Ads::IsAdReady(quorvel::AdType::Rewarded); }, 10.0));
    std::vector<bool> rewards;
    Ads::ShowRewarded([&](bool ok) { rewards.push_back(ok); }, "Chest");
    StepUntil([&] { return !rewards.empty(); }, 8.0);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    // The remainder is 45 s, not the usual 60; the tolerance covers the time between the restart
    // and this line.
    EXPECT_NEAR(Ads::GetInterstitialCooldownRemainder(), 45.0f, 0.5f);

    // Purchases: a store purchase in euros, a test-store receipt, a web payment.
    Analytics::SendIapRevenue(Product("0.99", "EUR"), Receipt(Purchase("2"), "GooglePlay", "MARKER-SIGNATURE"));
    Analytics::SendIapRevenue(Product("0.99", "EUR"), Receipt(Purchase(), "fake", "MARKER-SIGNATURE"));
    const auto rubles = Product("199", "RUB");
    Analytics::SendIapRevenueNonValidated(&rubles, "_yookassa");
    const auto revenue = Calls("app_analytics", "report_revenue");
    // Three purchases give two revenue lines, because the receipt from the "fake" store is not
    // reported.
    ASSERT_EQ(revenue.size(), 2u);
    // 0.99 EUR is 990000 millionths. This is the price of one unit; the quantity of 2 is reported
    // beside it, not multiplied in.
    EXPECT_EQ(revenue[0]["price_micros"], 990000);
    EXPECT_EQ(revenue[0]["currency"], "EUR");
    EXPECT_EQ(revenue[0]["quantity"], 2);
    EXPECT_EQ(revenue[0]["receipt"], true);
    EXPECT_EQ(revenue[1]["product_id"], "coins_1_yookassa");
    EXPECT_EQ(revenue[1]["receipt"], false);
    const auto transactions = Calls("attribution", "transaction");
    ASSERT_EQ(transactions.size(), 1u);  // the web payment goes to analytics only
    EXPECT_EQ(transactions[0]["currency"], "USD");
    // 0.99 EUR at 0.9 euro to the dollar is 0.99 / 0.9 = 1.1 USD, again for one unit.
    EXPECT_NEAR(transactions[0]["unit_price"].get<double>(), 1.1, 1e-5);
    EXPECT_EQ(transactions[0]["quantity"], 2);

    const std::string events = Read(data / "events.jsonl");
    const std::string heliLog = Read(data / "heli.log");
    // A search in empty text finds no secret, so the log must be shown to have content before the
    // loop below means anything.
    ASSERT_FALSE(heliLog.empty());
    for (const char* secret : {"MARKER-SDK-KEY", "MARKER-APPMETRICA-KEY", "MARKER-TENJIN-KEY", "MARKER-SIGNATURE",
                               "MARKER-INTER-UNIT", "MARKER-REWARD-UNIT", "GPA.1234"}) {
        EXPECT_EQ(events.find(secret), std::string::npos) << secret;
        EXPECT_EQ(heliLog.find(secret), std::string::npos) << secret;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OnlineKit,
                         ::testing::Values(ImpressionsRow{"Subscribe", 1, 0}, ImpressionsRow{"Json", 0, 1},
                                           ImpressionsRow{"None", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WholeKit, OfflineAnInterstitialBecomesTheHouseAdUntilThePlayerClosesIt) {
    // Names under .invalid are reserved and do not resolve, so these addresses cannot reach a real
    // host.
    assets.Write("resources/QuorvelMasterSettings.json",
                 SettingsFile("https://probe.invalid/generate_204", "https://one.invalid/usd.json", "https://two.invalid/usd.json"));
    // Set before StartKit, so start-up itself already runs on an unreachable device.
    device.reachability = engine::NetworkReachability::None;
    auto simulated = StartKit(true);
    // A volume other than the full 1.0 lets the check after closing tell a restored value from a
    // plain reset.
    engine::AudioListener::SetVolume(0.8f);
    StepSeconds(91.0);
    EXPECT_TRUE(quorvel::UsdCurrency::UsdConversionRate.empty());
    ASSERT_TRUE(Ads::IsAdReady(quorvel::AdType::Interstitial));  // the house ad stands ready
    std::vector<bool> answers;
    Ads::ShowInterstitial([&](bool ok) { answers.push_back(ok); }, "Level");
    ASSERT_TRUE(quorvel::LocalAd::IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // Game time stands at scale 0 while the ad is up, so its countdown must run on unscaled time.
    // The button is still hidden after 5 s and showing after 6.5 s.
    StepSeconds(5.0);
    EXPECT_FALSE(quorvel::LocalAd::instance->CloseButton()->gameObject()->activeSelf());
    StepSeconds(1.5);
    ASSERT_TRUE(quorvel::LocalAd::instance->CloseButton()->gameObject()->activeSelf());
    // The answer belongs to the closing, not to the end of the countdown: it is still missing
    // while the button waits, and arrives during Invoke, with no further frame.
    EXPECT_TRUE(answers.empty());
    quorvel::LocalAd::instance->CloseButton()->onClick().Invoke();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.8f);
    const auto names = AppEventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "local_show"), names.end());
}

}  // namespace
