// Scene changes behind the fade: which scene comes next, the fade itself, the controller's own
// single-instance rule, and the scene-local GameController.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/bot/BotTestController.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/foundation/scenes/FadeCanvas.h"
#include "game/foundation/scenes/GameController.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubHomeWindow.h"
#include "game/interface/result/FinishUI.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;
using game::FadeCanvas;
using game::GameController;
using game::GameSceneController;
using game::SaveSystem;
using game::SceneNames;

namespace {

// Gives the tests a routine owner apart from the fade itself, so they can ask whether a routine is
// still running.
class Host final : public Behaviour {};

// ---------------------------------------------------------------------------------------------
// The fade

class FadeTest : public heli::test::EngineTest {
protected:
    // The group and the fade sit on one object and are linked by hand, doing what the
    // "_canvasGroup" field does in the boot scene below.
    FadeTest() {
        GameObject* g = GameObject::Create("Fade");
        group = g->AddComponent<CanvasGroup>();
        fade = g->AddComponent<FadeCanvas>();
        fade->SetCanvasGroup(Ref<CanvasGroup>(group));
        host = GameObject::Create("Host")->AddComponent<Host>();
        Step();  // a frame has run, so the first step sees a frame delta
    }

    CanvasGroup* group = nullptr;
    FadeCanvas* fade = nullptr;
    Host* host = nullptr;
};

struct FadeCase {
    const char* name;
    float duration;
    float startAlpha;
    float target;
    // A 0.4 s fade at 60 frames a second takes 24 frames; the upper limit of 26 leaves room for
    // rounding in the summed frame times. Zero duration must finish without a single frame.
    int minFrames;  // frames after the start until the routine has ended
    int maxFrames;
};

TEST_F(FadeTest, ReachesTheExactTargetFromTheCurrentAlpha) {
    const FadeCase cases[] = {
        {"cover from clear", 0.4f, 0.0f, 1.0f, 24, 26},
        {"reveal from partly covered", 0.4f, 0.5f, 0.0f, 24, 26},
        {"reveal from covered", 0.4f, 1.0f, 0.0f, 24, 26},
        {"zero duration", 0.0f, 0.3f, 1.0f, 0, 0},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fade, so alpha and both input flags are set afresh instead of
        // inheriting the end state of the case before. The flags follow alpha: a screen that is at
        // least partly covered starts out blocking.
        group->SetAlpha(c.startAlpha);
        group->SetBlocksRaycasts(c.startAlpha > 0.0f);
        group->SetInteractable(c.startAlpha > 0.0f);
        fade->SetDuration(c.duration);

        // The routine runs up to its first wait inside this call, so its first step is already
        // visible below. With zero duration it ends here, and the frame loop is never entered.
        RoutineHandle h = host->StartRoutine(fade->Fade(c.target));
        if (c.duration > 0.0f) {
            // The first step moves one frame's share away from the current alpha, not from 1.
            const float expected = c.startAlpha + (Time::deltaTime() / c.duration) * (c.target - c.startAlpha);
            // With a frame of 1/60 s the share is 1/24. Revealing from 0.5 therefore gives 0.5 -
            // 0.5/24, about 0.479, while a fade that assumed a start of 1 would give about 0.958.
            EXPECT_NEAR(group->alpha(), expected, 1e-4f);
        }
        if (c.target >= 1.0f) {
            EXPECT_TRUE(group->blocksRaycasts());
            EXPECT_TRUE(group->interactable());
        }
        int frames = 0;
        // The limit of 100 frames turns a fade that never ends into a failed expectation instead
        // of a hung test.
        while (host->IsRunning(h) && frames < 100) {
            if (c.target <= 0.0f) {
                // Checked before the step, because the step that ends the routine is also the one
                // that releases input.
                EXPECT_TRUE(group->blocksRaycasts()) << "input is released only at the end";
            }
            Step();
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        // Exact equality on purpose: the fade has to finish on the target itself, not on a sum of
        // steps that lands close to it.
        EXPECT_EQ(group->alpha(), c.target);
        if (c.target <= 0.0f) {
            EXPECT_FALSE(group->blocksRaycasts());
            EXPECT_FALSE(group->interactable());
        }
    }
}

TEST_F(FadeTest, StandsStillAtTimeScaleZero) {
    group->SetAlpha(0.0f);
    Time::SetTimeScale(0.0f);
    // Runs a frame at scale zero so that the frame delta is already 0 when the routine takes its
    // first step; otherwise alpha would move once before standing still.
    Step();
    RoutineHandle h = host->StartRoutine(fade->FadeOut());
    // Five times the 24 frames the fade would need at normal speed.
    Step(120);
    EXPECT_TRUE(host->IsRunning(h));
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(group->blocksRaycasts()) << "covering starts by blocking input";
    Time::SetTimeScale(1.0f);
    // A little more than a whole fade, since no progress was made while time stood still.
    Step(30);
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_EQ(group->alpha(), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Scene changes

// A boot scene like the start-up scene's: the save system and the controller with its fade.
constexpr const char* BootScene = R"({"objects": [
  {"name": "SaveSystem", "components": [{"type": "SaveSystem", "fields": {"_isSaveDisabled": true}}]},
  {"name": "GameSceneController", "components": [{"type": "GameSceneController", "fields": {"_fadeScreen": "#fade/FadeCanvas"}}],
   "children": [{"name": "Fade", "id": "fade", "components": [
     {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": false, "blocksRaycasts": false}},
     {"type": "FadeCanvas", "fields": {"_canvasGroup": "#fade/CanvasGroup", "_duration": 0.4}}]}]}
]})";

// The first literal ends with the opening quote of the field's value and the second begins with
// the closing one, so the name must not contain characters that JSON would need escaped.
std::string GameplayScene(const char* scene) {
    return std::string(R"({"objects": [{"name": "GameController", "components": [{"type": "GameController", "fields": {"_scene": ")") +
           scene + R"("}}]}]})";
}

