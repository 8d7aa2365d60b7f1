/*
 * Drives ads from the public calls down to a fake mediation SDK and checks both the calls the SDK
 * receives and the answers callers get back. A typical test starts ads with StartAds, marks a
 * format ready or fires an SDK event by hand, then steps frames, because closes, rewards and
 * revenue reach callers in the frame step and not inside the event. The SDK's recorded call
 * strings are the main evidence, built from the ids in KitTest::Settings plus, for shows, the
 * placement and app version. Time is simulated, so timeouts and retries are tested by stepping to
 * just before and just after a limit.
 */
#include "kit/AppLovinAds.h"
#include "kit/LocalAd.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/data/AssetDatabase.h"
#include "kit/Ads.h"
#include "kit/AdsLogic.h"
#include "kit/Save.h"
#include "tests/kit/KitTest.h"

namespace {

using quorvel::Ads;
using quorvel::AdType;
using services::AdFormat;

class Provider : public heli::test::KitTest {
protected:
    // Needs Ads::Initialize to have run, since it dereferences the current provider. The
    // static_cast is unchecked and holds only while that provider is an AppLovinAds; it gives
    // tests access to Unit(), which exposes the retry count, the id in use and the pending show.
    quorvel::AppLovinAds& AppLovin() { return static_cast<quorvel::AppLovinAds&>(*Ads::Provider()); }
    // A loaded ad of this format, as the preload would leave it.
    void Ready(AdFormat format) { sdk->ready[format] = true; }
    // True from the first matching call on, so it can't tell one call from two. Tests that care
    // about repeats compare sdk->Count with a number instead.
    bool Called(const std::string& call) const { return sdk->Count(call) > 0; }
};

TEST_F(Provider, StartsTheSdkWithTheKeyAndConsentsOnceItIsReady) {
    // Initialize is called directly because StartAds would also fire the ready event, and the
    // state between the two, started but not yet initialised, is what the next checks look at.
    Ads::Initialize(Settings());
    EXPECT_EQ(sdk->sdkKey, "secret-sdk-key");
    EXPECT_TRUE(Called("InitializeSdk"));
    EXPECT_FALSE(Ads::Provider()->IsInitialized());
    sdk->FireInitialized();
    EXPECT_TRUE(Ads::Provider()->IsInitialized());
    EXPECT_TRUE(sdk->consent);  // whatever the consent screen said
    EXPECT_FALSE(sdk->doNotSell);
    // The banner view is created as part of becoming ready, before anyone asks for a banner. That
    // is why the count below can reveal a second run of the ready handling.
    EXPECT_TRUE(Called("CreateBanner banner-id BottomCenter"));
    EXPECT_TRUE(Called("SetBannerExtraParameter banner-id adaptive_banner=false"));
    // Ready reported twice: ignored the second time.
    sdk->FireInitialized();
    EXPECT_EQ(sdk->Count("CreateBanner banner-id BottomCenter"), 1);
}

TEST_F(Provider, NothingIsWrittenToTheLogThatNamesTheKeyOrAUnitId) {
    quorvel::AdsSettings s = Settings();
    // The steps that follow take an interstitial through a failed load, a show, a revenue report
    // and a close, so that log lines from each of these paths are present when the entries are
    // scanned for the key and the unit id.
    StartAds(s);
    sdk->FireLoadFailed(AdFormat::Interstitial);
    Ready(AdFormat::Interstitial);
    Ads::ShowInterstitial(nullptr, "P");
    sdk->FireRevenue(AdFormat::Interstitial, 0.5, "P_1.0.0");
    sdk->FireHidden(AdFormat::Interstitial);
    Step(2);
    for (const auto& e : log().Entries()) {
        EXPECT_EQ(e.text.find("secret-sdk-key"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("inter-id"), std::string::npos) << e.text;
    }
    // Guards the loop above against passing on an empty log: the failure must have been logged,
    // just without the id.
    EXPECT_TRUE(log().Contains("quorvel::AppLovinAds::Interstitial ad load failed"));
}

TEST_F(Provider, PreloadRunsInAutoLoadOrderAndAsksReadinessOncePerSecond) {
    StartAds();
    // Being the last recorded call also shows that the chain stops after its first load; the
    // rewarded load has to wait until the interstitial is ready.
    EXPECT_EQ(sdk->calls.back(), "Load Interstitial inter-id");
    StepSeconds(3.0);
    EXPECT_FALSE(Called("Load Rewarded reward-id"));  // not ready yet
    sdk->FireLoaded(AdFormat::Interstitial);
    // Slightly more than the one-second interval between readiness checks, so at least one check
    // falls inside the step whatever its phase.
    StepSeconds(1.1);
    EXPECT_TRUE(Called("Load Rewarded reward-id"));
    EXPECT_TRUE(log().Contains("[Ads] Interstitial loaded!"));
}

TEST_F(Provider, PendingLoadWaitsWhileTimeStands) {
    StartAds();
    sdk->FireLoaded(AdFormat::Interstitial);
    // The wait between readiness checks runs on game time. With the scale at zero five real
    // seconds bring no check, although the interstitial is already loaded; the retry after a
    // failed load is different and runs on real time.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(5.0);
    EXPECT_FALSE(Called("Load Rewarded reward-id"));
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(1.1);
    EXPECT_TRUE(Called("Load Rewarded reward-id"));
}

TEST_F(Provider, AnEmptyUnitIdWarnsAndEndsThePreloadChain) {
    quorvel::AdsSettings s = Settings();
    // Clears both the normal and the age-restricted id, so no id is left for this format to fall
    // back on.
    s.AppLovin.AppOpenId = {};
    StartAds(s);
    // The other formats are marked ready so that nothing but the empty app-open id can hold up the
    // chain. Four seconds then leave room for a readiness check per format.
    Ready(AdFormat::Interstitial);
    Ready(AdFormat::Rewarded);
    Ready(AdFormat::Banner);
    StepSeconds(4.0);
    EXPECT_TRUE(Called("Load Rewarded reward-id"));
    // The two spaces before AppOpen are part of the logged text, and the match depends on them.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "ID of ad  AppOpen is not valid"));
    EXPECT_FALSE(Called("ShowBanner banner-id"));  // the banner after it is never reached
}

TEST_F(Provider, ALoadFailureRetriesAfterFiveRealSecondsWithoutLimit) {
    StartAds();
    engine::Time::SetTimeScale(0.0f);  // real time keeps running
    for (int attempt = 1; attempt <= 3; ++attempt) {
        sdk->FireLoadFailed(AdFormat::Interstitial);
        // 4.9 s and then 0.2 s more bracket the five-second delay. On attempt 1 the count is still
        // 1, the load made by StartAds, and becomes 2 at 5.1 s; after attempt 3 it stands at 4.
        StepSeconds(4.9);
        EXPECT_EQ(sdk->Count("Load Interstitial inter-id"), attempt) << attempt;
        StepSeconds(0.2);
        EXPECT_EQ(sdk->Count("Load Interstitial inter-id"), attempt + 1) << attempt;
    }
    // The counter goes up with each failure and drops to zero on a successful load, so it
    // describes the current run of failures and not the whole session.
    EXPECT_EQ(AppLovin().Unit(AdType::Interstitial)->retryAttempt, 3);
    sdk->FireLoaded(AdFormat::Interstitial);
    EXPECT_EQ(AppLovin().Unit(AdType::Interstitial)->retryAttempt, 0);
}

struct RetryRow {
    const char* name;
    AdFormat format;
    const char* retry;  // the call that tries again
    const char* line;   // the log line of a failure
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const RetryRow& c, std::ostream* os) { *os << c.name; }

class LoadRetries : public Provider, public ::testing::WithParamInterface<RetryRow> {
protected:
    // Compares the whole text, "[Ads] " prefix included, so a line that merely contains the
    // message is not counted. Each comparison adds 0 or 1 to the sum.
    int FailureLines() {
        int n = 0;
        for (const auto& e : log().Entries()) n += e.text == std::string("[Ads] ") + GetParam().line;
        return n;
    }
};

TEST_P(LoadRetries, AFailingLoadIsTriedAgainEveryFiveSecondsAndLoggedOncePerRunOfFailures) {
    const RetryRow& row = GetParam();
    StartAds();
    // Starting ads has already made this call once in both rows, a load for the interstitial and a
    // view for the banner, so the test counts from a baseline. With before at 1, attempt 2 expects
    // 2 at 4.9 s and 3 at 5.1 s.
    const int before = sdk->Count(row.retry);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        sdk->FireLoadFailed(row.format);
        StepSeconds(4.9);
        EXPECT_EQ(sdk->Count(row.retry), before + attempt - 1) << attempt;
        StepSeconds(0.2);
        EXPECT_EQ(sdk->Count(row.retry), before + attempt) << attempt;
    }
    // Three failures in a row leave one line. The successful load ends the run, so the failure
    // after it is logged again and the total becomes 2.
    EXPECT_EQ(FailureLines(), 1);
    sdk->FireLoaded(row.format);
    sdk->FireLoadFailed(row.format);  // a new run of failures
    EXPECT_EQ(FailureLines(), 2);
}

// The last argument turns the row's name into the test's suffix. GoogleTest requires these
// suffixes to be unique and made of letters, digits and underscores, so keep spaces and
// punctuation out of the name field.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadRetries,
    ::testing::Values(RetryRow{"Interstitial", AdFormat::Interstitial, "Load Interstitial inter-id",
                               "quorvel::AppLovinAds::Interstitial ad load failed"},
                      // An auto-refreshing banner retries with a fresh view, which loads by itself.
                      RetryRow{"Banner", AdFormat::Banner, "CreateBanner banner-id BottomCenter",
                               "quorvel::AppLovinAds::Banner ad load failed"}),
    [](const auto& info) { return std::string(info.param.name); });

