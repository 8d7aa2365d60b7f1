/*
 * Runs the simulated mediation SDK through engine frames and checks the callbacks it raises, the
 * application pause and the text of its events file. Make builds the SDK and connects listeners
 * before a test initialises it. Each listener appends a short phrase to one shared vector, so a
 * single comparison covers both the order and the number of callbacks. Time moves only when a test
 * steps the runtime, which is why the steps are chosen just short of or just past the configured
 * latencies.
 */
#include "services/ads/SimulatedAdMediationSdk.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using services::AdFormat;
using services::MaxAdInfo;
using services::MaxErrorInfo;
using services::SimulatedAdMediationConfig;
using services::SimulatedAdMediationSdk;

class PauseProbe final : public engine::Behaviour {
public:
    // One entry per message in order of arrival, so a repeated pause or resume would show up as an
    // extra entry.
    std::vector<bool> pauses;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class SimulatedSdk : public heli::test::EngineTest {
protected:
    // Call this before InitializeSdk: with the listeners already connected, not even an
    // initialisation with zero latency can go unheard.
    std::shared_ptr<SimulatedAdMediationSdk> Make(SimulatedAdMediationConfig config = {}) {
        events = std::make_shared<services::EventsLog>(dir / "events.jsonl");
        auto sdk = SimulatedAdMediationSdk::Create(config, events);
        Listen(*sdk, AdFormat::Interstitial);
        Listen(*sdk, AdFormat::Rewarded);
        Listen(*sdk, AdFormat::Banner);
        sdk->SdkInitialized.Add(engine::Delegate<const services::MaxSdkConfiguration&>::Closure(
            this, [this](const services::MaxSdkConfiguration&) { heard.push_back("initialized"); }));
        return sdk;
    }
    void Listen(SimulatedAdMediationSdk& sdk, AdFormat f) {
        const std::string name(engine::EnumName(f));
        auto& e = sdk.Events(f);
        using S = const std::string&;
        // The name is captured by copy because the closures run long after Listen has returned; a
        // reference to the local would dangle.
        e.Loaded.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this, name](S, const MaxAdInfo&) { heard.push_back(name + " loaded"); }));
        e.LoadFailed.Add(engine::Delegate<S, const MaxErrorInfo&>::Closure(this, [this, name](S, const MaxErrorInfo&) { heard.push_back(name + " load failed"); }));
        e.Displayed.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this, name](S, const MaxAdInfo&) { heard.push_back(name + " displayed"); }));
        e.Hidden.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this, name](S, const MaxAdInfo&) { heard.push_back(name + " hidden"); }));
        e.DisplayFailed.Add(engine::Delegate<S, const MaxErrorInfo&, const MaxAdInfo&>::Closure(
            this, [this, name](S, const MaxErrorInfo&, const MaxAdInfo&) { heard.push_back(name + " display failed"); }));
        e.RevenuePaid.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this, name](S, const MaxAdInfo& i) {
            // to_string prints six decimals, so 0.25 becomes "0.250000" and the first six
            // characters give "0.2500".
            heard.push_back(name + " revenue " + std::to_string(i.Revenue).substr(0, 6));
        }));
        e.RewardReceived.Add(engine::Delegate<S, const services::MaxReward&, const MaxAdInfo&>::Closure(
            this, [this, name](S, const services::MaxReward&, const MaxAdInfo&) { heard.push_back(name + " reward"); }));
    }
    // The log is still open when this reads, so the text checks hold only if each written line has
    // already reached the file.
    std::string EventsText() {
        std::ifstream in(dir / "events.jsonl");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Members are destroyed in reverse order, so the fixture releases its hold on the log before
    // the directory object goes.
    heli::test::TempDir dir{"sim-sdk"};
    std::shared_ptr<services::EventsLog> events;
    std::vector<std::string> heard;
};

TEST_F(SimulatedSdk, ReportsReadyAfterItsLatency) {
    SimulatedAdMediationConfig c;
    c.initLatency = 1.0;
    auto sdk = Make(c);
    sdk->SetSdkKey("secret-key");
    sdk->InitializeSdk();
    // 0.9 s is short of the 1.0 s latency; the next step brings the total to 1.1 s, just past it.
    rt().StepSeconds(0.9);
    EXPECT_FALSE(sdk->IsInitialized());
    rt().StepSeconds(0.2);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(heard, std::vector<std::string>{"initialized"});
}

TEST_F(SimulatedSdk, AShowEndsWithHiddenAfterItsTimeAndPaysOneImpression) {
    SimulatedAdMediationConfig c;
    c.initLatency = 0.0;
    c.loadLatency = 0.5;
    c.showSeconds = 2.0;
    c.revenuePerImpression = 0.25;
    auto sdk = Make(c);
    sdk->InitializeSdk();
    Step(2);
    sdk->Load(AdFormat::Rewarded, "reward-unit");
    // 0.6 s outlasts the 0.5 s load latency.
    rt().StepSeconds(0.6);
    EXPECT_TRUE(sdk->IsReady(AdFormat::Rewarded, "reward-unit"));
    // Readiness belongs to the unit id, not to the format alone.
    EXPECT_FALSE(sdk->IsReady(AdFormat::Rewarded, "other-unit"));
    sdk->Show(AdFormat::Rewarded, "reward-unit", "Chest_1.0");
    // Show uses up the loaded ad at once, before another frame runs, so the same load cannot serve
    // two shows.
    EXPECT_FALSE(sdk->IsReady(AdFormat::Rewarded, "reward-unit"));
    rt().StepSeconds(2.1);
    // The whole list is compared, so a second revenue entry would fail too. The reward has to
    // arrive before the ad is hidden.
    EXPECT_EQ(heard, (std::vector<std::string>{"initialized", "Rewarded loaded", "Rewarded displayed", "Rewarded revenue 0.2500",
                                               "Rewarded reward", "Rewarded hidden"}));
}

