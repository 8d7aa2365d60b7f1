/*
 * Runs the kit's start-up against settings files in an asset root and checks what it leaves
 * behind: loaded settings, a started ad layer and a single version line in the log. The fake
 * mediation SDK reports ready when a test fires it, which separates what OnLoad does itself from
 * what waits for the ad network. Results are read mostly from static state, so the settings and
 * the SDK must be in place before OnLoad is called. Further tests cover settings that fail to
 * load, the shipped settings, a scripted internet and the object behind the pause event.
 */
#include "kit/Startup.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/net/HttpClient.h"
#include "kit/Ads.h"
#include "kit/Analytics.h"
#include "kit/EngineEvents.h"
#include "kit/Network.h"
#include "kit/UsdCurrency.h"
#include "kit/Version.h"
#include "tests/kit/KitTest.h"
#include "tests/support/TempAssetRoot.h"

namespace {

using quorvel::Ads;
using quorvel::AdType;

// The tests compare against the version, the timeout of 120 and the rewarded id given here, so a
// change must be matched there and in VersionLines.
const char* SettingsFile = R"({
  "type": "QuorvelMasterSettings",
  "fields": {
    "version": "9.8.7",
    "AdsSettings": {
      "Log": true,
      "SleepTimeout": 120,
      "AppLovin": {
        "SdkKey": "the-key",
        "AutoLoad": ["Rewarded", "Interstitial"],
        "InterstitialId": {"Android": "inter-id"},
        "RewardedId": {"Android": "reward-id"}
      }
    },
    "AnalyticsSettings": {"EnabledProviders": "AppMetrica"}
  }
})";

class KitStartup : public heli::test::KitTest {
protected:
    KitStartup() : assets("kit-assets") {}
    int VersionLines() {
        int n = 0;
        // The comparison adds 0 or 1 and takes the whole text, so a line that merely contains the
        // version is not counted.
        for (const auto& e : log().Entries()) n += e.text == "Quorvel Master version: 9.8.7";
        return n;
    }
    heli::test::TempAssetRoot assets;
};

TEST_F(KitStartup, StartsAdsAnalyticsAndTheProbeAndWritesTheVersionOnceTheNetworkIsReady) {
    assets.Write("resources/QuorvelMasterSettings.json", SettingsFile);
    ASSERT_TRUE(quorvel::Startup::OnLoad());
    EXPECT_EQ(quorvel::Version::version, "9.8.7");
    EXPECT_TRUE(Ads::IsInitialized());
    EXPECT_EQ(Ads::Settings.SleepTimeout, 120);
    EXPECT_EQ(device.sleepTimeout, 120);
    EXPECT_EQ(quorvel::Analytics::Settings.EnabledProviders, quorvel::AnalyticsProviderType::AppMetrica);
    // OnLoad has returned, but the SDK has not reported ready yet, so the version line must still
    // be held back.
    EXPECT_EQ(VersionLines(), 0);
    sdk->FireInitialized();
    EXPECT_EQ(VersionLines(), 1);
    // The preload subscribed first, so it started before the version line.
    EXPECT_EQ(sdk->calls.back(), "Load Rewarded reward-id");
    const auto entries = log().Entries();
    size_t loading = 0, version = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text == "[Ads] Rewarded loading...") loading = i;
        if (entries[i].text == "Quorvel Master version: 9.8.7") version = i;
    }
    EXPECT_LT(loading, version);
    sdk->initialized = false;
    // A second ready report must not write the line again: the count stays at 1.
    sdk->FireInitialized();
    EXPECT_EQ(VersionLines(), 1);
}

TEST_F(KitStartup, TheVersionLineIsWrittenAtOnceWhenTheNetworkWasAlreadyReady) {
    assets.Write("resources/QuorvelMasterSettings.json", SettingsFile);
    // The SDK reports ready from inside its start.
    auto eager = std::make_shared<services::FakeAdMediationSdk>();
    // Readiness is signalled while OnLoad is still running, so code that only waited for a later
    // callback would miss it. The SDK has to be installed with Use before OnLoad for this to
    // happen.
    eager->readyOnInitialize = true;
    services::AdMediationSdk::Use(eager);
    ASSERT_TRUE(quorvel::Startup::OnLoad());
    EXPECT_EQ(VersionLines(), 1);
    eager->initialized = false;
    eager->FireInitialized();
    EXPECT_EQ(VersionLines(), 1);
}

struct BadSettingsRow {
    const char* name;
    const char* file;  // null: no file
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const BadSettingsRow& c, std::ostream* os) { *os << c.name; }

class KitWithoutSettings : public KitStartup, public ::testing::WithParamInterface<BadSettingsRow> {};