struct VersionRow {
    const char* name;
    const char* version;
    // Placement the SDK receives: the caller's placement, an underscore and the app version.
    const char* sent;
    // Placement expected in the revenue record, after a four-part version has been cut off again.
    const char* recorded;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const VersionRow& c, std::ostream* os) { *os << c.name; }

class PlacementTagging : public Provider, public ::testing::WithParamInterface<VersionRow> {};

TEST_P(PlacementTagging, TheSdkGetsTheVersionAndRevenueRecordsLoseAFourPartOne) {
    const VersionRow& row = GetParam();
    device.appVersion = row.version;
    StartAds();
    Ready(AdFormat::Interstitial);
    std::vector<quorvel::AdRevenueData> records;
    // The record is taken by value and moved into the vector. The closure holds a reference to
    // that local vector, so it has to exist before the listener is added.
    Ads::AddRevenueCallback(AdType::Interstitial, Ads::RevenueListener::Closure(this, [&](quorvel::AdRevenueData r) {
                                records.push_back(std::move(r));
                            }));
    std::vector<std::string> started;
    Ads::AddStartedCallback(AdType::Interstitial, Ads::PlacementListener::Closure(this, [&](const std::string& p) {
                                started.push_back(p);
                            }));
    Ads::ShowInterstitial(nullptr, "OnGoToHub");
    EXPECT_EQ(sdk->calls.back(), std::string("Show Interstitial inter-id ") + row.sent);
    EXPECT_EQ(started, std::vector<std::string>{"OnGoToHub"});  // events carry the caller's placement
    // Hands back the tagged placement, as a network would echo what it was given. The caller's own
    // name is therefore not available here and has to be recovered from the string.
    sdk->FireRevenue(AdFormat::Interstitial, 0.0125, row.sent);
    EXPECT_TRUE(records.empty());  // queued for the frame step
    Step();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Placement, row.recorded);
    // The double arrives as the decimal text 0.0125, with no binary rounding digits trailing
    // behind it.
    EXPECT_EQ(records[0].AdRevenue.ToString(), "0.0125");
    EXPECT_EQ(records[0].Currency, "USD");
    EXPECT_EQ(records[0].AdType, AdType::Interstitial);
    EXPECT_EQ(records[0].AdUnitId, "inter-id");
    EXPECT_EQ(records[0].NetworkName, "FakeNetwork");
    EXPECT_EQ(records[0].AdNetwork, "FakeNetwork");
}