// The constructor registers these beside "Boot" and the destructor unregisters them, so a name
// added here is covered at both ends.
const char* const Scenes[] = {"Tutorial_01", "Mission_003", "Hub"};

class SceneFlowTest : public heli::test::EngineTest {
protected:
    SceneFlowTest() {
        // Has to come before the boot scene loads: a save system left registered by an earlier
        // test would keep the new one from taking its place.
        ClearRegistrations();

        Register("Boot", BootScene);
        for (const char* s : Scenes)
            Register(s, std::string(s) == "Hub" ? std::string(R"({"objects": [{"name": "Hub"}]})") : GameplayScene(s));

        // Two tutorials' worth of order: the tutorial, then the regular mission.
        order = MakeAsset<game::MissionOrderConfig>();
        // Mission ids are lower case here and scene names are not. Progress is looked up by id,
        // while the scene to load comes from SceneName.
        order->OrderedMissions = {Mission("tutorial_01", SceneNames::Tutorial_01, true),
                                  Mission("mission_003", SceneNames::Mission_003, false)};
        order->RebuildDerivedLists();

        EXPECT_TRUE(SceneManager::LoadScene("Boot"));
        // The load has completed when LoadScene returns, so both instances can be read without
        // stepping a frame.
        save = SaveSystem::Instance();
        controller = GameSceneController::Instance();
        EXPECT_NE(save, nullptr);
        EXPECT_NE(controller, nullptr);
        // The boot scene gives its save system no mission order, so progress is bound here. It is
        // bound to the live record, not a copy, and so works on the data the controller sees.
        game::MissionsProgressService::Initialize(order, save->Data().Missions);
        fadeGroup = GameObject::Find("Fade")->GetComponent<CanvasGroup>();
        Step();
    }
    // The events are static and outlive the fixture, while the closures capture it or a test's
    // locals. Adding them with the fixture as target lets one call per event remove them all.
    ~SceneFlowTest() override {
        ClearRegistrations();
        SceneManager::sceneLoaded.RemoveTarget(this);
        GameSceneController::OnStartLoadScene.RemoveTarget(this);
        GameSceneController::OnFinishLoadScene.RemoveTarget(this);
        GameController::OnLoadScene.RemoveTarget(this);
        for (const char* s : Scenes) SceneManager::Unregister(s);
        SceneManager::Unregister("Boot");
    }

