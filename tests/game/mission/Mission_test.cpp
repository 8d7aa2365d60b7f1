// The mission controller and its conditions; the finish base and the landing goal.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/FinishBase.h"
#include "game/battle/MissionController.h"
#include "game/battle/MissionListsCheck.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/conditions/FinishBaseCondition.h"
#include "game/battle/conditions/KillEnemyTypeCondition.h"
#include "game/battle/conditions/PickupCondition.h"
#include "game/battle/conditions/PlayerDeathCondition.h"
#include "game/combat/pickups/MissionPickup.h"
#include "game/foundation/save/MissionsProgressSaveData.h"
#include "tests/game/mission/MissionScene.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using heli::test::EngineTest;
using heli::test::MissionTest;

namespace {

// Records what the controller announces.
struct ControllerLog {
    // Turns four static events into short strings in one list, so a test can compare the order
    // across events with a single expectation. The delegates capture this, so the object has to
    // stay in place while it listens. It also has to exist before the controller's first frame, or
    // the early entries are missed.
    ControllerLog() {
        game::MissionController::OnInitializeMission.Add(Delegate<const game::MissionData&, const game::MissionController::Conditions&>::Closure(
            this, [this](const game::MissionData& m, const game::MissionController::Conditions&) {
                // The mission data may carry no mission, and the log then says "none" instead of
                // reading through null.
                events.push_back("init " + (m.Mission ? m.Mission->ID : std::string("none")));
            }));
        game::MissionController::OnUpdateWinConditions.Add(Delegate<const game::MissionController::Conditions&>::Closure(
            this, [this](const game::MissionController::Conditions&) { events.push_back("update"); }));
        game::MissionController::OnMissionCompleted.Add(Delegate<>::Closure(this, [this] { events.push_back("won"); }));
        game::MissionController::OnMissionFailed.Add(Delegate<game::LoseReasonTypes>::Closure(
            this, [this](game::LoseReasonTypes r) { events.push_back(std::string("lost ") + std::string(EnumName(r))); }));
    }
    // The events are static and would otherwise call into a destroyed log during the next test.
    ~ControllerLog() {
        game::MissionController::OnInitializeMission.RemoveTarget(this);
        game::MissionController::OnUpdateWinConditions.RemoveTarget(this);
        game::MissionController::OnMissionCompleted.RemoveTarget(this);
        game::MissionController::OnMissionFailed.RemoveTarget(this);
    }
    // Oldest first. "update" means that the win conditions were announced again, for example when
    // one of them completed.
    std::vector<std::string> events;
};

// Offers the shipped controller prefab and mission order. A test chooses whether to bind the
// order, and the log is already listening before any controller exists.
class ControllerTest : public MissionTest {
protected:
    // Values that no mission uses, so a test can tell whether the controller has written the
    // statics or left them alone.
    ControllerTest() {
        game::MissionController::CurrentMissionId = "before";
        game::MissionController::CurrentMissionCycle = 7;
    }
    // Has to run before the frame in which the controller asks for its mission. The progress
    // record is empty, so the next uncompleted mission is the first of the order, Tutorial_01.
    void BindOrder() {
        game::MissionsProgressService::Initialize(
            AssetDatabase::Load<game::MissionOrderConfig>("configs/missions/MissionOrder.json"), progress);
    }
    // Gives null if the prefab cannot be created. Its conditions start on the following Step(),
    // not in this call.
    game::MissionController* Controller() {
        GameObject* go = Instantiate(AssetDatabase::LoadPrefabRef("prefabs/mission/MissionController.json"));
        return go ? go->GetComponent<game::MissionController>() : nullptr;
    }
    // Finds the first condition of the type at or below the controller, or null if there is none.
    template <class T>
    T* Condition(game::MissionController* c) {
        return c->GetComponentInChildren<T>();
    }