INSTANTIATE_TEST_SUITE_P(Table, PlacementTagging,
                         ::testing::Values(VersionRow{"FourParts", "1.2.3.4", "OnGoToHub_1.2.3.4", "OnGoToHub"},
                                           VersionRow{"ThreeParts", "1.2.3", "OnGoToHub_1.2.3", "OnGoToHub_1.2.3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Provider, WithoutVersionTaggingThePlacementGoesAsGiven) {
    quorvel::AdsSettings s = Settings();
    s.AppLovin.AddVersionToPlacement = false;
    // A four-part version is set although tagging is off, so an unwanted suffix would show up in
    // the call below.
    device.appVersion = "1.2.3.4";
    StartAds(s);
    Ready(AdFormat::Interstitial);
    Ads::ShowInterstitial(nullptr, "Level");
    EXPECT_EQ(sdk->calls.back(), "Show Interstitial inter-id Level");
}

TEST_F(Provider, RevenueThatIsNotANumberIsRecordedAsZero) {
    StartAds();
    std::vector<std::string> amounts;
    Ads::AddRevenueCallback(quorvel::AdTypes::All, Ads::RevenueListener::Closure(this, [&](quorvel::AdRevenueData r) {
                                amounts.push_back(r.AdRevenue.ToString());
                            }));
    // The preload is still waiting for the interstitial at this point, so the rewarded unit is
    // loaded by hand before revenue is reported for it.
    sdk->Load(AdFormat::Rewarded, "reward-id");
    // NaN and infinity have no decimal form. Both reports still produce a record with the amount
    // 0, so listeners neither miss an impression nor receive a value they can't add up.
    sdk->FireRevenue(AdFormat::Rewarded, std::numeric_limits<double>::quiet_NaN(), "P");
    sdk->FireRevenue(AdFormat::Rewarded, std::numeric_limits<double>::infinity(), "P");
    Step();
    EXPECT_EQ(amounts, (std::vector<std::string>{"0", "0"}));
}

TEST_F(Provider, AStoredAgeRestrictionUsesTheRestrictedIdsFromTheFirstLoad) {
    // Stored before StartAds on purpose: the flag must be read before the first load, or one
    // request would go out with an unrestricted id.
    quorvel::Save::SetInt(quorvel::AdsLogic::AGE_RESTRICTION, 1);
    StartAds();
    EXPECT_EQ(sdk->calls.back(), "Load Interstitial inter-kids");
    EXPECT_TRUE(Called("CreateBanner banner-kids BottomCenter"));
    Ready(AdFormat::Interstitial);
    Ads::ShowInterstitial(nullptr, "P");
    EXPECT_EQ(sdk->calls.back(), "Show Interstitial inter-kids P_1.0.0");

    // Lifting the restriction does two things at once: it writes 0 to the saved preference and
    // switches the units back to their normal ids, without a restart.
    Ads::SetAgeRestriction(false);
    EXPECT_EQ(quorvel::Save::GetInt(quorvel::AdsLogic::AGE_RESTRICTION), 0);
    EXPECT_EQ(AppLovin().Unit(AdType::Rewarded)->Id(), "reward-id");
}

TEST_F(Provider, AnInterstitialAnswersOnceAfterItClosesAndASecondRequestMeanwhileIsRefused) {
    StartAds();
    Ready(AdFormat::Interstitial);
    std::vector<std::string> answers;
    int completed = 0;
    Ads::AddCompletedCallback(AdType::Interstitial, Ads::PlacementListener::Closure(this, [&](const std::string&) { ++completed; }));
    Ads::ShowInterstitial([&](bool ok) { answers.push_back(std::string("first ") + (ok ? "true" : "false")); }, "A");
    Ads::ShowInterstitial([&](bool ok) { answers.push_back(std::string("second ") + (ok ? "true" : "false")); }, "B");
    // The refusal comes inside the second call, with no frame step between, while the first
    // request stays unanswered until its ad closes.
    EXPECT_EQ(answers, std::vector<std::string>{"second false"});
    sdk->FireHidden(AdFormat::Interstitial);
    EXPECT_EQ(answers.size(), 1u);  // answers come in the frame step
    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"second false", "first true"}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Called("Load Interstitial inter-id"));
    // A repeated close answers nobody.
    sdk->FireHidden(AdFormat::Interstitial);
    // A display failure after the close is just as stale as the repeated close. The pending
    // request was already used up, so the answers stay at two and completions at one.
    sdk->FireDisplayFailed(AdFormat::Interstitial);
    Step();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(completed, 1);
}

