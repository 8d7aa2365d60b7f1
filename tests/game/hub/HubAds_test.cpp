// The hub's requests through the game's ad placements (the start-up scene's) and the kit:
// after the tutorials the tabs and Play ask at OnSwitchHubCategory; the hub tutorial's last
// Play asks for none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/monetization/AdsSystem.h"
#include "tests/game/hub/HubMenuScene.h"
#include "tests/game/monetization/KitAds.h"

namespace {

using heli::test::HubMenuTest;
using Types = game::HelicopterTypes;

class HubAds : public HubMenuTest {
protected:
    // The start-up scene's placements, not the menu tests' fake.
    HubAds() { game::IInterstitialAdsSeam::SetCurrent(nullptr); }

    heli::test::KitAds kit;
};

TEST_F(HubAds, AfterTheTutorialsATabAndPlayAskAtTheTabPlacement) {
    WriteSave(Types::MH6_Little_Bird, {Types::MH6_Little_Bird}, 0, true);
    ASSERT_NE(EnterHub(), nullptr);
    ASSERT_EQ(game::IInterstitialAdsSeam::Current(), game::AdsSystem::Instance()) << "the boot object serves the hub";
    TapOn("HomeTab");
    Step(2);
    ASSERT_EQ(kit.Shows(), std::vector<std::string>{"ShowInterstitial OnSwitchHubCategory"});
    kit.provider->interstitial(true);
    StepSeconds(0.3);
    TapOn("PlayButton");
    Step(2);
    EXPECT_EQ(kit.Shows(), (std::vector<std::string>{"ShowInterstitial OnSwitchHubCategory", "ShowInterstitial OnSwitchHubCategory"}))
        << "Play asks at the tab placement";
}

TEST_F(HubAds, TheHubTutorialsLastPlayAsksForNone) {
    WriteSave(Types::MH6_Little_Bird, {Types::MH6_Little_Bird}, 0, true);
    ASSERT_NE(EnterHub(), nullptr);
    TapOn("HomeTab");
    Step(2);
    ASSERT_EQ(kit.Shows().size(), 1u);
    kit.provider->interstitial(true);
    StepSeconds(0.3);
    const size_t before = kit.Shows().size();
    Record().Tutorial.IsHubTutorialCompleted = false;
    TapOn("PlayButton");
    Step(2);
    EXPECT_TRUE(Record().Tutorial.IsHubTutorialCompleted) << "Play ends the hub tutorial";
    EXPECT_EQ(kit.Shows().size(), before) << "but asked while it still ran";
}

}  // namespace
