// The mission progress panel: the followed win condition's text and bar, moving on to the next
// incomplete condition, the mission number, and when it stays hidden.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MissionController.h"
#include "game/foundation/Initializer.h"
#include "game/interface/hud/MissionProgressUI.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/ui/UiScene.h"

namespace progress_test {

// A counting condition whose numbers the test sets.
class CountCondition final : public game::MissionCondition {
public:
    float Current() const override { return current; }
    float Total() const override { return total; }
    // Raises the change event like real progress would. Writing `current` directly skips the
    // event, which suits tests that only read the numbers.
    void Set(float c) {
        current = c;
        RaiseProgressChanged();
    }
    // The base call comes first so that inherited fields such as `_localizationCode` and
    // `_hasProgress` are still read from the scene. The names given here are the JSON keys.
    void Fields(engine::FieldVisitor& v) override {
        MissionCondition::Fields(v);
        v("current", current);
        v("total", total);
    }
    // The Landing object in the scene sets neither number, so it runs on these defaults and stands
    // at 0 of 1.
    float current = 0.0f;
    float total = 1.0f;
};
// Registers the class so that the scene can create it by the type name "CountCondition".
ENGINE_COMPONENT(CountCondition);

}  // namespace progress_test

namespace {

using namespace engine;
using game::MissionController;
using game::MissionProgressUI;
using progress_test::CountCondition;

// Kills has progress and starts at 2 of 5, so its line shows a count; Landing leaves
// `_hasProgress` out and shows its text alone. `%EXTRA%` follows the last object, so what replaces
// it must begin with a comma.
constexpr const char* Panel = R"({"objects": [
  {"name": "Progress", "id": "progress", "components": [
     {"type": "CanvasGroup", "fields": {"alpha": 1}},
     {"type": "MissionProgressUI", "fields": {"_canvasGroup": "#progress/CanvasGroup",
        "_missionProgressText": "#progressText/Text", "_missionFiller": "#progressFill/Image",
        "_missionNumberText": "#progressNumber/Text"}}],
   "children": [
     {"name": "ProgressText", "id": "progressText", "components": [{"type": "Text"}]},
     {"name": "ProgressNumber", "id": "progressNumber", "components": [{"type": "Text"}]},
     {"name": "ProgressFill", "id": "progressFill", "components": [{"type": "Image", "fields": {"type": "Filled", "fillAmount": 0}}]}]},
  {"name": "Kills", "components": [{"type": "CountCondition", "fields": {"_localizationCode": "Condition_KillAll",
     "_hasProgress": true, "current": 2, "total": 5}}]},
  {"name": "Landing", "components": [{"type": "CountCondition", "fields": {"_localizationCode": "Condition_Landing"}}]}
  %EXTRA%
]})";

class ProgressTest : public heli::test::UiScene {
protected:
    // The initializer and the localization are static and would carry over between tests, so they
    // are cleared on both sides. English is set because the tests compare complete lines.
    ProgressTest() {
        game::Initializer::ClearInstance();
        Localization::Clear();
        EXPECT_TRUE(Localization::Load().empty());
        Localization::SetLanguage("English");
    }
    ~ProgressTest() override {
        game::Initializer::ClearInstance();
        Localization::Clear();
    }
    void Load(const std::string& extra = "") {
        std::string scene = Panel;
        scene.replace(scene.find("%EXTRA%"), 7, extra);
        LoadScene(scene);
        Step();
        panel = Find<MissionProgressUI>("Progress");
        kills = Find<CountCondition>("Kills");
        landing = Find<CountCondition>("Landing");
        // The order matters: the panel follows the first incomplete condition, so Kills comes
        // before Landing.
        conditions = {Ref<game::MissionCondition>(kills), Ref<game::MissionCondition>(landing)};
    }
    // Stands in for the mission controller: it raises the event that hands the panel its win
    // conditions. Call `Load` first, or there is no panel to receive it.
    void Start(const MissionController::Conditions& list) {
        MissionController::OnInitializeMission.Invoke(game::MissionData(), list);
    }
    float Alpha() const { return Find<CanvasGroup>("Progress")->alpha(); }
    std::string Line() const { return Find<Text>("ProgressText")->text(); }
    float Fill() const { return Find<Image>("ProgressFill")->fillAmount(); }

    MissionProgressUI* panel = nullptr;
    CountCondition* kills = nullptr;
    CountCondition* landing = nullptr;
    MissionController::Conditions conditions;
};

TEST_F(ProgressTest, StartsHiddenThenShowsTheFirstConditionWithItsCountAfterTheDelay) {
    Load();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Find<CanvasGroup>("Progress")->blocksRaycasts()) << "the panel never takes input";
    Start(conditions);
    EXPECT_EQ(panel->Followed(), kills);
    // 0.1 s is still inside the 0.2 s delay. The next step brings the total to 0.6 s, enough for
    // the delay and the fade-in.
    rt().StepSeconds(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "not before 0.2 s";
    rt().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Line(), "Destroy all enemies: 2/5");
    // 2 of 5 is 0.4. The tolerance allows for rounding in the animation.
    EXPECT_NEAR(Fill(), 0.4f, 1e-5f);
}