TEST_F(Provider, AnInterstitialThatFailsToDisplayAnswersFalseAndReportsTheError) {
    StartAds();
    Ready(AdFormat::Interstitial);
    std::optional<bool> answer;
    std::vector<std::string> errors;
    // Listens on the ad unit itself, where the error text can be read; the requester hears just
    // false.
    AppLovin().Unit(AdType::Interstitial)->OnError.Add(
        engine::Delegate<AdType, const std::string&, const std::string&>::Closure(
            this, [&](AdType, const std::string&, const std::string& m) { errors.push_back(m); }));
    Ads::ShowInterstitial([&](bool ok) { answer = ok; }, "A");
    sdk->FireDisplayFailed(AdFormat::Interstitial, -23, "no fill");
    Step();
    // Comparing the optional with false also fails when it is empty, so this proves that an answer
    // came and not merely that it wasn't true.
    EXPECT_EQ(answer, false);
    // The text joins the message, the network's own wording and the code with fixed runs of
    // spaces, and it is compared exactly.
    EXPECT_EQ(errors, std::vector<std::string>{"no fill     network says no    -23"});
}

TEST_F(Provider, NotReadyShowsAnswerFalseAndRaiseRequestFailed) {
    StartAds();
    std::vector<std::string> failed;
    Ads::Provider()->OnAdRequestFailed.Add(engine::Delegate<AdType, const std::string&>::Closure(
        this, [&](AdType t, const std::string& p) { failed.push_back(std::string(engine::EnumName(t)) + " " + p); }));
    std::optional<bool> inter, reward;
    Ads::ShowInterstitialWithoutCooldown([&](bool ok) { inter = ok; }, "A");
    Ads::ShowRewarded([&](bool ok) { reward = ok; }, "B");
    EXPECT_EQ(inter, false);
    EXPECT_EQ(reward, false);
    // The policy checks readiness before asking; the provider itself refuses too.
    bool appOpenAnswered = false;
    // An app-open callback carries no result, so a refused request still has to call it; otherwise
    // the caller would wait for good.
    Ads::Provider()->ShowAppOpen([&] { appOpenAnswered = true; }, "C");
    Ads::Provider()->ShowBanner("D");
    EXPECT_TRUE(appOpenAnswered);
    // Placements A and B are missing because those requests were turned down before they reached
    // the provider. C and D went to it directly, and it raised the event for them.
    EXPECT_EQ(failed, (std::vector<std::string>{"AppOpen C", "Banner D"}));
}