TEST_P(KitWithoutSettings, LogsOneErrorAndLeavesAdsInert) {
    if (GetParam().file) assets.Write("resources/QuorvelMasterSettings.json", GetParam().file);
    EXPECT_FALSE(quorvel::Startup::OnLoad());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "QuorvelMasterSettings"));
    EXPECT_FALSE(Ads::IsInitialized());
    EXPECT_FALSE(Ads::IsAdReady(AdType::Interstitial));
    std::optional<bool> answer;
    Ads::ShowInterstitial([&](bool ok) { answer = ok; }, "P");
    // An empty optional does not equal false, so this fails both when the callback was not run and
    // when it reported success. No frame is stepped in between: the refusal has to come before
    // ShowInterstitial returns.
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(sdk->calls.empty());
    Step(5);
}

// The misspelled key is the point of UnknownField: a field the settings do not know fails the
// whole load instead of being skipped. WrongType is valid JSON as well, but gives text for a
// cooldown.
INSTANTIATE_TEST_SUITE_P(
    Table, KitWithoutSettings,
    ::testing::Values(BadSettingsRow{"Missing", nullptr}, BadSettingsRow{"NotJson", "{ nope"},
                      BadSettingsRow{"UnknownField", R"({"type": "QuorvelMasterSettings", "fields": {"versoin": "1"}})"},
                      BadSettingsRow{"WrongType", R"({"type": "QuorvelMasterSettings", "fields": {"AdsSettings": {"InterCooldown": "x"}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitStartup, TheShippedSettingsLoadWithPlaceholderIdsOnly) {
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    ASSERT_TRUE(quorvel::Startup::OnLoad());
    const auto& applovin = Ads::Settings.AppLovin;
    EXPECT_NE(applovin.SdkKey.find("PLACEHOLDER"), std::string::npos);
    // Searching backwards from position 0 can match only at position 0, so rfind(prefix, 0) == 0
    // means "starts with".
    for (const auto* id : {&applovin.InterstitialId, &applovin.RewardedId, &applovin.AppOpenId, &applovin.BannerId})
        EXPECT_EQ(id->Android.rfind("placeholder-", 0), 0u) << id->Android;
    EXPECT_EQ(Ads::Settings.PingNetworkUrl.rfind("https://", 0), 0u);
}

TEST_F(KitStartup, TheProbeAndTheRatesAreAnsweredByTheTestsOwnInternet) {
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    ASSERT_TRUE(quorvel::Startup::OnLoad());
    // Nothing answers yet: the probe and both mirrors fail at the next frame, without waiting.
    Step(2);
    // The flag starts out true, so false after two frames shows that the probe ran and failed; the
    // zero below shows that no request is left waiting.
    EXPECT_FALSE(quorvel::Network::hasConnection);
    EXPECT_EQ(rt().System<engine::HttpClient>().Pending(), 0u);
    internet->Add({"HEAD", Ads::Settings.PingNetworkUrl, 204, "", ""});
    internet->Add({"GET", quorvel::Analytics::Settings.UsdRateUris.front(), 200, "{\n\"usd\": {\n\"eur\": 0.5\n}\n}\n", ""});
    StepSeconds(31.0);  // the probe's period and the rates' retry
    EXPECT_TRUE(quorvel::Network::hasConnection);
    // The added document gives 0.5 euro to the dollar, so 1 EUR is 1 / 0.5 = 2 dollars.
    EXPECT_FLOAT_EQ(quorvel::UsdCurrency::GetFrom(1.0f, "EUR"), 2.0f);
}

int pauses = 0;
void CountPause(bool) { ++pauses; }

TEST_F(KitStartup, EngineEventsObjectIsMadeOnceByTheFirstSubscription) {
    pauses = 0;
    // Removing a handler that was not added must neither fail nor create the object, which the
    // next line checks.
    quorvel::EngineEvents::OnPause.Remove(&CountPause);
    EXPECT_FALSE(quorvel::EngineEvents::instance);
    const size_t objects = rt().ObjectCount();
    quorvel::EngineEvents::OnPause.Add(&CountPause);
    quorvel::EngineEvents::OnPause.Add(&CountPause);
    EXPECT_TRUE(quorvel::EngineEvents::instance);
    EXPECT_EQ(rt().ObjectCount(), objects + 1);
    rt().SimulatePause(1.0);
    EXPECT_EQ(pauses, 4);  // paused and resumed, heard twice each
    // The event is static and outlives the test, so both subscriptions are taken back, one Remove
    // for one Add.
    quorvel::EngineEvents::OnPause.Remove(&CountPause);
    quorvel::EngineEvents::OnPause.Remove(&CountPause);
}

}  // namespace