struct FailureRow {
    const char* name;
    double fillRate;
    bool failLoads;
    bool failDisplays;
    // Expected right after "initialized", as the second phrase heard.
    const char* loadResult;
    // Expected as the last phrase heard once the show is over.
    const char* showResult;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const FailureRow& c, std::ostream* os) { *os << c.name; }

class SimulatedFailures : public SimulatedSdk, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(SimulatedFailures, LoadsAndDisplaysFailOnDemand) {
    const FailureRow& row = GetParam();
    SimulatedAdMediationConfig c;
    c.initLatency = 0.0;
    c.loadLatency = 0.1;
    c.showSeconds = 0.1;
    c.fillRate = row.fillRate;
    c.failLoads = row.failLoads;
    c.failDisplays = row.failDisplays;
    auto sdk = Make(c);
    sdk->InitializeSdk();
    Step(2);
    sdk->Load(AdFormat::Interstitial, "inter-unit");
    rt().StepSeconds(0.2);
    // "initialized" plus exactly one load result. It is an ASSERT because the next line indexes
    // the second entry.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], row.loadResult);
    // Show is called even when the load failed. In the NoFill row the phrases run "initialized",
    // "load failed", "display failed": a show without an ad must answer, or a caller waiting for
    // its end would hang.
    sdk->Show(AdFormat::Interstitial, "inter-unit", "P");
    rt().StepSeconds(0.3);
    EXPECT_EQ(heard.back(), row.showResult);  // every show ends, one way or the other
}

// The rows use only the ends of the fill range, 0.0 and 1.0, so each outcome is fixed and not left
// to chance. A failed display still reports its load as successful.
INSTANTIATE_TEST_SUITE_P(
    Table, SimulatedFailures,
    ::testing::Values(FailureRow{"Filled", 1.0, false, false, "Interstitial loaded", "Interstitial hidden"},
                      FailureRow{"NoFill", 0.0, false, false, "Interstitial load failed", "Interstitial display failed"},
                      FailureRow{"FailedLoads", 1.0, true, false, "Interstitial load failed", "Interstitial display failed"},
                      FailureRow{"FailedDisplays", 1.0, false, true, "Interstitial loaded", "Interstitial display failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedSdk, PausesTheApplicationWhileAnAdCoversIt) {
    SimulatedAdMediationConfig c;
    c.initLatency = 0.0;
    c.loadLatency = 0.0;
    c.showSeconds = 1.0;
    c.pauseOnShow = true;
    auto sdk = Make(c);
    // The probe has to exist before the show, or it would miss the pause message.
    auto* probe = engine::GameObject::Create("probe")->AddComponent<PauseProbe>();
    sdk->InitializeSdk();
    Step(2);
    sdk->Load(AdFormat::Interstitial, "inter-unit");
    Step(2);
    sdk->Show(AdFormat::Interstitial, "inter-unit", "P");
    Step(2);
    // Checked while the 1.0 s show is still running.
    EXPECT_TRUE(rt().ApplicationPaused());
    // The application is paused here, yet 1.1 s of stepping ends the ad. The show's clock must
    // therefore keep running during the pause, or nothing would ever resume the application.
    rt().StepSeconds(1.1);
    EXPECT_FALSE(rt().ApplicationPaused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(SimulatedSdk, EventsFileTellsEveryCallAndCallbackWithoutIdsOrKeys) {
    SimulatedAdMediationConfig c;
    c.initLatency = 0.0;
    c.loadLatency = 0.0;
    c.showSeconds = 0.0;
    auto sdk = Make(c);
    sdk->SetSdkKey("secret-key");
    sdk->InitializeSdk();
    Step(2);
    sdk->SetHasUserConsent(true);
    sdk->CreateBanner("banner-unit", services::AdViewPosition::BottomCenter);
    sdk->Load(AdFormat::Interstitial, "inter-unit");
    Step(2);
    sdk->Show(AdFormat::Interstitial, "inter-unit", "Level_1.0");
    // With zero show time, three frames are enough for the whole show, from displayed to hidden.
    Step(3);
    const std::string text = EventsText();
    // The raw text is searched, so an id or key is caught under whatever field it might be
    // written. The placement is not hidden and is expected below.
    for (const char* secret : {"secret-key", "inter-unit", "banner-unit"}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    // These match the serialised text, so key order and the lack of spaces count: "sdk_key_set"
    // must directly follow "call".
    for (const char* expected : {"\"call\":\"set_sdk_key\",\"sdk_key_set\":true", "\"callback\":\"sdk_initialized\"",
                                 "\"call\":\"set_has_user_consent\",\"value\":true", "\"call\":\"load\"", "\"callback\":\"loaded\"",
                                 "\"call\":\"show\"", "\"placement\":\"Level_1.0\"", "\"callback\":\"revenue_paid\"",
                                 "\"callback\":\"hidden\""})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(SimulatedAdMediationConfig, ProblemsKeepTheDefaults) {
    std::vector<std::string> problems;
    const auto c = SimulatedAdMediationConfig::FromJson(
        nlohmann::ordered_json::parse(R"({"fillRate": 1.5, "loadLatency": 0.25, "pauseOnShow": "yes", "colour": 1})"), problems);
    // The three problems are a fill rate of 1.5, above the range, a string where a bool belongs,
    // and the unknown key "colour". The valid loadLatency is still taken, so one bad key does not
    // discard the rest.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(c.fillRate, 1.0);
    EXPECT_EQ(c.loadLatency, 0.25);
    EXPECT_FALSE(c.pauseOnShow);
}

}  // namespace