    game::MissionsProgressSaveData progress;
    ControllerLog events;
};

TEST_F(ControllerTest, OneFrameAfterStartTheNextMissionIsPublished) {
    BindOrder();
    game::MissionController* c = Controller();
    ASSERT_NE(c, nullptr);
    // The first frame brings only "update": the pickup goal has no targets and completes as it
    // starts. The mission is published on the second frame, so code that needs it has to wait for
    // "init".
    Step();
    EXPECT_EQ(events.events, (std::vector<std::string>{"update"})) << "waits one frame to initialise";
    Step();
    ASSERT_FALSE(events.events.empty());
    // Asks the service for the expected ID, so this test holds if the order file begins with
    // another mission.
    const std::string first = game::MissionsProgressService::GetNextUncompletedMission().Mission->ID;
    EXPECT_EQ(events.events.back(), "init " + first);
    EXPECT_EQ(game::MissionController::CurrentMissionId, first);
    EXPECT_EQ(game::MissionController::CurrentMissionCycle, 0);
    EXPECT_TRUE(log().Contains("mission " + first + " cycle 0 started"));
}

// Nothing is bound, so there is no mission to publish. The controller has to log that and leave
// both statics alone, not clear them.
TEST_F(ControllerTest, WithoutAMissionOrderTheStaticsStayAndAnErrorIsLogged) {
    game::MissionController* c = Controller();
    ASSERT_NE(c, nullptr);
    // One frame more than a normal start needs, so a late initialisation would be seen as well.
    Step(3);
    EXPECT_EQ(game::MissionController::CurrentMissionId, "before");
    EXPECT_EQ(game::MissionController::CurrentMissionCycle, 7);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no mission to play"));
    // rfind with position 0 matches only at the start, so this rejects any entry that begins with
    // "init".
    for (const auto& e : events.events) EXPECT_NE(e.rfind("init", 0), 0u) << e;
}

TEST_F(ControllerTest, HealthAndFuelRunningOutInOneFrameReportOnlyTheFirstReason) {
    BindOrder();
    game::MissionController* c = Controller();
    ASSERT_NE(c, nullptr);
    // Two frames bring the controller past its initialisation; the losses then fall into a running
    // mission.
    Step(2);
    game::HelicopterHealth::OnPlayerDied.Invoke();
    // Raised with no frame in between. The first failure ends the mission, so the second must not
    // add another "lost" entry or replace the reason.
    game::HelicopterFuel::OnEmptyFuel.Invoke();
    Step();
    // The pickup goal with an empty list completed at start; the landing goal never came.
    EXPECT_EQ(events.events, (std::vector<std::string>{"update", "init Tutorial_01", "lost EmptyHealth"}));
    EXPECT_TRUE(c->IsMissionEnded());
    EXPECT_TRUE(Condition<game::PlayerDeathCondition>(c)->IsFailed());
}

// The finished pickup goal alone does not win: "won" comes only after the landing goal has
// completed too. The last "update" comes before "won", so listeners see the conditions settled
// before the mission ends.
TEST_F(ControllerTest, EveryWinConditionMustCompleteAndNothingCountsAfterTheEnd) {
    BindOrder();
    game::MissionController* c = Controller();
    ASSERT_NE(c, nullptr);
    Step(2);
    ASSERT_EQ(events.events, (std::vector<std::string>{"update", "init Tutorial_01"}))
        << "an empty pickup list completes at once, before initialisation";
    EXPECT_FLOAT_EQ(Condition<game::PickupCondition>(c)->Progress(), 1.0f);
    game::HelicopterSaveData record;
    // The landing goal is set up when a helicopter loads, so without this spawn the landing event
    // below would not count.
    Spawn("MH6_Little_Bird", record);  // loads: the landing goal is initialised
    game::Helicopter::OnFinishLanding.Invoke();
    EXPECT_EQ(events.events, (std::vector<std::string>{"update", "init Tutorial_01", "update", "won"}));
    game::HelicopterFuel::OnEmptyFuel.Invoke();
    EXPECT_EQ(events.events.back(), "won") << "an empty tank after winning does not lose";
}

// A condition settles once, as completed or as failed, and later calls change nothing. It works
// without a scene, so both objects live on the stack and serve as the targets of their own
// delegates.
TEST(Conditions, ASettledConditionStaysSettledAndFailuresRaiseNoProgress) {
    game::KillEnemyTypeCondition failed;
    int progress = 0, completed = 0;
    failed.OnProgressChanged.Add(Delegate<float, float>::Closure(&failed, [&](float, float) { ++progress; }));
    failed.OnCompleted.Add(Delegate<game::MissionCondition&>::Closure(&failed, [&](game::MissionCondition&) { ++completed; }));
    failed.Fail(game::LoseReasonTypes::EmptyFuel);
    // Comes after a failure, so it must not complete the condition, raise progress or call the
    // completion listeners.
    failed.Complete();
    EXPECT_TRUE(failed.IsFailed());
    EXPECT_FALSE(failed.IsCompleted());
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(completed, 0);

    game::KillEnemyTypeCondition done;
    int failures = 0;
    done.OnFailed.Add(Delegate<game::MissionCondition&, game::LoseReasonTypes>::Closure(
        &done, [&](game::MissionCondition&, game::LoseReasonTypes) { ++failures; }));
    done.Complete();
    done.Complete();
    // The reverse order: a completed condition cannot fail any more and keeps its progress of 1.
    done.Fail(game::LoseReasonTypes::EmptyHealth);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_FALSE(done.IsFailed());
    EXPECT_EQ(failures, 0);
    EXPECT_FLOAT_EQ(done.Progress(), 1.0f);
}

// Scenes written for the test: lists with holes, pickups with and without templates.
class ListsTest : public EngineTest {
protected:
    // Writes a mission with one hole in each list: win entry 0, fail entry 1 and target 1. A
    // reference such as "#goal/PickupCondition" names a node by its id and then a component on it.
    // No arrow template is given, while a marker template is. The root member is built before this
    // body runs, so the files have a place to go.
    ListsTest() {
        root.Write("prefabs/Marker.json", R"({"root": {"name": "Marker"}})");
        root.Write("prefabs/Mission.json", R"({"root": {"name": "Mission", "id": "m", "components": [
            {"type": "MissionController", "fields": {
                "_winConditions": [null, "#goal/PickupCondition"],
                "_failConditions": ["#fuel/PlayerFuelCondition", null]}}],
          "children": [
            {"name": "Goal", "id": "goal", "components": [{"type": "PickupCondition", "fields": {
                "_hasProgress": true,
                "_targets": ["#a/MissionPickup", null, "#b/MissionPickup", "#c/MissionPickup"],
                "_markerPrefab": "prefabs/Marker.json"}}]},
            {"name": "Fuel", "id": "fuel", "components": [{"type": "PlayerFuelCondition"}]},
            {"name": "A", "id": "a", "components": [{"type": "MissionPickup"}]},
            {"name": "B", "id": "b", "components": [{"type": "MissionPickup"}]},
            {"name": "C", "id": "c", "components": [{"type": "MissionPickup"}]}]}})");
    }
    // Gives the controller of the written mission, or null if the prefab could not be created.
    game::MissionController* Load() {
        GameObject* go = Instantiate(AssetDatabase::LoadPrefabRef("prefabs/Mission.json"));
        return go ? go->GetComponent<game::MissionController>() : nullptr;
    }
    // Keeps the temporary files in place for the whole test, since both the loader and the checker
    // read from them.
    heli::test::TempAssetRoot root{"heli-mission-lists"};
};

