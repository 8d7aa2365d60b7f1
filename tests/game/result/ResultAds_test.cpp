// The result screens' requests through the game's ad placements and the kit: no interstitial
// while the battle tutorial runs, one at OnGoToHub for continue afterwards however often it is
// pressed in a frame, and the lose screen's doubled reward paid by an ad or by a skip-ad token.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/game/result/ResultAdsScene.h"

namespace {

using ResultAds = heli::test::ResultAdsScene;

TEST_F(ResultAds, DuringTheBattleTutorialTheWinScreenAsksForNoInterstitial) {
    StartMission();
    KillAll();
    WaitForScreen();
    TapOn("WinTutorialButton");
    RunChange();
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Tutorial_02");
    Step(10);
    EXPECT_TRUE(kit.Shows().empty()) << kit.Shows().front();
}

TEST_F(ResultAds, AfterTheTutorialsContinueAsksOnceAtOnGoToHubEvenPressedTwiceInAFrame) {
    CompleteTutorials();
    StartMission();
    KillAll();
    WaitForScreen();
    engine::Button* button = On<engine::Button>("WinHubButton");
    ASSERT_NE(button, nullptr);
    button->onClick().Invoke();
    button->onClick().Invoke();
    RunChange();
    EXPECT_EQ(kit.Shows(), std::vector<std::string>{"ShowInterstitial OnGoToHub"});
    kit.provider->interstitial(true);
    Step(2);
    EXPECT_EQ(save->Data().Analytics.GetInterstitial(game::InterstitialPlacementTypes::OnGoToHub), 1);
}

TEST_F(ResultAds, TheDoubledRewardComesWithTheWatchedAdAndContinues) {
    CompleteTutorials();
    Lose();
    const int reward = lastTotal;
    const int before = save->Resources().SoftCurrency();
    ASSERT_TRUE(Visible("LoseX2Button")) << "an ad is ready";
    TapOn("LoseX2Button");
    Seconds(0.3f);
    ASSERT_EQ(kit.Shows(), std::vector<std::string>{"ShowRewarded X2"});
    loads.clear();
    kit.provider->rewarded(true);
    EXPECT_EQ(save->Resources().SoftCurrency(), before + reward);
    EXPECT_EQ(save->Data().Analytics.GetRewarded(game::RewardedPlacementTypes::X2), 1);
    RunChange();
    EXPECT_EQ(loads, std::vector<std::string>{"Hub"});
    kit.provider->rewarded(true);  // reported twice: paid once
    EXPECT_EQ(save->Resources().SoftCurrency(), before + reward);
}

TEST_F(ResultAds, ASkipAdTokenPaysTheDoubledRewardWithoutAnAd) {
    CompleteTutorials();
    save->Data().SkipAds.SkipAdsAmount = 1;
    Lose();
    const int reward = lastTotal;
    const int before = save->Resources().SoftCurrency();
    EXPECT_EQ(On<engine::Image>("LoseX2Icon")->sprite(), "ui_icon_skip_ads") << "the button says a token pays";
    TapOn("LoseX2Button");
    Seconds(0.3f);
    EXPECT_EQ(save->Resources().SoftCurrency(), before + reward);
    EXPECT_EQ(save->Data().SkipAds.SkipAdsAmount, 0);
    for (const std::string& show : kit.Shows()) EXPECT_EQ(show.find("ShowRewarded"), std::string::npos) << show;
}

}  // namespace
