// The interstitial gate and its requests, the idle interstitial and the ad-break check, through
// the kit's facade with a provider the test answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/InputDevice.h"
#include "tests/game/monetization/AdsScene.h"

using game::InterstitialPlacementTypes;
using heli::test::AdsScene;

namespace {

using Placement = InterstitialPlacementTypes;

class Interstitials : public AdsScene {
protected:
    void SetUp() override { Boot(); }
    // A player at the screen: a key pressed every ten seconds keeps the idle interstitial away.
    void Playing(double seconds) {
        // The last subtraction may take the value below zero, which simply ends the loop.
        while (seconds > 0.0) {
            engine::InputDevice::KeyPress(engine::KeyCode::Space);
            Seconds(std::min(seconds, 10.0));
            seconds -= 10.0;
        }
    }
};

struct GateCase {
    const char* name;
    bool adsEnabled, battleDone, hubDone, kitReady;
};
// gtest finds this through the argument's namespace, so it has to stay in the same one as
// GateCase.
[[maybe_unused]] static void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

// Derives from AdsScene and not from Interstitials, so nothing boots the scene beforehand and the
// test body calls Boot itself.
class InterstitialGate : public AdsScene, public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterstitialGate, PassesOnlyWithAdsOnBothTutorialsDoneAndAnAdReady) {
    const GateCase& c = GetParam();
    Boot();
    save->Data().Ads.IsAdsEnabled = c.adsEnabled;
    save->Data().Tutorial.IsBattleTutorialCompleted = c.battleDone;
    save->Data().Tutorial.IsHubTutorialCompleted = c.hubDone;
    kit.provider->ready[quorvel::AdType::Interstitial] = c.kitReady;
    // The gate is a plain AND of the four conditions. Each refusing case turns off exactly one of
    // them, so a failure points at the condition that was ignored.
    const bool passes = c.adsEnabled && c.battleDone && c.hubDone && c.kitReady;

    EXPECT_EQ(ads->IsReadyToShowInterstitial(), passes);
    // Asking whether an ad is ready uses nothing up, so the request made straight after it must
    // get the same answer.
    EXPECT_EQ(game::IInterstitialAdsSeam::Request(Placement::OnGoToHub, 0.0f), passes) << "the callers go through the gate";
    // An accepted request reaches the kit on a later frame, so the provider's log is read after a
    // step.
    Step();
    EXPECT_EQ(kit.Shows(), passes ? std::vector<std::string>{"ShowInterstitial OnGoToHub"} : std::vector<std::string>{});
    EXPECT_EQ(interstitialsShown.size(), passes ? 1u : 0u) << "a refusal raises nothing";
}