// The same holes are found in two ways. At run time they are dropped and logged by index, and the
// mission goes on with the entries left. The checker finds them by reading the files, without
// creating any object.
TEST_F(ListsTest, MissingEntriesAreSkippedWithAnErrorAndReportedByTheChecker) {
    game::MissionController* c = Load();
    ASSERT_NE(c, nullptr);
    Step();
    // The list had two entries; the hole is removed and not kept as null, so code that walks the
    // conditions meets no empty slot.
    EXPECT_EQ(c->WinConditions().size(), 1u);
    EXPECT_EQ(c->FailConditions().size(), 1u);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "win condition 0 is missing"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "fail condition 1 is missing"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "1 missing target(s) dropped"));

    const auto problems = game::CheckMissionLists(root.path());
    std::vector<std::string> paths;
    for (const auto& p : problems) paths.push_back(p.path);
    // A path is the node's name, the component, the field and the index in the list as written, so
    // the entry can be found in the file.
    EXPECT_EQ(paths, (std::vector<std::string>{"Mission/MissionController._winConditions[0]",
                                               "Mission/MissionController._failConditions[1]",
                                               "Goal/PickupCondition._targets[1]"}));
}

// paths lists the problems expected for the scene, in the order reported; an empty list means that
// the override is accepted.
struct OverrideCase {
    const char* name;
    const char* overrides;  // the instance's "overrides" object
    std::vector<std::string> paths;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.name; }