TEST_F(Provider, ARewardedAdAnswersTrueOnTheRewardAndNothingWhenClosedWithoutIt) {
    StartAds();
    Ready(AdFormat::Rewarded);
    std::vector<bool> answers;
    Ads::ShowRewarded([&](bool ok) { answers.push_back(ok); }, "Chest");
    // The flag blocks app-open ads while the rewarded ad is up, since returning from it would
    // otherwise look like an ordinary resume. It is set by the request and must be cleared on each
    // way the show can end.
    EXPECT_TRUE(Ads::State.PausedByAppOpenOrReward);
    sdk->FireReward();
    sdk->FireReward();  // reported twice: paid once
    sdk->FireHidden(AdFormat::Rewarded);
    Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(Ads::State.PausedByAppOpenOrReward);

    Ready(AdFormat::Rewarded);
    Ads::ShowRewarded([&](bool ok) { answers.push_back(ok); }, "Chest");
    sdk->FireHidden(AdFormat::Rewarded);  // closed early
    Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The block of app-open ads ends with the close, earned or not.
    EXPECT_FALSE(Ads::State.PausedByAppOpenOrReward);
}

TEST_F(Provider, ARewardedAdThatFailsToDisplayAnswersFalseOnceAndEndsTheBlock) {
    StartAds();
    Ready(AdFormat::Rewarded);
    std::vector<bool> answers;
    Ads::ShowRewarded([&](bool ok) { answers.push_back(ok); }, "Chest");
    sdk->FireDisplayFailed(AdFormat::Rewarded);
    // The order is the reverse of a normal show: the failure has already settled the request, so a
    // reward arriving afterwards must not turn false into a second, paid answer.
    sdk->FireReward();  // stale: nothing more
    Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Ads::State.PausedByAppOpenOrReward);
}