INSTANTIATE_TEST_SUITE_P(Gate, InterstitialGate,
                         ::testing::Values(GateCase{"Open", true, true, true, true},
                                           GateCase{"AdsRemoved", false, true, true, true},
                                           GateCase{"BattleTutorial", true, false, true, true},
                                           GateCase{"HubTutorial", true, true, false, true},
                                           GateCase{"KitNotReady", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interstitials, AnAnswerIsTakenUpTheFrameAfterAndCountedAtItsPlacement) {
    // The announcement is made inside the call itself, while the kit hears of the request only
    // after the next step.
    ASSERT_TRUE(ads->TryToShowInterstitial(Placement::OnRestart, 0.0f));
    EXPECT_EQ(interstitialsShown, std::vector<Placement>{Placement::OnRestart});
    Step();
    ASSERT_EQ(kit.Shows(), std::vector<std::string>{"ShowInterstitial OnRestart"});
    EXPECT_TRUE(ads->IsInterstitialShowed());
    EXPECT_FALSE(ads->TryToShowInterstitial(Placement::OnGoToHub, 0.0f)) << "one request out at a time";

    Step(30);
    // Calls the callback the provider was handed with the request. It only leaves the answer to be
    // picked up; the events and the count follow in the next frame.
    kit.provider->interstitial(true);
    EXPECT_EQ(closed, 0) << "the answer waits for the next frame";
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(answered, (std::vector<std::pair<Placement, bool>>{{Placement::OnRestart, true}}));
    EXPECT_EQ(Analytics().GetInterstitial(Placement::OnRestart), 1);
    EXPECT_FALSE(ads->IsInterstitialShowed());
    EXPECT_TRUE(ads->TryToShowInterstitial(Placement::OnGoToHub, 0.0f)) << "answered: the next may go";
}

TEST_F(Interstitials, AnAnswerGivenInsideTheRequestIsHandledOnceAndALateSecondAnswerIsIgnored) {
    // Makes the provider answer from within its show call, here with a refusal, before that call
    // has returned to the ads code.
    kit.provider->interstitialAtOnce = false;
    ASSERT_TRUE(ads->TryToShowInterstitial(Placement::OnSwitchHubCategory, 0.0f));
    Step(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(answered, (std::vector<std::pair<Placement, bool>>{{Placement::OnSwitchHubCategory, false}}))
        << "a refused ad counts like a shown one";
    EXPECT_EQ(Analytics().GetInterstitial(Placement::OnSwitchHubCategory), 1);

    // The first answer has already closed this request, so neither the closed event nor the saved
    // count may move again.
    kit.provider->interstitial(true);  // the same request answered again
    Step(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Analytics().GetInterstitial(Placement::OnSwitchHubCategory), 1);
}

// No frame runs between the two calls, so the first request must block the second before the kit
// has heard of either.
TEST_F(Interstitials, TwoRequestsInOneFrameSendOneAd) {
    EXPECT_TRUE(game::IInterstitialAdsSeam::Request(Placement::OnGoToHub, 0.0f));
    EXPECT_FALSE(game::IInterstitialAdsSeam::Request(Placement::OnGoToHub, 0.0f));
    Step(3);
    EXPECT_EQ(kit.Shows(), std::vector<std::string>{"ShowInterstitial OnGoToHub"});
    EXPECT_EQ(interstitialsShown.size(), 1u);
}

TEST_F(Interstitials, ADelayedRequestReachesTheKitAfterItsDelayOfGameTime) {
    ASSERT_TRUE(ads->TryToShowInterstitial(Placement::OnExitPause, 1.0f));
    // 0.9 s and then 1.1 s in total lie on both sides of the one-second delay, with room for frame
    // length.
    Seconds(0.9);
    EXPECT_TRUE(kit.Shows().empty());
    Seconds(0.2);
    EXPECT_EQ(kit.Shows(), std::vector<std::string>{"ShowInterstitial OnExitPause"});
}

class BadDelay : public AdsScene, public ::testing::WithParamInterface<float> {};

// Waiting on NaN or infinity might never finish, and since one request is out at a time, that
// would block every later one. The second request at the end proves the slot was freed.
TEST_P(BadDelay, ADelayThatIsNoNumberOrBelowZeroAsksAtOnceAndLeavesTheNextRequestFree) {
    Boot();
    ASSERT_TRUE(ads->TryToShowInterstitial(Placement::OnGoToHub, GetParam()));
    Step(2);
    ASSERT_EQ(kit.Shows(), std::vector<std::string>{"ShowInterstitial OnGoToHub"});
    kit.provider->interstitial(true);
    Step(2);
    EXPECT_TRUE(ads->TryToShowInterstitial(Placement::OnRestart, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Delays, BadDelay,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f));

// The idle interstitial.

class IdleInterstitial : public Interstitials {
protected:
    // Reads the saved count, which goes up for every answered request, refusals included.
    int Afk() { return Analytics().GetInterstitial(Placement::AFK); }
    // A step follows both the press and the release, so each is seen in a frame of its own.
    void Touch() {
        engine::InputDevice::TouchBegin(0, {10.0f, 10.0f});
        Step();
        engine::InputDevice::TouchEnd(0);
        Step();
    }
};

// The idle request goes out although the kit has no ad ready, unlike requests through the gate.
// The checks at 29, 31, 59 and 61 s bracket the two moments, near 30 and 60 s, at which it is due.
TEST_F(IdleInterstitial, ComesAfterThirtySecondsWithoutInputAtMostOncePerThirtyEvenWithoutAnAdReady) {
    kit.provider->ready[quorvel::AdType::Interstitial] = false;  // never asked
    Seconds(29.0);
    EXPECT_EQ(Afk(), 0);
    Seconds(2.0);
    EXPECT_EQ(interstitialsShown, std::vector<Placement>{Placement::AFK});
    EXPECT_EQ(Afk(), 1) << "the kit's refusal still counts";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(answered, (std::vector<std::pair<Placement, bool>>{{Placement::AFK, false}}));
    Seconds(28.0);
    EXPECT_EQ(Afk(), 1);
    Seconds(2.0);
    EXPECT_EQ(Afk(), 2);
}

TEST_F(IdleInterstitial, ATouchOrAReturnFromTheBackgroundRestartsTheIdleClock) {
    Seconds(20.0);
    Touch();
    Seconds(25.0);
    EXPECT_TRUE(interstitialsShown.empty()) << "45 s in, 25 s after the touch";
    rt().SimulatePause(60.0);  // away for a minute, then back
    Seconds(25.0);
    EXPECT_TRUE(interstitialsShown.empty()) << "the return counts as input";
    // 25 + 6 = 31 s since the return, just past the limit.
    Seconds(6.0);
    EXPECT_EQ(interstitialsShown, std::vector<Placement>{Placement::AFK});
    EXPECT_EQ(kit.Shows(), std::vector<std::string>{"ShowInterstitial AFK"});
}

// Each 40 s stretch is longer than the idle limit, so only the blocking condition can explain the
// silence.
TEST_F(IdleInterstitial, NoneWhileTheAppIsInTheBackgroundDuringATutorialOrWithAdsRemoved) {
    rt().SetApplicationPaused(true);
    Seconds(40.0);
    EXPECT_EQ(Afk(), 0) << "in the background";
    rt().SetApplicationPaused(false);
    save->Data().Tutorial.IsHubTutorialCompleted = false;
    Seconds(40.0);
    EXPECT_EQ(Afk(), 0) << "during the hub tutorial";
    // The tutorial is restored and the ads are removed with no frame in between, so no idle
    // interstitial can slip in and just one condition blocks at a time.
    save->Data().Tutorial.IsHubTutorialCompleted = true;
    save->Data().Ads.IsAdsEnabled = false;
    Seconds(40.0);
    EXPECT_EQ(Afk(), 0) << "ads removed";
    EXPECT_TRUE(kit.Shows().empty());
}

// The ad-break check.

TEST_F(Interstitials, TheAdBreakIsAskedForAfterThreeMinutesWithoutAnInterstitialThenEveryFiveSeconds) {
    Playing(179.9);
    EXPECT_EQ(adBreaks, 0) << "never in the first three minutes";
    Playing(15.1);  // 195 s
    ASSERT_GE(adBreaks, 3);
    // The check runs every five seconds, so the first break may come up to five seconds after the
    // 180 s mark. The small margins allow for frame length.
    EXPECT_GE(adBreakTimes[0], 179.99);
    EXPECT_LE(adBreakTimes[0], 185.05);
    for (size_t i = 1; i < adBreakTimes.size(); ++i) EXPECT_NEAR(adBreakTimes[i] - adBreakTimes[i - 1], 5.0, 0.05);
    EXPECT_TRUE(kit.Shows().empty()) << "the check asks for no ad itself";

    // An answered interstitial pushes the next break three minutes back.
    ASSERT_TRUE(ads->TryToShowInterstitial(Placement::OnGoToHub, 0.0f));
    Step();
    kit.provider->interstitial(true);
    Step();
    // Counted after the answer has been taken up. 175 s stays short of the three minutes, while
    // 185 s covers them plus one full check period.
    const int before = adBreaks;
    Playing(175.0);
    EXPECT_EQ(adBreaks, before);
    Playing(10.0);
    EXPECT_GT(adBreaks, before);
}

TEST_F(Interstitials, AGrantedRewardPushesTheAdBreakBackAsAnInterstitialDoes) {
    Playing(186.0);
    ASSERT_GE(adBreaks, 1);
    ads->TryToShowRewarded(game::RewardedPlacementTypes::X2, engine::Action([] {}));
    // Gives the rewarded request a few frames to reach the provider, whose callback must be set
    // before it is called below.
    Playing(0.3);
    ASSERT_TRUE(kit.provider->rewarded);
    kit.provider->rewarded(true);
    const int before = adBreaks;
    Playing(175.0);
    EXPECT_EQ(adBreaks, before);
    Playing(10.0);
    EXPECT_GT(adBreaks, before);
}

TEST_F(Interstitials, NoAdBreakAfterAdsAreRemovedNorWithoutAnAdReady) {
    Playing(186.0);
    ASSERT_GE(adBreaks, 1);
    const int before = adBreaks;
    // The ten seconds that follow span two checks, both of which must stay silent while no ad is
    // ready.
    kit.provider->ready[quorvel::AdType::Interstitial] = false;
    Playing(10.0);
    EXPECT_EQ(adBreaks, before);
    // An ad is made ready again before ads are switched off, so the last 20 s test the removal
    // alone.
    kit.provider->ready[quorvel::AdType::Interstitial] = true;
    save->Data().Ads.IsAdsEnabled = false;
    Playing(20.0);
    EXPECT_EQ(adBreaks, before);
}

}  // namespace
