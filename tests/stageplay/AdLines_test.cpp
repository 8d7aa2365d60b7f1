// `heli play` prints one line per answered interstitial request and one per ended rewarded
// request, with the placement's name, while its progress log lives.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayLog.h"
#include "game/monetization/AdsSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using AdLines = heli::test::EngineTest;
using game::AdsSystem;
using game::InterstitialPlacementTypes;
using game::RewardedPlacementTypes;
using game::RewardedResultTypes;

TEST_F(AdLines, OneLinePerAnsweredInterstitialAndPerEndedRewardedRequest) {
    ::testing::internal::CaptureStdout();
    {
        heli_app::PlayLog log;
        AdsSystem::OnInterstitialAnswered.Invoke(InterstitialPlacementTypes::OnGoToHub, true);
        AdsSystem::OnInterstitialAnswered.Invoke(InterstitialPlacementTypes::AFK, false);
        AdsSystem::OnRewardedEnded.Invoke(RewardedPlacementTypes::X2, RewardedResultTypes::Earned);
        AdsSystem::OnRewardedEnded.Invoke(RewardedPlacementTypes::FreeMoney, RewardedResultTypes::Closed);
        AdsSystem::OnRewardedEnded.Invoke(RewardedPlacementTypes::X2, RewardedResultTypes::SkipAdToken);
    }
    AdsSystem::OnInterstitialAnswered.Invoke(InterstitialPlacementTypes::OnRestart, true);  // the log is gone
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "ad interstitial OnGoToHub: shown\n"
              "ad interstitial AFK: not shown\n"
              "ad rewarded X2: earned\n"
              "ad rewarded FreeMoney: closed\n"
              "ad rewarded X2: skip-ad token\n");
}

}  // namespace