struct StuckShowRow {
    const char* name;
    AdFormat format;
    AdType type;
    // Full SDK call expected from the request. It is counted twice in the end, once for the show
    // that gets stuck and once for the one after it.
    const char* showCall;
    const char* answer;  // what the request hears when the show is given up
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const StuckShowRow& c, std::ostream* os) { *os << c.name; }

class StuckShow : public Provider, public ::testing::WithParamInterface<StuckShowRow> {
protected:
    // Goes to the provider directly and so skips the policy's cooldown and app-open rules. The
    // callbacks keep a reference to answers and run long after this returns, so the vector must
    // belong to the test body.
    void Request(std::vector<std::string>& answers) {
        auto said = [&answers](bool ok) { answers.push_back(ok ? "true" : "false"); };
        switch (GetParam().type) {
            case AdType::Interstitial: Ads::Provider()->ShowInterstitial(said, "P"); break;
            case AdType::Rewarded: Ads::Provider()->ShowRewarded(said, "P"); break;
            // With no bool to report, the app-open callback records "done", which is the text its
            // table row expects.
            default: Ads::Provider()->ShowAppOpen([&answers] { answers.push_back("done"); }, "P"); break;
        }
    }
};

TEST_P(StuckShow, AShowTheNetworkNeverEndsFailsAfterTheTimeoutInTheForegroundAndFreesTheFormat) {
    const StuckShowRow& row = GetParam();
    quorvel::AdsSettings s = Settings();
    s.AppLovin.ShowTimeout = 30;
    StartAds(s);
    Ready(row.format);
    std::vector<std::string> answers;
    Request(answers);
    const auto* unit = AppLovin().Unit(row.type);
    ASSERT_TRUE(unit->HasPendingShow());
    engine::Time::SetTimeScale(0.0f);  // real time keeps running
    // While the ad covers the app the network has it, with frames (headless) or without (phone).
    rt().SimulatePause(100.0);
    // Covers a pause during which frames still run. Neither this 100 s nor the simulated pause
    // before it may count towards the 30 s limit.
    rt().SetApplicationPaused(true);
    StepSeconds(100.0);
    rt().SetApplicationPaused(false);
    // Foreground time reaches 29 s here and 30.5 s after the next step, so the show is given up
    // between the two. Had the pauses counted, it would have ended long before.
    StepSeconds(29.0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(unit->HasPendingShow());
    StepSeconds(1.5);
    EXPECT_EQ(answers, std::vector<std::string>{row.answer});
    // Giving up must clear the pending show as well as answer it; a leftover would make the next
    // request be refused.
    EXPECT_FALSE(unit->HasPendingShow());
    EXPECT_TRUE(log().Contains("show did not end within 30 s"));
    // The network's late end answers nobody.
    sdk->FireReward();
    sdk->FireHidden(row.format);
    Step();
    EXPECT_EQ(answers.size(), 1u);
    // The format is free again: the next request is shown.
    Ready(row.format);
    Request(answers);
    EXPECT_EQ(sdk->Count(row.showCall), 2);
    EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StuckShow,
    ::testing::Values(StuckShowRow{"Interstitial", AdFormat::Interstitial, AdType::Interstitial,
                                   "Show Interstitial inter-id P_1.0.0", "false"},
                      StuckShowRow{"Rewarded", AdFormat::Rewarded, AdType::Rewarded, "Show Rewarded reward-id P_1.0.0", "false"},
                      StuckShowRow{"AppOpen", AdFormat::AppOpen, AdType::AppOpen, "Show AppOpen appopen-id P_1.0.0", "done"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Provider, WithoutAShowTimeoutAShowWaitsForTheNetwork) {
    quorvel::AdsSettings s = Settings();
    // Zero switches the limit off instead of meaning "at once". After 600 s the request is still
    // open, and a normal close then answers it with true.
    s.AppLovin.ShowTimeout = 0;
    StartAds(s);
    Ready(AdFormat::Interstitial);
    std::optional<bool> answer;
    Ads::Provider()->ShowInterstitial([&](bool ok) { answer = ok; }, "P");
    StepSeconds(600.0);
    EXPECT_FALSE(answer.has_value());
    sdk->FireHidden(AdFormat::Interstitial);
    Step();
    EXPECT_EQ(answer, true);
}

TEST_F(Provider, AppOpenOnResumeAfterMoreThanTheCooldownAndSkippedOnce) {
    quorvel::AdsSettings s = Settings();
    s.AppOpenAdsActive = true;
    StartAds(s);
    Ready(AdFormat::AppOpen);
    // A pause of exactly 180 s brings no ad and one of 181 s does, so the cooldown has to be
    // exceeded, not just reached.
    rt().SimulatePause(180.0);
    EXPECT_FALSE(Called("Show AppOpen appopen-id appopen_1.0.0"));
    rt().SimulatePause(181.0);
    EXPECT_EQ(sdk->Count("Show AppOpen appopen-id appopen_1.0.0"), 1);
    // It fails to display: the single completion runs once.
    int completed = 0;
    Ads::AddCompletedCallback(AdType::AppOpen, Ads::PlacementListener::Closure(this, [&](const std::string&) { ++completed; }));
    // Both a failure and a close are reported for the same show. Whichever comes first completes
    // it, and the other is dropped.
    sdk->FireDisplayFailed(AdFormat::AppOpen);
    sdk->FireHidden(AdFormat::AppOpen);
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Ads::State.PausedByAppOpenOrReward);

    Ready(AdFormat::AppOpen);
    // The skip is used up by one resume. The first 600 s pause leaves the count at 1; the second,
    // with the same ready ad, raises it to 2.
    Ads::SkipNextAppOpen();
    rt().SimulatePause(600.0);
    EXPECT_EQ(sdk->Count("Show AppOpen appopen-id appopen_1.0.0"), 1);
    rt().SimulatePause(600.0);
    EXPECT_EQ(sdk->Count("Show AppOpen appopen-id appopen_1.0.0"), 2);
}

TEST_F(Provider, OfflineInterstitialsAreAnsweredByTheHouseAdWithSoundAndTimeStopped) {
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());  // the shipped overlay
    device.reachability = engine::NetworkReachability::None;
    StartAds();
    // KitTest presets the connection flag to true, so a frame runs before the request for the
    // offline state to take effect.
    Step();
    engine::AudioListener::SetVolume(0.8f);
    engine::AudioListener::SetPause(false);
    std::vector<bool> answers;
    std::vector<std::string> local;
    Ads::Provider()->OnLocalAdCompleted.Add(
        engine::Delegate<const std::string&>::Closure(this, [&](const std::string& p) { local.push_back(p); }));
    EXPECT_TRUE(Ads::IsAdReady(AdType::Interstitial));
    Ads::ShowInterstitial([&](bool ok) { answers.push_back(ok); }, "Level");
    // Unlike a second network interstitial, this request joins the overlay that is up. It must not
    // save the sound and time state again: it would record volume 0 and scale 0, and closing would
    // then restore silence and stopped time.
    Ads::ShowInterstitialWithoutCooldown([&](bool ok) { answers.push_back(ok); }, "Again");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(answers.empty());
    StepSeconds(6.5);  // the overlay's countdown, on real time
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(quorvel::LocalAd::instance->CloseButton()->gameObject()->activeSelf());
    // The answers come within the click itself, without a frame step.
    quorvel::LocalAd::instance->CloseButton()->onClick().Invoke();
    // Both requests answered once, and what was saved is what was there before the first.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(local, (std::vector<std::string>{"Level", "Again"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(Provider, BannerShowsWhenLoadedAndHidesThroughTheQueue) {
    StartAds();
    std::vector<bool> states;
    Ads::OnBannerState.Add(engine::Delegate<bool>::Closure(this, [&](bool shown) { states.push_back(shown); }));
    // Asked for before the banner is loaded, so nothing is shown yet. The request is remembered
    // and carried out by a later readiness check.
    Ads::ShowBanner();
    EXPECT_FALSE(Called("ShowBanner banner-id"));
    sdk->FireLoaded(AdFormat::Banner);
    StepSeconds(1.2);
    EXPECT_TRUE(Called("SetBannerPlacement banner-id banner_1.0.0"));
    EXPECT_TRUE(Called("ShowBanner banner-id"));
    EXPECT_EQ(states, std::vector<bool>{true});
    enum class Reason { Purchase = 1 };
    Ads::AddNoAdsReasons(Reason::Purchase);
    // The SDK is told to hide at once, while listeners of OnBannerState hear of it in the next
    // frame step.
    EXPECT_TRUE(Called("HideBanner banner-id"));
    Step();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Ads::IsBannerShown());
    EXPECT_TRUE(Ads::HasNoAdsReasons(Reason::Purchase));
    // The event outlives the test and its listener writes to a local vector, so it has to come off
    // before the vector is gone. The fixture given as the closure's target is the key for removal.
    Ads::OnBannerState.RemoveTarget(this);
}