class OverrideCheck : public ListsTest, public ::testing::WithParamInterface<OverrideCase> {};

// A scene that instantiates a sound mission prefab and overrides its lists is checked as the
// prefab's own fields are; what an override does not name keeps the prefab's value.
TEST_P(OverrideCheck, AnInstancesOverridesOfTheMissionListsAreCheckedToo) {
    // Has a win goal, a fail condition, a pickup target and a reward database, so whatever is
    // reported for the scene comes from its override.
    root.Write("prefabs/Sound.json", R"({"root": {"name": "Sound", "components": [
        {"type": "MissionController", "fields": {"_winConditions": ["#goal/PickupCondition"],
            "_failConditions": ["#fuel/PlayerFuelCondition"]}},
        {"type": "MissionEndController", "fields": {"_rewardDatabase": "configs/rewards/RewardDatabase.json"}}],
      "children": [
        {"name": "Goal", "id": "goal", "components": [{"type": "PickupCondition", "fields": {"_targets": ["#a/MissionPickup"]}}]},
        {"name": "Fuel", "id": "fuel", "components": [{"type": "PlayerFuelCondition"}]},
        {"name": "A", "id": "a", "components": [{"type": "MissionPickup"}]}]}})");
    // The case's JSON is pasted in as the value of "overrides", so it has to be a complete object.
    root.Write("scenes/Scene.json", std::string(R"({"objects": [{"prefab": "prefabs/Sound.json", "name": "Mission",
        "overrides": )") + GetParam().overrides + "}]}");
    std::vector<std::string> paths;
    // Keeps the scene's problems only, as the checker goes through the prefabs under the same root
    // too.
    for (const auto& p : game::CheckMissionLists(root.path()))
        if (p.file == "scenes/Scene.json") paths.push_back(p.path);
    EXPECT_EQ(paths, GetParam().paths);
}

