// A launched stage that stays open past --max-stage-seconds fails the run with a line naming the
// scene, the stage's index and its code; a stage that completes within its launch, or stages
// played in time, do not.
#include <gtest/gtest.h>

#include "tests/stageplay/StagePlayScene.h"

using namespace engine;
using game::TutorialActionTypes;

namespace {

using heli::test::Stage;
using StageTimeout = heli::test::StagePlayScene;

heli_app::AutoplayOptions Within(double seconds) {
    heli_app::AutoplayOptions options;
    options.maxStageSeconds = seconds;
    return options;
}

TEST_F(StageTimeout, AStageNobodyCanCompleteFailsTheRunNamingIt) {
    // A shot completes nothing: the stage stays open.
    ASSERT_TRUE(Boot({Stage(TutorialActionTypes::Move, "Test_Move"), Stage(TutorialActionTypes::Shoot, "Test_Shoot")}, Within(3.0)));
    PlayStages(20.0);
    ASSERT_TRUE(player->TimedOut());
    EXPECT_EQ(player->TimeoutLine(), "tutorial Tutorial_01 stage 1 Test_Shoot: timeout after 3 s");
    EXPECT_EQ(completed, std::vector<std::string>{"0 Test_Move"});
}

TEST_F(StageTimeout, AStageOfAnotherSceneKindCountsToo) {
    // A hub stage in a battle scene is open like any other.
    ASSERT_TRUE(Boot({Stage(TutorialActionTypes::ChooseHubCategory, "Test_Hub")}, Within(2.5)));
    PlayStages(20.0);
    ASSERT_TRUE(player->TimedOut());
    EXPECT_EQ(player->TimeoutLine(), "tutorial Tutorial_01 stage 0 Test_Hub: timeout after 2.5 s");
}

TEST_F(StageTimeout, StagesDoneInTimeAndOnesDoneAtLaunchNeverCount) {
    // An empty container's kill stage completes within its launch; the move takes a moment.
    auto empty = Stage(TutorialActionTypes::KillEnemy, "Test_NoneToKill");
    empty->EnemiesContainerId = "TutorialPoint";
    ASSERT_TRUE(Boot({empty, Stage(TutorialActionTypes::Move, "Test_Move")}, Within(2.0)));
    PlayStages(10.0);
    EXPECT_EQ(completed, (std::vector<std::string>{"0 Test_NoneToKill", "1 Test_Move"}));
    for (int i = 0; i < 180; ++i) Step();
    EXPECT_FALSE(player->TimedOut()) << player->TimeoutLine();
}

}  // namespace
