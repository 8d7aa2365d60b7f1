// The autoplayer on a lose screen that offers the doubled reward for an ad: it takes the
// offer through the button, watches the ad to its end and lets the reward lead on; when the ad
// ends without its reward it carries on with a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "engine/core/Prefab.h"
#include "engine/data/AssetDatabase.h"
#include "game/interface/windows/AdPause.h"
#include "tests/game/result/ResultAdsScene.h"

namespace {

class AutoplayerAds : public heli::test::ResultAdsScene {
protected:
    AutoplayerAds() { player = heli_app::Autoplayer::Create({}); }

    // The offer taken and the ad asked for, then the player waits for the ad.
    void TakeTheOffer() {
        CompleteTutorials();
        Lose();
        loads.clear();
        Seconds(1.0f);
        ASSERT_EQ(kit.Shows(), std::vector<std::string>{"ShowRewarded X2"}) << "the button was tapped";
        Seconds(5.0f);  // the ad runs
        EXPECT_TRUE(loads.empty()) << "nothing is tapped while the ad runs";
    }

    heli_app::Autoplayer* player = nullptr;
};

TEST_F(AutoplayerAds, TakesTheDoubledRewardWatchesTheAdAndGoesOnToTheHub) {
    TakeTheOffer();
    const int before = save->Resources().SoftCurrency();
    kit.provider->rewarded(true);
    RunChange();
    EXPECT_EQ(loads, std::vector<std::string>{"Hub"});
    EXPECT_GT(save->Resources().SoftCurrency(), before);
}

TEST_F(AutoplayerAds, AnAdEndedWithoutItsRewardIsFollowedByARestart) {
    TakeTheOffer();
    kit.provider->rewarded(false);
    Seconds(1.0f);
    RunChange();
    EXPECT_EQ(loads, std::vector<std::string>{"Tutorial_01"}) << "the mission again";
}

TEST_F(AutoplayerAds, TapsTheAdBreakNoticeAwayBeforeTheScreensButtons) {
    CompleteTutorials();
    StartMission();
    engine::GameObject* go = engine::Instantiate(engine::AssetDatabase::LoadPrefabRef("prefabs/ui/AdPause.json"));
    ASSERT_NE(go, nullptr);
    Step();
    game::AdsSystem::OnNeedToShowAdPause.Invoke();
    const game::AdPause* notice = go->GetComponent<game::AdPause>();
    ASSERT_TRUE(notice->IsActive());
    game::IDamageable& target = *game::EnemyRegistry::AliveEnemies().front().Get();
    target.ApplyDamage({game::WeaponTypes::MachineGun, 100000.0f});
    game::HelicopterHealth::OnPlayerDied.Invoke();
    Seconds(4.0f);
    EXPECT_FALSE(notice->IsActive()) << "tapped away";
    EXPECT_EQ(kit.Shows(), std::vector<std::string>{"ShowRewarded X2"}) << "then the offer under it";
}

TEST_F(AutoplayerAds, TapsNothingWhileAnAdHoldsThePhoneInTheBackground) {
    CompleteTutorials();
    kit.provider->ready[quorvel::AdType::Rewarded] = false;  // no offer: restart is next
    StartMission();
    loads.clear();
    rt().SetApplicationPaused(true);
    game::HelicopterHealth::OnPlayerDied.Invoke();
    Seconds(4.0f);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(controller->IsChangingScene());
    rt().SetApplicationPaused(false);
    Seconds(2.0f);
    RunChange();
    EXPECT_EQ(loads, std::vector<std::string>{"Tutorial_01"});
}

}  // namespace