// A fail list made of null and "" gives three problems: one for each hole and one for the list,
// which has no usable entry left. An emptied or null list gives the last one only. A hole in the
// targets is reported by its index alone. "/MissionController" addresses a component on the
// prefab's root and "#goal/PickupCondition" one on the node with that id.
INSTANTIATE_TEST_SUITE_P(
    Mission, OverrideCheck,
    ::testing::Values(
        OverrideCase{"nothing overridden", R"({"/MissionController": {"_winConditions": ["#goal/PickupCondition"]}})", {}},
        OverrideCase{"fail list of holes", R"({"/MissionController": {"_failConditions": [null, ""]}})",
                     {"Mission.overrides[/MissionController]._failConditions[0]",
                      "Mission.overrides[/MissionController]._failConditions[1]",
                      "Mission.overrides[/MissionController]._failConditions"}},
        OverrideCase{"fail list emptied", R"({"/MissionController": {"_failConditions": []}})",
                     {"Mission.overrides[/MissionController]._failConditions"}},
        OverrideCase{"fail list null", R"({"/MissionController": {"_failConditions": null}})",
                     {"Mission.overrides[/MissionController]._failConditions"}},
        OverrideCase{"target hole", R"({"#goal/PickupCondition": {"_targets": [null]}})",
                     {"Mission.overrides[#goal/PickupCondition]._targets[0]"}},
        OverrideCase{"targets null", R"({"#goal/PickupCondition": {"_targets": null}})",
                     {"Mission.overrides[#goal/PickupCondition]._targets"}},
        OverrideCase{"reward database removed", R"({"/MissionEndController": {"_rewardDatabase": null}})",
                     {"Mission.overrides[/MissionEndController]._rewardDatabase"}}),
    heli::test::ByCaseName{});

// The controller has no fields at all, yet there is exactly one problem: a missing fail list is an
// error, while a missing win list is not reported by this check.
TEST(MissionListsCheck, AControllerWithoutAFailConditionIsReported) {
    heli::test::TempAssetRoot root{"heli-fail-list"};
    root.Write("prefabs/NoFail.json", R"({"root": {"name": "NoFail", "components": [{"type": "MissionController"}]}})");
    const auto problems = game::CheckMissionLists(root.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "NoFail/MissionController._failConditions");
    EXPECT_EQ(problems[0].message, "no fail condition: the mission cannot be lost");
}

// The checker's warning about missions that can only be won by a landing the base never allows.
struct LandingOnlyCase {
    // winList is pasted into the prefab as it stands; warned tells whether exactly one warning is
    // expected or none.
    const char* name;
    const char* winList;  // JSON array
    bool warned;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const LandingOnlyCase& c, std::ostream* os) { *os << c.name; }

class LandingOnlyCheck : public ::testing::TestWithParam<LandingOnlyCase> {};

// The references point to nodes that the prefab does not contain, so the decision rests on the
// component name written in each reference.
TEST_P(LandingOnlyCheck, WarnsOnlyWhenEveryWinConditionIsALanding) {
    const LandingOnlyCase& c = GetParam();
    heli::test::TempAssetRoot root{"heli-landing-only"};
    root.Write("prefabs/Mission.json", std::string(R"({"root": {"name": "Mission", "components": [
        {"type": "MissionController", "fields": {"_winConditions": )") + c.winList + R"(}}]}})");
    const auto warnings = game::CheckLandingOnlyMissions(root.path());
    // Has to stop the test on a wrong count, since the lines below read the first warning.
    ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
    if (c.warned) {
        EXPECT_EQ(warnings[0].file, "prefabs/Mission.json");
        EXPECT_EQ(warnings[0].path, "Mission/MissionController._winConditions");
    }
    // The prefab has no fail condition, so the error check does report something here; what
    // matters is that none of its messages speaks of the landing.
    for (const auto& problem : game::CheckMissionLists(root.path()))
        EXPECT_EQ(problem.message.find("landing"), std::string::npos) << "a warning, not an error";
}

// Holes do not count as another goal, so null beside a landing is still warned about. One goal of
// another type is enough to silence the warning. An empty list gives none either, although "every
// entry is a landing" would hold for it trivially.
INSTANTIATE_TEST_SUITE_P(
    Mission, LandingOnlyCheck,
    ::testing::Values(LandingOnlyCase{"landing alone", R"(["#land/FinishBaseCondition"])", true},
                      LandingOnlyCase{"landing with a hole", R"([null, "#land/FinishBaseCondition"])", true},
                      LandingOnlyCase{"two landings", R"(["#a/FinishBaseCondition", "#b/FinishBaseCondition"])", true},
                      LandingOnlyCase{"kill then landing",
                                      R"(["#kill/KillAllEnemiesCondition", "#land/FinishBaseCondition"])", false},
                      LandingOnlyCase{"no landing", R"(["#kill/KillAllEnemiesCondition"])", false},
                      LandingOnlyCase{"empty list", "[]", false}),
    heli::test::ByCaseName{});

// The prefab named by the instance is not written here, so the override alone has to be enough for
// the warning, which names the scene file. The suite can share its name with the parameterised
// one, because that one is registered under the prefix "Mission/".
TEST(LandingOnlyCheck, AnInstanceOverridingTheWinListIsWarnedToo) {
    heli::test::TempAssetRoot root{"heli-landing-only"};
    root.Write("scenes/Scene.json", R"({"objects": [{"prefab": "prefabs/Mission.json", "name": "Mission",
        "overrides": {"/MissionController": {"_winConditions": ["#land/FinishBaseCondition"]}}}]})");
    const auto warnings = game::CheckLandingOnlyMissions(root.path());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].file, "scenes/Scene.json");
}