TEST_F(Provider, BannerRectFollowsTheFormulaAndRefusesAZeroScale) {
    quorvel::AdsSettings s = Settings();
    StartAds(s);
    // Together with a 50-unit banner at density 2, which is 100 pixels, these inputs give y = 110
    // / 2 = 55, width = 660 / 2 = 330 and height = 180 / 2 = 90.
    device.screen.safeArea = {0.0f, 40.0f, 1080.0f, 1880.0f};
    sdk->adaptiveBannerHeight = 50.0f;
    sdk->density = 2.0f;
    const engine::Rect r = Ads::GetBannerRect(2.0f, 10.0f, 20.0f, 30.0f);
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.y, (10.0f + 100.0f) / 2.0f);
    EXPECT_FLOAT_EQ(r.width, (2.0f * 320.0f + 20.0f) / 2.0f);
    EXPECT_FLOAT_EQ(r.height, (40.0f + 30.0f + 10.0f + 100.0f) / 2.0f);
    // The scale is a divisor in each formula, so zero is rejected with an exception instead of
    // producing an infinite rectangle.
    EXPECT_THROW(Ads::GetBannerRect(0.0f, 0, 0, 0), std::invalid_argument);
}

TEST_F(Provider, NoSdkBoundLeavesAdsOff) {
    // Unbinds the SDK that the KitTest constructor put in place; it must happen before Initialize,
    // which looks for one.
    services::AdMediationSdk::Use(nullptr);
    Ads::Initialize(Settings());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no ad mediation SDK"));
    EXPECT_FALSE(Ads::IsAdReady(AdType::Rewarded));
    std::optional<bool> answer;
    Ads::ShowRewarded([&](bool ok) { answer = ok; });
    // Without an SDK a request is still answered, and at once, so game code waiting for a reward
    // doesn't hang.
    EXPECT_EQ(answer, false);
    // A few frames check that the per-frame update also copes with having no SDK behind it.
    Step(3);
}

}  // namespace