    static void ClearRegistrations() {
        game::MissionsProgressService::Reset();
        SaveSystem::ClearInstance();
        GameController::ClearInstance();
    }

    static AssetRef<game::MissionConfig> Mission(const char* id, SceneNames scene, bool tutorial) {
        auto m = MakeAsset<game::MissionConfig>();
        m->ID = id;
        m->SceneName = scene;
        m->IsTutorial = tutorial;
        return m;
    }

    // The text is parsed once, and the callback keeps its own copy of the name and the document,
    // building new objects from them on each load. That makes reloading the active scene possible.
    // Problems found while building are reported as test failures.
    static void Register(const std::string& name, const std::string& text) {
        SceneManager::Register(name, [name, doc = Json::parse(text)] {
            const SceneLoader::Result r = SceneLoader::BuildScene(doc, name + ".json");
            for (const AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
        });
    }

    // Records every completed load.
    void WatchLoads() {
        SceneManager::sceneLoaded.Add(Delegate<Scene&>::Closure(this, [this](Scene& s) { loads.push_back(s.name()); }));
    }

    // Steps until no change runs (bounded).
    int RunChange() {
        // A change is two fades of 0.4 s, around 50 frames, so the limit of 300 is reached only
        // when a change is stuck.
        int frames = 0;
        while (controller->IsChangingScene() && frames < 300) {
            Step();
            ++frames;
        }
        return frames;
    }

    heli::test::TempDataFolder folder{"heli-flow"};
    AssetRef<game::MissionOrderConfig> order;
    SaveSystem* save = nullptr;
    GameSceneController* controller = nullptr;
    // The fade is a child of the controller's object, which survives scene changes, so this
    // pointer stays usable across loads.
    CanvasGroup* fadeGroup = nullptr;
    std::vector<std::string> loads;
};

// The two flags live in different places, the first in the tutorial record and the second in the
// mission's progress, so cases can combine them freely.
struct ChoiceCase {
    const char* name;
    bool battleTutorialCompleted;
    bool tutorialMissionWon;
    bool fromHub;  // OnPlayButtonClicked instead of LoadNextScene
    const char* expected;
};

TEST_F(SceneFlowTest, ChoosesTheNextScene) {
    const ChoiceCase cases[] = {
        {"first launch", false, false, false, "Tutorial_01"},
        {"tutorial mission won, battle tutorial running", false, true, false, "Mission_003"},
        {"battle tutorial done", true, true, false, "Hub"},
        {"battle tutorial done, from a result screen", true, false, false, "Hub"},
        {"play from the hub", true, true, true, "Mission_003"},
        {"play from the hub, tutorial mission not won", true, false, true, "Tutorial_01"},
    };
    WatchLoads();
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are set in each case, so the result doesn't depend on the order of the table.
        // With the battle tutorial done, LoadNextScene goes to the hub whatever the mission state.
        // Otherwise the first mission not yet won decides: with tutorial_01 won, that is
        // mission_003.
        save->Data().Tutorial.IsBattleTutorialCompleted = c.battleTutorialCompleted;
        game::MissionsProgressService::GetOrCreate("tutorial_01").CompletedOnce = c.tutorialMissionWon;
        loads.clear();
        if (c.fromHub) controller->OnPlayButtonClicked();
        else controller->LoadNextScene();
        RunChange();
        // An assertion, since the next line reads the first element. It also rules out a change
        // that loads a scene twice.
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], c.expected);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.expected);
    }
}

struct EventCase {
    const char* name;
    engine::Event<>* event;
    const char* expected;
};

