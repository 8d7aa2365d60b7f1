/*
 * Checks the rules for showing ads by driving AdsLogic's functions over an explicit AdsState, with
 * a fake provider and an in-memory save in place of the network and the disk. Start builds the
 * state, the tests then move state.Time by hand, and the provider's recorded calls show what was
 * asked of it. A show request is either answered at once or parked in the provider until the test
 * invokes the stored callback, which then updates the same state. What the save says about earlier
 * runs must be in place before Start, which reads it.
 */
#include "kit/AdsLogic.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "tests/kit/FakeAdsProvider.h"

namespace {

using heli::test::FakeAdsProvider;
using heli::test::MemorySave;
using quorvel::AdsLogic;
using quorvel::AdsSettings;
using quorvel::AdsState;
using quorvel::AdType;

class AdsLogicTest : public ::testing::Test {
protected:
    // Calling it twice within a test imitates two runs of the app, since both use the same save.
    // The defaults are a start at time 0 with the network reachable.
    AdsState Start(float time = 0.0f, bool reachable = true) {
        return AdsLogic::InitializeState(settings, provider, save, time, reachable);
    }
    // Left at its defaults unless a test changes it, and the cooldowns of 90 and 60 seconds
    // expected below rest on those defaults.
    AdsSettings settings;
    FakeAdsProvider provider;
    MemorySave save;
};

struct CooldownRow {
    const char* name;
    bool firstRun;
    // Seconds since the start, not a clock reading: the test adds them to its start time of 10.
    float elapsed;
    bool ready;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const CooldownRow& c, std::ostream* os) { *os << c.name; }

class InterstitialCooldown : public AdsLogicTest, public ::testing::WithParamInterface<CooldownRow> {};

TEST_P(InterstitialCooldown, ReadyOnlyOnceTheCooldownHasPassed) {
    const CooldownRow& row = GetParam();
    // A stored first-open key makes this a later run. It has to be written before Start, which
    // looks for it and picks the cooldown accordingly.
    if (!row.firstRun) save.SetInt(AdsLogic::FIRST_OPEN, 1);
    provider.ready[AdType::Interstitial] = true;
    // Starting at 10 instead of 0 shows that the cooldown counts from the start: in the first run
    // the ad is refused at 99.9 and ready at 100.
    AdsState state = Start(10.0f);
    EXPECT_EQ(state.FirstInterFirstSession, row.firstRun);
    state.Time = 10.0f + row.elapsed;
    EXPECT_EQ(AdsLogic::IsAdReady(state, settings, provider, AdType::Interstitial), row.ready);

    // An optional keeps "not answered yet" apart from "answered false", which a plain bool could
    // not.
    std::optional<bool> answer;
    AdsLogic::ShowInterstitial(settings, state, provider, [&](bool ok) { answer = ok; }, "P");
    if (row.ready) {
        // The request is with the provider now, and the answer has to wait until the ad has ended.
        // A refused request, below, is answered within the call.
        EXPECT_FALSE(answer.has_value());
        ASSERT_TRUE(provider.interstitial);
    } else {
        EXPECT_EQ(answer, false);
        EXPECT_FALSE(provider.interstitial);
    }
}

// The limit itself counts as passed: 60.0 is enough in a later run and 59.9 is not. The same 60
// seconds are too short in the first run, which needs 90.
INSTANTIATE_TEST_SUITE_P(Table, InterstitialCooldown,
                         ::testing::Values(CooldownRow{"FirstRunAt89s", true, 89.9f, false},
                                           CooldownRow{"FirstRunAt90s", true, 90.0f, true},
                                           CooldownRow{"FirstRunAt60s", true, 60.0f, false},
                                           CooldownRow{"LaterRunAt59s", false, 59.9f, false},
                                           CooldownRow{"LaterRunAt60s", false, 60.0f, true},
                                           CooldownRow{"LaterRunAt61s", false, 61.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsLogicTest, FirstStartStoresTheFirstOpenKeyAndStartsTheNetwork) {
    AdsState state = Start(3.0f);
    EXPECT_TRUE(state.FirstInterFirstSession);
    EXPECT_EQ(save.GetInt(AdsLogic::FIRST_OPEN, 0), 1);
    EXPECT_EQ(state.InterstitialCooldown, 90.0f);
    EXPECT_EQ(state.LastInterstitialTime, 3.0f);
    EXPECT_TRUE(state.ShowBanner);
    EXPECT_EQ(provider.calls.front(), "Initialize");
    EXPECT_FALSE(provider.ageRestricted);

    save.SetInt(AdsLogic::AGE_RESTRICTION, 1);
    // The first Start has stored the first-open key in this save, so the second one counts as a
    // later run with the 60 second cooldown. It also hands the stored age restriction to the
    // provider.
    AdsState later = Start();
    EXPECT_FALSE(later.FirstInterFirstSession);
    EXPECT_EQ(later.InterstitialCooldown, 60.0f);
    EXPECT_TRUE(provider.ageRestricted);
}

TEST_F(AdsLogicTest, ASuccessfulInterstitialRestartsTheRegularCooldown) {
    provider.ready[AdType::Interstitial] = true;
    AdsState state = Start();
    // Past the first run's 90 seconds, so the request gets through to the provider.
    state.Time = 100.0f;
    std::optional<bool> answer;
    AdsLogic::ShowInterstitial(settings, state, provider, [&](bool ok) { answer = ok; }, "");
    ASSERT_TRUE(provider.interstitial);
    EXPECT_EQ(provider.calls.back(), "ShowInterstitial placeholder");  // the default placement
    // The clock moves on while the ad is up. The new cooldown counts from its end at 130, not from
    // the request at 100, and the full 60 seconds remain.
    state.Time = 130.0f;
    provider.interstitial(true);
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(state.FirstInterFirstSession);
    EXPECT_EQ(state.LastInterstitialTime, 130.0f);
    EXPECT_EQ(state.InterstitialCooldown, 60.0f);
    EXPECT_FLOAT_EQ(AdsLogic::GetInterstitialCooldownRemainder(state), 60.0f);
}

TEST_F(AdsLogicTest, AFailedInterstitialLeavesTheCooldownAlone) {
    provider.ready[AdType::Interstitial] = true;
    AdsState state = Start();
    state.Time = 100.0f;
    std::optional<bool> answer;
    AdsLogic::ShowInterstitial(settings, state, provider, [&](bool ok) { answer = ok; }, "P");
    // A failure is passed on to the caller but uses nothing up: the last time stays 0 and the
    // first-run flag stays set, so another try need not wait.
    provider.interstitial(false);
    EXPECT_EQ(answer, false);
    EXPECT_EQ(state.LastInterstitialTime, 0.0f);
    EXPECT_TRUE(state.FirstInterFirstSession);
}

TEST_F(AdsLogicTest, ANoAdsReasonAnswersTrueAtOnceAndRestartsTheCooldown) {
    provider.ready[AdType::Interstitial] = true;
    AdsState state = Start();
    // Reasons are bits of a mask, so several can be held at once and removed separately. Adding
    // one takes the banner down but keeps the wish for it, so that it can return later.
    AdsLogic::AddNoAdsReasons(state, 0b100, provider);
    EXPECT_EQ(provider.calls.back(), "HideBanner");
    EXPECT_TRUE(state.ShowBanner);  // the wish stays
    state.Time = 95.0f;
    std::optional<bool> answer;
    AdsLogic::ShowInterstitial(settings, state, provider, [&](bool ok) { answer = ok; }, "P");
    // With ads switched off the caller is told true, as after a shown ad, so its flow goes on. The
    // cooldown restarts at 95 although the provider was not asked for anything.
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(provider.interstitial);
    EXPECT_EQ(state.LastInterstitialTime, 95.0f);
    EXPECT_FALSE(AdsLogic::IsAdReady(state, settings, provider, AdType::Interstitial));
    // The mask is printed in binary, so 0b100 reads as 100.
    EXPECT_NE(state.ToString().find("no ads = 100"), std::string::npos);
}

TEST_F(AdsLogicTest, ARewardRestartsTheCooldownAtTheAfterRewardValueEvenInTheFirstRun) {
    provider.ready[AdType::Rewarded] = true;
    provider.ready[AdType::Interstitial] = true;
    AdsState state = Start();
    // Well inside the first run's 90 seconds. The reward replaces that wait with 60 seconds from
    // now, so an interstitial is ready at 20 + 60 = 80, earlier than the 90 it would have taken.
    state.Time = 20.0f;
    std::optional<bool> answer;
    AdsLogic::ShowRewarded(settings, state, provider, [&](bool ok) { answer = ok; }, "Reward");
    // Set while the rewarded ad is up, so that coming back from it does not bring an app-open ad
    // on top.
    EXPECT_TRUE(state.PausedByAppOpenOrReward);
    provider.rewarded(true);
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(state.FirstInterFirstSession);
    EXPECT_EQ(state.InterstitialCooldown, 60.0f);
    state.Time = 79.0f;
    EXPECT_FALSE(AdsLogic::IsAdReady(state, settings, provider, AdType::Interstitial));
    state.Time = 80.0f;
    EXPECT_TRUE(AdsLogic::IsAdReady(state, settings, provider, AdType::Interstitial));
}

TEST_F(AdsLogicTest, NoRewardedAdAnswersFalseAtOnceWithoutTouchingTheCooldown) {
    AdsState state = Start();
    std::optional<bool> answer;
    AdsLogic::ShowRewarded(settings, state, provider, [&](bool ok) { answer = ok; }, "Reward");
    // No format was marked ready, so the request ends here. The first-run flag and the app-open
    // block must stay as they were, as no ad was shown.
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(state.FirstInterFirstSession);
    EXPECT_FALSE(state.PausedByAppOpenOrReward);
}

TEST_F(AdsLogicTest, FallbackServesARewardWithAnInterstitialEvenDuringTheCooldown) {
    provider.ready[AdType::Interstitial] = true;
    AdsState state = Start();
    // A ready interstitial alone does not make a reward available; the fallback mode has to be
    // switched on first.
    EXPECT_FALSE(AdsLogic::IsAdReady(state, settings, provider, AdType::Rewarded));
    AdsLogic::SetRewardsFallbackMode(state, true);
    state.Time = 5.0f;  // the interstitial cooldown runs
    EXPECT_TRUE(AdsLogic::IsAdReady(state, settings, provider, AdType::Rewarded));
    std::optional<bool> answer;
    AdsLogic::ShowRewarded(settings, state, provider, [&](bool ok) { answer = ok; }, "");
    EXPECT_EQ(provider.calls.back(), "ShowInterstitial placeholder");
    ASSERT_TRUE(provider.interstitial);
    provider.interstitial(true);
    EXPECT_EQ(answer, true);
    // Although it served as a reward, the ad counts as an interstitial: the cooldown restarts at 5
    // with the regular 60 seconds.
    EXPECT_EQ(state.LastInterstitialTime, 5.0f);
    EXPECT_EQ(state.InterstitialCooldown, 60.0f);

    provider.ready[AdType::Interstitial] = false;
    // Cleared so that the true from the earlier reward cannot be taken for the answer to the next
    // request.
    answer.reset();
    AdsLogic::ShowRewardedWithFallback(settings, state, provider, [&](bool ok) { answer = ok; }, "");
    EXPECT_EQ(answer, false);
}

TEST_F(AdsLogicTest, OfflineTheHouseAdStandsInForTheInterstitial) {
    AdsState state = Start(0.0f, false);
    state.Time = 200.0f;
    // The provider has no interstitial ready. Being offline with the setting on is enough, once
    // the 90 seconds have passed.
    EXPECT_TRUE(AdsLogic::IsAdReady(state, settings, provider, AdType::Interstitial));
    std::optional<bool> answer;
    AdsLogic::ShowInterstitial(settings, state, provider, [&](bool ok) { answer = ok; }, "Level");
    EXPECT_EQ(provider.calls.back(), "ShowLocalAd Level");
    EXPECT_FALSE(answer.has_value());
    provider.localAd(true);
    EXPECT_EQ(answer, true);

    settings.FakeAdIfNotInterstitial = false;
    // Even if the cooldown had restarted at 200, it would be over by 260. The refusal at 400
    // therefore comes from the setting.
    state.Time = 400.0f;
    EXPECT_FALSE(AdsLogic::IsAdReady(state, settings, provider, AdType::Interstitial));
    answer.reset();
    AdsLogic::ShowInterstitial(settings, state, provider, [&](bool ok) { answer = ok; }, "Level");
    EXPECT_EQ(answer, false);
}

TEST_F(AdsLogicTest, BannerWishAndNoAdsReasons) {
    AdsState state = Start();
    AdsLogic::AddNoAdsReasons(state, 1, provider);
    // Adding the reason may itself record a call, so the list is emptied to leave just what
    // ShowBanner does.
    provider.calls.clear();
    AdsLogic::ShowBanner(settings, state, provider, "");
    EXPECT_TRUE(provider.calls.empty());  // suppressed

    AdsLogic::RemoveNoAdsReasons(state, 1, settings, provider);
    EXPECT_EQ(provider.calls.back(), "ShowBanner ");
    settings.ShowBannerOnStart = false;
    // 3 sets the bits 1 and 2. Taking 1 away leaves 2 standing, so ads stay off until that one is
    // removed as well.
    AdsLogic::AddNoAdsReasons(state, 3, provider);
    AdsLogic::RemoveNoAdsReasons(state, 1, settings, provider);
    EXPECT_TRUE(AdsLogic::HasNoAdsReasons(state, 2));
    provider.calls.clear();
    AdsLogic::RemoveNoAdsReasons(state, 2, settings, provider);
    EXPECT_TRUE(provider.calls.empty());  // ShowBannerOnStart off: no banner

    // A banner that is not ready is loaded and shown when it arrives, if still wanted.
    AdsLogic::ShowBanner(settings, state, provider, "");
    // One load was asked for, so index 0 below is the banner's callback.
    ASSERT_EQ(provider.loads.size(), 1u);
    AdsLogic::HideBanner(state, provider);
    provider.calls.clear();
    // The load finishes after HideBanner has withdrawn the wish. The callback must look at the
    // current wish, not at the one held when the load began.
    provider.loads[0].second();
    EXPECT_TRUE(provider.calls.empty());
}

TEST_F(AdsLogicTest, PreloadChainFollowsAutoLoadAndStopsAtAFormatThatNeverLoads) {
    AdsState state = Start();
    AdsLogic::PreloadAds(settings, state, provider);
    ASSERT_EQ(provider.loads.size(), 1u);
    EXPECT_EQ(provider.loads[0].first, AdType::Interstitial);
    // Invoking the stored callback stands for a finished load, and it is this that asks for the
    // next format. The size is asserted before each new index is used.
    provider.loads[0].second();
    ASSERT_EQ(provider.loads.size(), 2u);
    EXPECT_EQ(provider.loads[1].first, AdType::Rewarded);
    provider.loads[1].second();
    ASSERT_EQ(provider.loads.size(), 3u);
    EXPECT_EQ(provider.loads[2].first, AdType::AppOpen);
    // The app-open load never completes: the banner is never asked for.
    EXPECT_EQ(provider.loads.size(), 3u);
    provider.loads[2].second();
    ASSERT_EQ(provider.loads.size(), 4u);
    provider.calls.clear();
    // The last load's arrival shows the banner without another request, as the wish for it has
    // been set since the start.
    provider.loads[3].second();
    EXPECT_EQ(provider.calls, std::vector<std::string>{"ShowBanner "});
}

struct ResumeRow {
    const char* name;
    // Seconds between the pause and the resume. The three flags after it are conditions that can
    // allow or block the ad, and shows is the expected outcome.
    float background;
    bool active;
    bool skip;
    bool pausedByReward;
    bool shows;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ResumeRow& c, std::ostream* os) { *os << c.name; }

class AppOpenOnResume : public AdsLogicTest, public ::testing::WithParamInterface<ResumeRow> {};

TEST_P(AppOpenOnResume, ShowsOnlyAfterMoreThanTheCooldownInTheBackground) {
    const ResumeRow& row = GetParam();
    engine::FakeDevice device;
    // The device is a global pointer to a local object here, so it is put back to null at the end
    // of the test.
    engine::Device::Use(&device);
    settings.AppOpenAdsActive = row.active;
    provider.ready[AdType::AppOpen] = true;
    AdsState state = Start();
    state.PausedByAppOpenOrReward = row.pausedByReward;
    if (row.skip) AdsLogic::SkipNextAppOpen(state);
    // The pause notes the time and the resume judges the difference. With a pause at 10, a resume
    // at 190 is exactly 180 seconds and shows nothing, while 191 does.
    AdsLogic::OnPause(settings, state, provider, true, 10.0f);
    AdsLogic::OnPause(settings, state, provider, false, 10.0f + row.background);
    EXPECT_EQ(provider.appOpen != nullptr, row.shows);
    if (row.shows) {
        EXPECT_EQ(provider.calls.back(), "ShowAppOpen appopen");
        EXPECT_TRUE(state.PausedByAppOpenOrReward);
    }
    // The resume uses the skip up whether or not an ad was due; in rows that do not ask for one it
    // was false all along.
    EXPECT_FALSE(state.SkipNextAppOpen);
    engine::Device::Use(nullptr);
}

// Exactly 180 seconds is still too short, unlike the interstitial's limit. The last three rows use
// 500, far past it, so their flag alone explains why nothing shows.
INSTANTIATE_TEST_SUITE_P(Table, AppOpenOnResume,
                         ::testing::Values(ResumeRow{"Exactly180s", 180.0f, true, false, false, false},
                                           ResumeRow{"After181s", 181.0f, true, false, false, true},
                                           ResumeRow{"Short", 30.0f, true, false, false, false},
                                           ResumeRow{"NotActive", 500.0f, false, false, false, false},
                                           ResumeRow{"Skipped", 500.0f, true, true, false, false},
                                           ResumeRow{"DuringARewardedAd", 500.0f, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsLogicTest, TheResumeAfterASkippedOneIsJudgedNormally) {
    settings.AppOpenAdsActive = true;
    provider.ready[AdType::AppOpen] = true;
    AdsState state = Start();
    AdsLogic::SkipNextAppOpen(state);
    AdsLogic::OnPause(settings, state, provider, true, 0.0f);
    // The 1000 seconds away would be enough for an ad, so the skip is what stops it.
    AdsLogic::OnPause(settings, state, provider, false, 1000.0f);
    EXPECT_FALSE(provider.appOpen);
    AdsLogic::OnPause(settings, state, provider, true, 1000.0f);
    // Measured from the second pause at 1000: 200 seconds, which is more than 180, and the skip is
    // already spent.
    AdsLogic::OnPause(settings, state, provider, false, 1200.0f);
    EXPECT_TRUE(provider.appOpen);
}

TEST_F(AdsLogicTest, CompletionsAndRewardedClosesEndTheAppOpenBlock) {
    AdsState state = Start();
    state.PausedByAppOpenOrReward = true;
    // Closing an interstitial says nothing about a rewarded ad, so the block stays. Closing a
    // rewarded ad lifts it, and so does the completion of an interstitial.
    AdsLogic::OnAdClosed(state, AdType::Interstitial);
    EXPECT_TRUE(state.PausedByAppOpenOrReward);
    AdsLogic::OnAdClosed(state, AdType::Rewarded);
    EXPECT_FALSE(state.PausedByAppOpenOrReward);
    state.PausedByAppOpenOrReward = true;
    AdsLogic::OnAdCompleted(settings, state, provider, AdType::Interstitial);
    EXPECT_FALSE(state.PausedByAppOpenOrReward);
}

TEST_F(AdsLogicTest, SmallOperations) {
    AdsState state = Start();
    state.FirstInterFirstSession = true;
    // The first value is taken during the first session and the second afterwards, so the same
    // call gives 30 here and 45 once the flag is cleared.
    AdsLogic::UpdateCurrentInterCooldowns(state, 30.0f, 45.0f);
    EXPECT_EQ(state.InterstitialCooldown, 30.0f);
    state.FirstInterFirstSession = false;
    AdsLogic::UpdateCurrentInterCooldowns(state, 30.0f, 45.0f);
    EXPECT_EQ(state.InterstitialCooldown, 45.0f);
    state.Time = 100.0f;
    // 100 seconds have gone by on a cooldown of 45. The remainder stops at 0 instead of going down
    // to -55.
    EXPECT_EQ(AdsLogic::GetInterstitialCooldownRemainder(state), 0.0f);
    // Despite its name, a reset starts the wait again from the current time; it does not make an
    // ad ready.
    AdsLogic::ResetInterstitialCooldown(state);
    EXPECT_EQ(state.LastInterstitialTime, 100.0f);
    EXPECT_EQ(AdsLogic::VerifyPlacementNotEmpty("", settings), "placeholder");
    EXPECT_EQ(AdsLogic::VerifyPlacementNotEmpty("X", settings), "X");
    // The choice goes both to the save, for later runs, and to the provider, for this one.
    AdsLogic::SetAgeRestriction(provider, save, true);
    EXPECT_EQ(save.GetInt(AdsLogic::AGE_RESTRICTION, 0), 1);
    EXPECT_TRUE(provider.ageRestricted);
}

}  // namespace
