// `heli play` prints one line per completed tutorial stage, with the list's scene, the stage's
// index and code, and the game time, in every run (not only with --autoplay).
#include <gtest/gtest.h>

#include <string>

#include "app/PlayLog.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Time.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialStageConfig.h"
#include "tests/support/EngineTest.h"

namespace {

using StageLine = heli::test::EngineTest;

TEST_F(StageLine, OneLinePerCompletedStageWithTheGameTime) {
    auto stage = engine::MakeAsset<game::TutorialStageConfig>();
    stage->TutorialStageCode = "Hub_TapPlay";
    rt().SetFrameDelta(0.25);
    Step(10);
    const std::string at = fmt::format("{:.2f}", engine::Time::timeAsDouble());
    ::testing::internal::CaptureStdout();
    {
        heli_app::PlayLog log;
        game::TutorialController::OnCompleteTutorialStage.Invoke(game::SceneNames::Hub, *stage, 6);
    }
    // Once the log is gone, nothing more is printed.
    game::TutorialController::OnCompleteTutorialStage.Invoke(game::SceneNames::Hub, *stage, 7);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "tutorial Hub stage 6 Hub_TapPlay completed at " + at + " s\n");
}

}  // namespace