// Starting in Mission_003 with the battle tutorial done and the tutorial mission not yet won.
TEST_F(SceneFlowTest, TheScreensEventsChangeTheScene) {
    // The events are static, so they can be raised without building the screens that own them. The
    // restart cases expect the scene that was active, and hub play expects the tutorial because
    // that mission isn't won.
    const EventCase cases[] = {
        {"result screen continue", &game::FinishUI::OnNextButton, "Hub"},
        {"result screen restart", &game::FinishUI::OnRestartButton, "Mission_003"},
        {"play-test harness restart", &game::BotTestController::OnRestartLevel, "Mission_003"},
        {"hub play", &game::HubHomeWindow::OnPlayButtonClicked, "Tutorial_01"},
    };
    save->Data().Tutorial.IsBattleTutorialCompleted = true;
    WatchLoads();
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns to the same scene before each event, as the case before may have ended
        // elsewhere. The loads are cleared afterwards so that this preparation isn't counted.
        controller->LoadScene("Mission_003");
        RunChange();
        loads.clear();
        c.event->Invoke();
        RunChange();
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], c.expected);
    }
}

TEST_F(SceneFlowTest, AChangeFadesOutLoadsAndFadesInWithInputBlockedThroughout) {
    std::vector<std::string> events;
    GameSceneController::OnStartLoadScene.Add(Delegate<>::Closure(this, [&] { events.push_back("start"); }));
    GameSceneController::OnFinishLoadScene.Add(Delegate<>::Closure(this, [&] {
        events.push_back("finish:" + SceneManager::ActiveSceneName());
    }));
    SceneManager::sceneLoaded.Add(Delegate<Scene&>::Closure(this, [&](Scene& s) {
        // Alpha is compared with exactly 1, so a load that happens one step before full cover is
        // recorded as visible.
        events.push_back("loaded:" + s.name() + (fadeGroup->alpha() == 1.0f ? " covered" : " visible"));
    }));

    controller->LoadScene("Mission_003");
    EXPECT_TRUE(fadeGroup->blocksRaycasts()) << "blocked from the first step of the fade-out";
    while (controller->IsChangingScene()) {
        // Checked on each frame of the change, the ones around the load included, where a gap in
        // blocking would be easiest to miss.
        EXPECT_TRUE(fadeGroup->blocksRaycasts());
        Step();
    }
    // One comparison covers the order, the number of events, the full cover during the load, and
    // that the finish is announced with the new scene already active.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "loaded:Mission_003 covered", "finish:Mission_003"}));
    EXPECT_EQ(fadeGroup->alpha(), 0.0f);
    EXPECT_FALSE(fadeGroup->blocksRaycasts());
    EXPECT_FALSE(fadeGroup->interactable());
    EXPECT_NE(GameSceneController::Instance(), nullptr) << "the controller survives the load";
}

TEST_F(SceneFlowTest, RestartReloadsTheActiveSceneWithAFreshGameController) {
    controller->LoadScene("Mission_003");
    RunChange();
    GameController* first = GameController::Instance();
    ASSERT_NE(first, nullptr);
    // The id is kept by value because the reload destroys this object. Its pointer must not be
    // followed afterwards, and a new object could even get the same address.
    const uint64_t firstId = first->GetInstanceID();

    controller->RestartLevel();
    RunChange();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Mission_003");
    GameController* second = GameController::Instance();
    ASSERT_NE(second, nullptr) << "the new scene's controller registered itself";
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_EQ(second->Scene(), SceneNames::Mission_003);
    // Looking it up by name gives the registered controller, so no earlier object of that name is
    // found in its place.
    EXPECT_EQ(GameObject::Find("GameController")->GetComponent<GameController>(), second);
}