TEST_F(ProgressTest, ProgressGoingBackSetsTheBarAtOnceAndForwardAnimates) {
    Load();
    Start(conditions);
    rt().StepSeconds(0.6);
    // The text changes at once, but the bar still has to travel from 0.4 to 4 / 5 = 0.8, so it
    // must read less than 0.8 before time moves on.
    kills->Set(4.0f);
    EXPECT_EQ(Line(), "Destroy all enemies: 4/5");
    EXPECT_LT(Fill(), 0.8f) << "animating up";
    rt().StepSeconds(0.3);
    EXPECT_NEAR(Fill(), 0.8f, 1e-5f);
    // No step follows this call, so the bar can reach 1 / 5 = 0.2 only by being set directly.
    kills->Set(1.0f);
    EXPECT_NEAR(Fill(), 0.2f, 1e-5f) << "at once, downward";
}

TEST_F(ProgressTest, MovesToTheNextIncompleteConditionAndFadesWhenAllAreDone) {
    Load();
    Start(conditions);
    rt().StepSeconds(0.6);
    kills->Complete();
    // Completing the condition is followed by the update event, as the panel is told to choose
    // again through it. The list still holds Kills, so the panel has to skip completed entries
    // itself.
    MissionController::OnUpdateWinConditions.Invoke(conditions);
    EXPECT_EQ(panel->Followed(), landing);
    EXPECT_EQ(Line(), "Land at the base") << "no count without progress";
    // Kills still raises its change event. The panel must have stopped listening to it, or the old
    // text would come back.
    kills->Set(5.0f);
    EXPECT_EQ(Line(), "Land at the base") << "the old condition is no longer followed";
    landing->Complete();
    // With both conditions complete there is nothing left to follow, and 0.3 s is enough for the
    // fade-out.
    MissionController::OnUpdateWinConditions.Invoke(conditions);
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(ProgressTest, AnEmptyWinListFollowsNothing) {
    Load();
    // The wait covers the delay and the fade, so a late update with no condition behind it would
    // show up here as text or a filled bar.
    Start({});
    rt().StepSeconds(0.6);
    EXPECT_EQ(panel->Followed(), nullptr);
    EXPECT_EQ(Line(), "");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

// `SafeProgress` is called directly on the conditions, so the numbers are written without raising
// an event.
TEST_F(ProgressTest, ANonFiniteProgressReadsOneWhenCompletedElseZero) {
    Load();
    // Not-a-number over zero is not finite, and Kills is not completed yet, so the answer is 0.
    kills->total = 0.0f;
    kills->current = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(MissionProgressUI::SafeProgress(*kills), 0.0f);
    kills->current = 1.0f;
    kills->Complete();
    // 0 over not-a-number is not finite either. Landing is still open, so it reads 0 although
    // Kills has been completed.
    landing->total = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(MissionProgressUI::SafeProgress(*landing), 0.0f);
    // Infinity over infinity is not a number, but Kills is completed, so this time the answer is 1
    // and the bar would be full.
    kills->total = std::numeric_limits<float>::infinity();
    kills->current = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(MissionProgressUI::SafeProgress(*kills), 1.0f);
}

TEST_F(ProgressTest, AMissionThatEndsWithinTheDelayKeepsThePanelHidden) {
    Load();
    Start(conditions);
    // No time has passed since the start, so the delayed show is still pending and has to be
    // dropped. The 0.6 s that follow would otherwise be enough to bring the panel to full alpha,
    // as in the first test.
    MissionController::OnMissionCompleted.Invoke();
    rt().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

// The two tutorial missions are taken off the completed total: 3 - 2 = 1, hence "Mission #1".
TEST_F(ProgressTest, TheMissionNumberCountsPastTheTwoTutorialMissions) {
    Load(R"(, {"name": "SaveSystem", "components": [{"type": "SaveSystem", "fields": {
     "_missionOrderConfig": "configs/missions/MissionOrder.json",
     "_helicopterList": "configs/helicopters/HelicoptersList.json"}}]})");
    ASSERT_NE(game::SaveSystem::Instance(), nullptr);
    // The total is set before the mission starts, so the panel finds it when it writes the number.
    game::SaveSystem::Instance()->Data().Missions.TotalMissionsCompleted = 3;
    Start(conditions);
    rt().StepSeconds(0.6);
    EXPECT_EQ(Find<Text>("ProgressNumber")->text(), "Mission #1");
}

TEST_F(ProgressTest, ATutorialRestrictionAndTheCreativeBuildKeepItHidden) {
    Load();
    game::TutorialStageConfig stage;
    stage.Restrictions = {game::TutorialRestrictionTypes::MissionUI};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_TRUE(panel->IsTutorialRestriction());
    // The mission starts while the restriction holds, so the panel must keep its conditions
    // although it may not show them.
    Start(conditions);
    rt().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // A stage without restrictions lifts the earlier one. The mission is not started again, so the
    // panel has to appear from what it already knows.
    game::TutorialStage::OnLaunchTutorialStage.Invoke(game::TutorialStageConfig{});
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(ProgressTest, InTheCreativeBuildThePanelNeverShows) {
    Load(R"(, {"name": "Initializer", "components": [{"type": "Initializer", "fields": {"_buildType": "Creative"}}]})");
    // The same start and wait bring the panel to full alpha in an ordinary build, so the build
    // type alone accounts for the 0 here.
    Start(conditions);
    rt().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

}  // namespace