// Targets, markers and arrows are matched by index, so the lists have to shrink and stay aligned
// together. The hole was dropped at load, which leaves A, B and C at 0, 1 and 2. C is picked up
// first because removing the last entry shows whether the right marker goes.
TEST_F(ListsTest, PickingUpRemovesExactlyThatTargetsMarkerAndArrow) {
    ControllerLog events;
    game::MissionController* c = Load();
    ASSERT_NE(c, nullptr);
    Step();
    auto* goal = c->GetComponentInChildren<game::PickupCondition>();
    ASSERT_EQ(goal->RemainingTargets(), 3);
    ASSERT_EQ(goal->Markers().size(), 3u);
    ASSERT_EQ(goal->Arrows().size(), 3u) << "no arrow template: empty slots keep the lists aligned";
    for (const auto& arrow : goal->Arrows()) EXPECT_FALSE(arrow.Assigned());
    std::vector<std::string> progress;
    // Writes each report as "current/total", which makes the order and the number of reports
    // visible in one comparison.
    goal->OnProgressChanged.Add(Delegate<float, float>::Closure(this, [&](float cur, float total) {
        progress.push_back(std::to_string(static_cast<int>(cur)) + "/" + std::to_string(static_cast<int>(total)));
    }));
    auto pickup = [&](const char* name) {
        GameObject* go = c->transform()->Find(name)->gameObject();
        go->GetComponent<game::MissionPickup>()->ApplyPickup(*go);
    };
    // A reference to the marker object itself, taken before the pickup; it reads as empty once
    // that object has been destroyed.
    const Ref<GameObject> markerOfC = goal->Markers()[2];
    pickup("C");
    // Gives the destruction of the marker a frame to take effect before the reference is tested.
    Step();
    EXPECT_FALSE(markerOfC) << "C's marker went with it";
    EXPECT_TRUE(goal->Markers()[0]);
    EXPECT_TRUE(goal->Markers()[1]);
    pickup("C");  // applied once only
    pickup("A");
    // C counted once in spite of the second call, and A once: 2 of 3.
    EXPECT_FLOAT_EQ(goal->Progress(), 2.0f / 3.0f);
    pickup("B");
    // The last value appears twice: B's pickup reports 3/3 and completing the goal reports it
    // again. Listeners have to cope with the repeat.
    EXPECT_EQ(progress, (std::vector<std::string>{"1/3", "2/3", "3/3", "3/3"}));
    EXPECT_TRUE(goal->IsCompleted());
    // The goal is the only usable win condition, so completing it wins at once; the dropped null
    // does not hold the mission back.
    EXPECT_EQ(events.events, (std::vector<std::string>{"update", "won"}));
}

// The finish base: ready once the other goals are done, arrival by ground distance.
class FinishBaseTest : public ControllerTest {
protected:
    // Places the shipped base at the given point, so a test sets the distance to the helicopter
    // through the two positions. Gives null if the prefab cannot be created.
    game::FinishBase* Base(Vector3 at) {
        GameObject* go = Instantiate(AssetDatabase::LoadPrefabRef("prefabs/mission/FinishBase.json"), at, QuaternionIdentity);
        return go ? go->GetComponent<game::FinishBase>() : nullptr;
    }
    // Records the name of the transform that the arrival event passes, so a test can check what
    // was handed over as well as how often.
    void SetUp() override {
        game::FinishBase::OnHelicopterIsCloseToBase.Add(
            Delegate<Transform&>::Closure(this, [this](Transform& t) { arrivals.push_back(t.name()); }));
    }
    // Removes the delegate from the static event before arrivals is destroyed.
    void TearDown() override { game::FinishBase::OnHelicopterIsCloseToBase.RemoveTarget(this); }
    std::vector<std::string> arrivals;
    game::HelicopterSaveData record;
};