TEST_F(SceneFlowTest, ARequestDuringAChangeIsIgnored) {
    WatchLoads();
    controller->LoadScene("Hub");
    // Three frames into a fade-out of about 24, so the requests below arrive before the hub has
    // loaded.
    Step(3);
    controller->LoadScene("Mission_003");
    controller->RestartLevel();
    RunChange();
    // Requests made during a change are dropped, not queued: had one been kept, Mission_003 would
    // appear here as well.
    EXPECT_EQ(loads, (std::vector<std::string>{"Hub"}));
    EXPECT_EQ(fadeGroup->alpha(), 0.0f) << "the running change still reveals the screen";

    // Once revealed, the next request is served.
    controller->LoadScene("Mission_003");
    RunChange();
    EXPECT_EQ(loads, (std::vector<std::string>{"Hub", "Mission_003"}));
}

TEST_F(SceneFlowTest, AnUnknownSceneIsRefusedWithoutAFade) {
    int starts = 0;
    GameSceneController::OnStartLoadScene.Add(Delegate<>::Closure(this, [&] { ++starts; }));
    controller->LoadScene("Mission_999");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Mission_999"));
    EXPECT_FALSE(controller->IsChangingScene());
    EXPECT_EQ(starts, 0);
    // Longer than a whole change, so a fade that started late would have moved alpha or blocked
    // input by now.
    Step(60);
    EXPECT_EQ(fadeGroup->alpha(), 0.0f);
    EXPECT_FALSE(fadeGroup->blocksRaycasts());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Boot");

    // The controller is not stuck: a known scene still loads.
    controller->LoadScene("Hub");
    RunChange();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Hub");
}

TEST_F(SceneFlowTest, ASecondControllerDestroysItsObjectUnlessTheFirstIsGone) {
    Ref<GameObject> copy(GameObject::Create("Copy"));
    copy->AddComponent<GameSceneController>();
    // The copy's object is gone after this frame, and the reference then tests false; a raw
    // pointer couldn't show that.
    Step();
    EXPECT_FALSE(copy) << "the copy destroyed its object";
    EXPECT_EQ(GameSceneController::Instance(), controller);

    // A destroyed registered controller counts as absent.
    Object::DestroyImmediate(controller->gameObject());
    // The fade went with its parent object, so fadeGroup must not be used from here on.
    EXPECT_EQ(GameSceneController::Instance(), nullptr);
    Ref<GameObject> next(GameObject::Create("Next"));
    auto* replacement = next->AddComponent<GameSceneController>();
    // Gives the replacement the same frame in which the copy destroyed its object, so surviving it
    // means the registration was accepted.
    Step();
    EXPECT_TRUE(next);
    EXPECT_EQ(GameSceneController::Instance(), replacement);
}

TEST_F(SceneFlowTest, GameControllerHandsTheLiveRecordToTheSceneAndKeepsTheHelicopter) {
    // Holds addresses instead of copies, because the point is identity: the scene must receive the
    // very record the save system owns, so changes made in the scene reach it.
    std::vector<game::SaveData*> handed;
    GameController::OnLoadScene.Add(Delegate<game::SaveData&>::Closure(this, [&](game::SaveData& d) { handed.push_back(&d); }));
    controller->LoadScene("Mission_003");
    RunChange();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], &save->Data());

    GameObject* heli = GameObject::Create("Helicopter");
    auto* helicopter = heli->AddComponent<game::Helicopter>();
    // Raised by hand, since the test creates the helicopter itself. The controller has to be
    // listening already, and it gets the component through the event, not by searching the scene.
    game::Helicopter::OnLoadHelicopter.Invoke(*helicopter);
    GameController* gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->Helicopter(), helicopter);
    EXPECT_EQ(gc->HelicopterTransform(), heli->transform());
}

TEST_F(SceneFlowTest, TheTransferPathClearsTheRegistrationAndHasNoPendingLoad) {
    controller->LoadScene("Mission_003");
    RunChange();
    GameController* gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    gc->ReadyToTransfer();
    // The registration is cleared by the call itself, before another frame runs.
    EXPECT_FALSE(GameController::HasInstance());
    // Leaves a second and a half for a delayed load to show itself. The scene must stay the same,
    // and having nothing to load must not be logged as an error.
    rt().StepSeconds(1.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Mission_003") << "nothing was pending";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
