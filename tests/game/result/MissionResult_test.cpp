// A whole mission to its result screen and on: the enemies die through IDamageable, the win
// screen fades in with the mission's lines and total, and a tap on its button loads the next
// scene; a loss shows the lose screen, whose restart reloads the mission for the first two
// losses in a row and is gone on the third.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/rewards/MissionEndController.h"
#include "tests/game/result/ResultScene.h"

using namespace engine;
using game::FinishUI;
using game::RewardTypes;
using heli::test::ResultScene;

namespace {

// All of these helpers are static and read the game's registry or end controller directly. What
// the screens reported lives in the base scene: shown, lastLines, lastTotal and loads.
class MissionResult : public ResultScene {
protected:
    // The lines the end controller's reward should show on the win screen: the mission's
    // completion first (0 when absent), then every other item but the total, in order.
    static std::vector<FinishUI::Line> ExpectedWinLines(const game::RewardResult& r) {
        // With rewards of completion 50, kills 40 and a currency total of 90, this gives
        // {completion 50}, {kills 40}: the completion moves to the front and the total is left
        // out.
        std::vector<FinishUI::Line> lines{{RewardTypes::MissionCompletion, r.Get(RewardTypes::MissionCompletion)}};
        for (const auto& [type, amount] : r.Rewards())
            if (type != RewardTypes::Currency && type != RewardTypes::MissionCompletion) lines.push_back({type, amount});
        return lines;
    }
    // Needs at least one living enemy, because front() on an empty list is undefined. Call it
    // after StartMission, which checks that two soldiers are there.
    static void KillOne() {
        game::IDamageable& target = *game::EnemyRegistry::AliveEnemies().front().Get();
        target.ApplyDamage({game::WeaponTypes::MachineGun, 100000.0f});
    }
    // Instance() is dereferenced unchecked, so call this while the mission scene and its end
    // controller are up. The tests copy the amounts they need before they leave the scene.
    static const game::RewardResult& Reward() { return game::MissionEndController::Instance()->LastRewardResult(); }
};

TEST_F(MissionResult, KillingEveryEnemyShowsTheWinScreenAndItsButtonLeadsToTheHub) {
    // The tutorial flags have to be set before the win screen comes up, since they decide which
    // button it offers. With both set it is WinHubButton; the next test leaves them unset and gets
    // WinTutorialButton.
    CompleteTutorials();
    StartMission();
    EXPECT_FALSE(On<CanvasGroup>("WinScreen")->blocksRaycasts()) << "hidden screens let taps through";
    KillAll();
    // One frame is enough for the stats to be taken, yet too few for the screen. The two checks
    // below hold these moments apart.
    Step();
    ASSERT_TRUE(game::MissionEndController::Instance()->LastBattleStats().has_value());
    EXPECT_TRUE(shown.empty()) << "the screen waits its delay";
    WaitForScreen();

    ASSERT_EQ(shown, std::vector<std::string>{"Win"});
    EXPECT_EQ(lastLines, ExpectedWinLines(Reward()));
    EXPECT_EQ(lastLines.front().Type, RewardTypes::MissionCompletion);
    EXPECT_GT(lastLines.front().Amount, 0) << "the first win pays the mission";
    bool kills = false;
    for (const FinishUI::Line& l : lastLines) kills = kills || (l.Type == RewardTypes::EnemyKills && l.Amount > 0);
    EXPECT_TRUE(kills) << "two soldiers were killed";
    // A copy, so the number stays usable whatever becomes of the controller's result. A total of
    // 90 must read "90$" on the screen.
    const int total = Reward().Get(RewardTypes::Currency);
    EXPECT_GT(total, 0);
    EXPECT_EQ(lastTotal, total);
    EXPECT_EQ(TextOf("WinTotal"), std::to_string(total) + "$");
    EXPECT_EQ(TextOf("WinTotalName"), "Total:");
    EXPECT_EQ(TextOf("WinHeader"), "Mission " + game::MissionController::CurrentMissionName + " complete");
    // Exact equality works because WaitForScreen adds 36 frames after the screen is reported, by
    // which time the fade must have ended at full alpha.
    EXPECT_EQ(On<CanvasGroup>("WinScreen")->alpha(), 1.0f);
    EXPECT_FALSE(Visible("WinTutorialButton"));
    ASSERT_TRUE(Visible("WinHubButton"));
    EXPECT_EQ(TextOf("WinHubButtonText"), "Continue");
    EXPECT_EQ(On<CanvasGroup>("LoseScreen")->alpha(), 0.0f);

    // The boot and mission scenes have already been recorded in loads. Emptying it here leaves
    // just what the tap causes.
    loads.clear();
    TapOn("WinHubButton");
    RunChange();
    EXPECT_EQ(loads, std::vector<std::string>{"Hub"});
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Hub");
    // The requests are not emptied beforehand, so this also shows that starting and winning the
    // mission asked for no interstitial.
    EXPECT_EQ(interstitials.requests, std::vector<game::InterstitialPlacementTypes>{game::InterstitialPlacementTypes::OnGoToHub});
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// CompleteTutorials is left out on purpose: the battle tutorial flag stays unset, and the win
// screen swaps the hub button for the tutorial one.
TEST_F(MissionResult, DuringTheBattleTutorialOnlyTheTutorialButtonShowsAndLeadsToTheNextMission) {
    StartMission();
    KillAll();
    WaitForScreen();
    EXPECT_FALSE(Visible("WinHubButton"));
    ASSERT_TRUE(Visible("WinTutorialButton"));
    EXPECT_EQ(TextOf("WinTutorialButtonText"), "Next mission");
    loads.clear();
    TapOn("WinTutorialButton");
    RunChange();
    EXPECT_EQ(loads, std::vector<std::string>{"Tutorial_02"});
}

// One reason for losing. The fuel flag picks the event that Lose raises and also tells whether
// LoseReadinessPanel should be visible. The name ends up in the test's name, so it must be unique
// and made of letters, digits or underscores.
struct LossCase {
    const char* name;
    bool fuel;
    const char* header;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class MissionLoss : public ResultScene, public ::testing::WithParamInterface<LossCase> {
protected:
    // Raises the static event itself, with no fuel drained and no damage dealt, so the loss
    // happens at a known moment.
    void Lose() {
        if (GetParam().fuel) game::HelicopterFuel::OnEmptyFuel.Invoke();
        else game::HelicopterHealth::OnPlayerDied.Invoke();
    }
};

TEST_P(MissionLoss, RestartReloadsTheMissionForTwoLossesInARowAndIsGoneOnTheThird) {
    CompleteTutorials();
    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        // From the second pass on, the restart has just reloaded the mission and this loads it
        // once more. The counter still has to rise by one per pass, so a reload alone must not
        // count as a loss.
        StartMission();
        Lose();
        WaitForScreen();
        // The list grows by one entry a pass, so the newest is the one to look at. The same goes
        // for the interstitial requests below.
        ASSERT_EQ(shown.back(), "Lose");
        EXPECT_EQ(save->Data().Missions.LoseCounter, loss);
        EXPECT_EQ(TextOf("LoseHeader"), GetParam().header);
        EXPECT_EQ(Visible("LoseReadinessPanel"), GetParam().fuel);
        EXPECT_FALSE(Visible("LoseX2Button")) << "no rewarded ad is ready";
        EXPECT_TRUE(Visible("LoseHubButton"));
        EXPECT_EQ(TextOf("LoseTotal"), std::to_string(lastTotal) + "$");
        // Passes 1 and 2 take the restart. Pass 3 finds the button gone and stays on the lose
        // screen, which the hub tap after the loop depends on.
        if (loss < 3) {
            ASSERT_TRUE(Visible("LoseRestartButton"));
            EXPECT_EQ(TextOf("LoseRestartButtonText"), "Restart");
            loads.clear();
            TapOn("LoseRestartButton");
            RunChange();
            EXPECT_EQ(loads, std::vector<std::string>{"Tutorial_01"}) << "the mission scene again";
            EXPECT_EQ(interstitials.requests.back(), game::InterstitialPlacementTypes::OnRestart);
        } else {
            EXPECT_FALSE(Visible("LoseRestartButton"));
        }
    }
    loads.clear();
    TapOn("LoseHubButton");
    RunChange();
    EXPECT_EQ(loads, std::vector<std::string>{"Hub"});
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// The lambda replaces the default numeric suffixes, so the cases are listed as ending in /Health
// and /Fuel.
INSTANTIATE_TEST_SUITE_P(Reasons, MissionLoss,
                         ::testing::Values(LossCase{"Health", false, "Helicopter shot down"},
                                           LossCase{"Fuel", true, "Out of fuel"}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

TEST_F(MissionResult, TheDoubledRewardIsPaidOnceAndContinues) {
    CompleteTutorials();
    heli::test::FakeRewardedAds ads;
    // Must be set before the lose screen comes up. The loss test above sets no ad service and
    // expects the x2 button to be hidden.
    game::IRewardedAdsSeam::SetCurrent(&ads);
    StartMission();
    KillOne();  // a loss pays the kills
    game::HelicopterHealth::OnPlayerDied.Invoke();
    WaitForScreen();
    const int reward = lastTotal;
    ASSERT_GT(reward, 0);
    // Read with the lose screen already up, so the difference measured later is what the grant
    // itself adds.
    const int before = save->Resources().SoftCurrency();
    ASSERT_TRUE(Visible("LoseX2Button"));
    EXPECT_EQ(TextOf("LoseX2Text"), "x2 for an ad");
    TapOn("LoseX2Button");
    ASSERT_EQ(ads.pending.size(), 1u);
    EXPECT_EQ(ads.shown, std::vector<game::RewardedPlacementTypes>{game::RewardedPlacementTypes::X2});
    EXPECT_FALSE(Visible("LoseX2Button")) << "one offer per screen";
    loads.clear();
    int nexts = 0;
    // The closure holds nexts by reference and is registered under this fixture, so it has to be
    // removed before the local goes out of scope.
    FinishUI::OnNextButton.Add(Delegate<>::Closure(this, [&nexts] { ++nexts; }));
    ads.pending.front()();
    ads.pending.front()();  // the ad service reports the same reward twice
    FinishUI::OnNextButton.RemoveTarget(this);
    // With a reward of 40 the screen must read "80$" while the balance grows by 40 from before,
    // not by 80. A second payment from the repeated report would make it 80.
    EXPECT_EQ(TextOf("LoseTotal"), std::to_string(2 * reward) + "$");
    EXPECT_EQ(save->Resources().SoftCurrency(), before + reward);
    // Counted without stepping a frame after the grant, so the continue event must be raised
    // inside the callback itself.
    EXPECT_EQ(nexts, 1);
    RunChange();
    EXPECT_EQ(loads, std::vector<std::string>{"Hub"});
    // The fake is a local of this test, so the seam lets go of it before it is destroyed.
    game::IRewardedAdsSeam::SetCurrent(nullptr);
}

// Leaves by the hub button while the ad is still unanswered, then runs the stored callback. That
// callback outlives the screen that made it and must notice this by itself.
TEST_F(MissionResult, AGrantAfterTheSceneUnloadedPaysNothingAndTouchesNoScreen) {
    CompleteTutorials();
    heli::test::FakeRewardedAds ads;
    game::IRewardedAdsSeam::SetCurrent(&ads);
    StartMission();
    KillOne();
    game::HelicopterHealth::OnPlayerDied.Invoke();
    WaitForScreen();
    TapOn("LoseX2Button");
    ASSERT_EQ(ads.pending.size(), 1u);
    TapOn("LoseHubButton");
    RunChange();
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Hub");
    // Taken once the hub is active, so the mission's ordinary pay is already settled and any
    // change must come from the late grant.
    const int before = save->Resources().SoftCurrency();
    loads.clear();
    ads.pending.front()();
    // A few frames give a wrongly started scene change time to show up in loads.
    Step(3);
    EXPECT_EQ(save->Resources().SoftCurrency(), before);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "after the screen was gone"));
    EXPECT_TRUE(loads.empty()) << "no second scene change";
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    game::IRewardedAdsSeam::SetCurrent(nullptr);
}

}  // namespace

// Two fingers on continue in the same frame (and a later tap) leave the screen once.
TEST_F(MissionResult, TwoPressesOfContinueInOneFrameLeaveOnce) {
    CompleteTutorials();
    StartMission();
    KillAll();
    Step();
    WaitForScreen();
    int nexts = 0;
    FinishUI::OnNextButton.Add(Delegate<>::Closure(this, [&nexts] { ++nexts; }));
    // Both fingers are released before the same Step, so the button can see two clicks in one
    // frame. The tap after it covers a press in a later frame.
    PressWithTwoFingers("WinHubButton");
    // TapOn fails the test when the button can't be found, so the win screen must still exist at
    // this point, with the scene change not yet run by RunChange.
    TapOn("WinHubButton");
    FinishUI::OnNextButton.RemoveTarget(this);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(interstitials.requests, std::vector<game::InterstitialPlacementTypes>{game::InterstitialPlacementTypes::OnGoToHub});
}

// Restart and continue pressed in the same frame: one choice is taken, not both.
TEST_F(MissionResult, RestartAndContinueInOneFrameTakeOnlyTheFirst) {
    CompleteTutorials();
    StartMission();
    game::HelicopterHealth::OnPlayerDied.Invoke();
    WaitForScreen();
    std::vector<std::string> chosen;
    FinishUI::OnNextButton.Add(Delegate<>::Closure(this, [&chosen] { chosen.push_back("next"); }));
    FinishUI::OnRestartButton.Add(Delegate<>::Closure(this, [&chosen] { chosen.push_back("restart"); }));
    // The clicks are invoked directly, with no frame between them. This fixes their order, restart
    // first, which touches released together would leave to the pointer handling.
    GameObject::Find("LoseRestartButton")->GetComponent<Button>()->onClick().Invoke();
    GameObject::Find("LoseHubButton")->GetComponent<Button>()->onClick().Invoke();
    FinishUI::OnNextButton.RemoveTarget(this);
    FinishUI::OnRestartButton.RemoveTarget(this);
    EXPECT_EQ(chosen, std::vector<std::string>{"restart"});
    // The losing choice must leave no trace here either: an OnGoToHub entry would mean that
    // continue was partly carried out.
    EXPECT_EQ(interstitials.requests, std::vector<game::InterstitialPlacementTypes>{game::InterstitialPlacementTypes::OnRestart});
}