// Height is left out of the distance. The helicopter is 40 units up but 3.5 away along the ground,
// which is within the target of 4; measured in space it would be about 40.2 and never arrive.
TEST_F(FinishBaseTest, AHelicopterHighAboveTheBaseWithinTheGroundDistanceArrivesOnce) {
    game::FinishBase* base = Base(Vector3(0.0f, 0.0f, 3.5f));
    ASSERT_NE(base, nullptr);
    BindOrder();
    game::Helicopter* h = Spawn("MH6_Little_Bird", record, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(h, nullptr);
    // Near enough all this time, so the empty list shows that being close does not count before
    // the base is ready.
    Step(30);
    EXPECT_TRUE(arrivals.empty()) << "not ready before the other goals are done";
    Controller();  // its empty pickup goal completes at start: only the landing remains
    Step();
    EXPECT_TRUE(base->IsReadyToLanding());
    // The distance is not necessarily checked in each frame, so the arrival is given 15 frames to
    // be noticed.
    Step(15);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"GroundPoint"}));
    // The helicopter may still be near, but an arrival is announced once and the ready effect is
    // not played again.
    Step(60);
    EXPECT_EQ(arrivals.size(), 1u);
    Transform* fx = base->transform()->Find("ReadyFx");
    EXPECT_EQ(fx->GetComponent<ParticleSystem>()->playCount(), 1);
}

// The base lies exactly 4 units away and the comparison is strict, so 4 is still too far. The
// height of 12 plays no part.
TEST_F(FinishBaseTest, ADistanceEqualToTheTargetDoesNotCount) {
    game::FinishBase* base = Base(Vector3(4.0f, 0.0f, 0.0f));
    ASSERT_NE(base, nullptr);
    BindOrder();
    game::Helicopter* h = Spawn("MH6_Little_Bird", record, Vector3(0.0f, 12.0f, 0.0f));
    // Keeps the helicopter from moving by itself, since the smallest drift could bring the
    // distance below 4.
    h->DisableActivity();
    Controller();
    // Twice the frames in which an arrival was noticed in the test above, so the empty list is not
    // a matter of looking too early.
    Step(30);
    EXPECT_TRUE(base->IsReadyToLanding());
    EXPECT_TRUE(arrivals.empty());
}

// The base has seen a helicopter that is then destroyed. Its check has to stop or skip without an
// arrival, an exception or a logged error.
TEST_F(FinishBaseTest, TheDistanceCheckEndsQuietlyWhenTheHelicopterIsGone) {
    game::FinishBase* base = Base(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(base, nullptr);
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    Object::Destroy(h->gameObject());
    Step(30);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// Plays the whole chain without raising the landing event by hand: the pickup goal completes, the
// base becomes ready, the helicopter arrives and lands, and the mission is won. The helicopter
// stays active, as it has to carry out the landing itself.
TEST_F(FinishBaseTest, AKillThenALandingWinsTheMissionAfterTheLanding) {
    ControllerLog order;
    // 2 units along the ground is well inside the target of 4, so the arrival needs no flight
    // towards the base.
    Base(Vector3(0.0f, 0.0f, 2.0f));
    BindOrder();
    Controller();  // the pickup goal stands in for the kill goal: it completes at its start
    game::Helicopter* h = Spawn("MH6_Little_Bird", record, Vector3(0.0f, 12.0f, 0.0f));
    ASSERT_NE(h, nullptr);
    // Stops as soon as the mission is won. The cap of 300 frames turns a landing that never
    // finishes into a failed comparison below and not an endless loop.
    for (int i = 0; i < 300 && (order.events.empty() || order.events.back() != "won"); ++i) Step();
    EXPECT_EQ(arrivals.size(), 1u);
    // The first "update" belongs to the pickup goal and the second to the landing, so "won" has
    // waited for both.
    EXPECT_EQ(order.events, (std::vector<std::string>{"update", "init Tutorial_01", "update", "won"}));
}

}  // namespace
