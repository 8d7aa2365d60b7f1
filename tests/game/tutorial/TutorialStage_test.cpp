// The stage machine: when the scene's list starts, how each expected action completes a stage,
// the targets a stage collects at launch, unbound ids, the hub top-up and the subscriptions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/Vector.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/Enemy.h"
#include "game/combat/pickups/Pickupable.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "game/interface/tutorial/TutorialPopup.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/tutorial/TutorialScene.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using namespace game;

namespace {

// Runs TutorialStage and TutorialController in one small scene and follows them through a journal
// of launch and complete events. Load fills the two placeholders of this text, loads the scene and
// subscribes the journal. A test then either gives the controller a list and steps frames, or uses
// LaunchAlone to start a single stage on a scene without a save system, where the controller stays
// idle. Player actions are imitated by raising the static TutorialEvents, which the running stage
// answers within the call. Finger and Zone start inactive, so a test can see a stage switch them
// on.
constexpr const char* Scene = R"({"objects": [
  %SAVE%
  {"name": "Tutorial", "id": "tutorial", "components": [{"type": "TutorialStage"},
     {"type": "TutorialController", "fields": {"_currentStage": "#tutorial/TutorialStage" %CONTROLLER%}}]},
  {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [
     {"Id": "Point", "Target": "#point/Transform"},
     {"Id": "Enemies", "Target": "#enemies/Transform"},
     {"Id": "DeadEnemies", "Target": "#dead/Transform"},
     {"Id": "Buildings", "Target": "#buildings/Transform"},
     {"Id": "Item", "Target": "#item/Transform"},
     {"Id": "Finger", "Target": "#finger/Transform"},
     {"Id": "Zone", "Target": "#zone/Transform"}]}}]},
  {"name": "Point", "id": "point", "transform": {"position": [10, 0, 0]}},
  {"name": "Enemies", "id": "enemies", "transform": {"position": [0, 0, 40]}, "children": [
     {"prefab": "prefabs/battle/enemies/Soldier.json", "id": "e1", "name": "E1"},
     {"prefab": "prefabs/battle/enemies/Soldier.json", "id": "e2", "name": "E2", "transform": {"position": [5, 0, 0]}}]},
  {"name": "Dead", "id": "dead", "transform": {"position": [0, 0, -40]}, "children": [
     {"prefab": "prefabs/battle/enemies/Soldier.json", "id": "d1", "name": "D1"}]},
  {"prefab": "prefabs/battle/enemies/Soldier.json", "id": "o1", "name": "Outsider", "transform": {"position": [40, 0, 0]}},
  {"name": "Buildings", "id": "buildings", "transform": {"position": [-60, 0, 0]}, "children": [
     {"prefab": "prefabs/battle/buildings/Building_Big.json", "id": "b1", "name": "B1"}]},
  {"prefab": "prefabs/pickups/WeaponPickup.json", "id": "item", "name": "Item", "transform": {"position": [0, 0, 70]}},
  {"prefab": "prefabs/pickups/WeaponPickup.json", "id": "other", "name": "OtherItem", "transform": {"position": [0, 0, 80]}},
  {"name": "Finger", "id": "finger", "active": false},
  {"name": "Zone", "id": "zone", "active": false}
]})";

class StageTest : public heli::test::TutorialScene {
protected:
    // The events are static and outlive the fixture, while the closures capture this and, in some
    // tests, local variables. Left subscribed, they would be called in a later test on objects
    // that no longer exist. This destructor runs before those of the base fixtures.
    ~StageTest() override {
        TutorialStage::OnLaunchTutorialStage.RemoveTarget(this);
        TutorialStage::OnStageCompleted.RemoveTarget(this);
        TutorialController::OnCompleteTutorialStage.RemoveTarget(this);
    }

    void Load(bool withSave, const std::string& controller = "") {
        std::string scene = Scene;
        // 6 and 12 are the lengths of the two placeholders, percent signs included. The save
        // object brings a comma because another object follows it; without it nothing at all may
        // remain, or the JSON would break.
        scene.replace(scene.find("%SAVE%"), 6, withSave ? std::string(heli::test::SaveObject) + "," : "");
        // The controller text lands right after an existing field, so a caller that passes one has
        // to begin it with a comma.
        scene.replace(scene.find("%CONTROLLER%"), 12, controller);
        LoadScene(scene);
        stage = Find<TutorialStage>("Tutorial");
        controllerComponent = Find<TutorialController>("Tutorial");
        // Each call of Load would add these closures again and double the journal, so a test loads
        // its scene once.
        TutorialStage::OnLaunchTutorialStage.Add(Delegate<const TutorialStageConfig&>::Closure(
            this, [this](const TutorialStageConfig& c) { journal.push_back("launch " + c.TutorialStageCode); }));
        TutorialStage::OnStageCompleted.Add(Delegate<const TutorialStageConfig&>::Closure(
            this, [this](const TutorialStageConfig& c) { journal.push_back("complete " + c.TutorialStageCode); }));
    }
    // A stage launched by hand, on a scene whose controller stays idle (no save system).
    TutorialStageConfig& LaunchAlone(AssetRef<TutorialStageConfig> config) {
        // Loads only the first time, so a test can launch several stages one after another in the
        // same scene with a single journal.
        if (!stage) Load(false);
        Step();
        stage->Launch(config);
        return *config;
    }
    Enemy* EnemyNamed(const char* name) { return Find<Enemy>(name); }

    TutorialStage* stage = nullptr;
    TutorialController* controllerComponent = nullptr;
    std::vector<std::string> journal;
};

// The first step must leave the journal empty and the second must bring the launch. Other tests
// that use a list count on this and step two frames before they act.
TEST_F(StageTest, TheListStartsOneFrameAfterTheScene) {
    Load(true);
    controllerComponent->SetStagesList(List({Stage(TutorialActionTypes::Shoot, "First")}));
    Step();
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"launch First"}));
    EXPECT_TRUE(stage->IsActive());
}

TEST_F(StageTest, WithBothFlagsSetNoStageStarts) {
    Load(true);
    controllerComponent->SetStagesList(List({Stage(TutorialActionTypes::Shoot)}));
    // The flags are set before the first step, ahead of the moment the list would start. Five
    // frames are well past the two that a start takes, so an empty journal means that the stage
    // was held back and not merely late.
    SaveSystem::Instance()->Data().Tutorial.IsBattleTutorialCompleted = true;
    SaveSystem::Instance()->Data().Tutorial.IsHubTutorialCompleted = true;
    Step(5);
    EXPECT_TRUE(journal.empty());
}

// Same list and same five frames, but no save object in the scene. LaunchAlone depends on this: an
// idle controller cannot start a stage of its own over the one launched by hand.
TEST_F(StageTest, WithoutASaveSystemNoTutorialRuns) {
    Load(false);
    controllerComponent->SetStagesList(List({Stage(TutorialActionTypes::Shoot)}));
    Step(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StageTest, TheDesignersSwitchSetsBothFlagsInMemoryAndStartsNothing) {
    Load(true, R"(, "_isTutorialDisabled": true)");
    controllerComponent->SetStagesList(List({Stage(TutorialActionTypes::Shoot)}));
    const std::filesystem::path file = data / "saves" / "Helicopter.tarnwick.json";
    // The save file may or may not exist at this point, so the test compares its presence before
    // and after instead of expecting one of the two. The flags change in memory, but no file may
    // appear because of it.
    const bool existed = std::filesystem::exists(file);
    Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(SaveSystem::Instance()->Data().Tutorial.IsBattleTutorialCompleted);
    EXPECT_TRUE(SaveSystem::Instance()->Data().Tutorial.IsHubTutorialCompleted);
    EXPECT_EQ(std::filesystem::exists(file), existed);
}

TEST_F(StageTest, EachCompletedStageStartsTheNextOneFrameLaterAndReportsItsIndex) {
    Load(true);
    auto list = List({Stage(TutorialActionTypes::Landing, "A"), Stage(TutorialActionTypes::Landing, "B")});
    // The scene named in the list is what the completion report passes on, together with the stage
    // and its index.
    list->Scene = SceneNames::Tutorial_02;
    controllerComponent->SetStagesList(list);
    std::vector<std::string> reports;
    TutorialController::OnCompleteTutorialStage.Add(Delegate<SceneNames, const TutorialStageConfig&, int>::Closure(
        this, [&reports](SceneNames scene, const TutorialStageConfig& c, int index) {
            reports.push_back(std::string(EnumName(scene)) + " " + c.TutorialStageCode + " " + std::to_string(index));
        }));
    // Two steps bring the launch of A. The first landing completes it, and the second falls
    // between A's end and B's launch a frame later, so it must count for neither.
    Step(2);
    TutorialEvents::RaiseLanding();
    TutorialEvents::RaiseLanding();  // a second report is ignored
    EXPECT_EQ(journal, (std::vector<std::string>{"launch A", "complete A"}));
    Step();
    EXPECT_EQ(journal.back(), "launch B");
    TutorialEvents::RaiseLanding();
    Step(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"Tutorial_02 A 0", "Tutorial_02 B 1"}));
    // The index has moved one past the last stage: indexes 0 and 1 were reported, and 2 means that
    // the list is finished.
    EXPECT_EQ(controllerComponent->CurrentStageIndex(), 2);
}

// Giving up a stage skips straight to the end of the list: from A at index 0 to C at index 2, with
// B never launched. Stage A is set up with both a finger and a zone, so the test can see that a
// stage given up tidies away both, just as a completed one does.
TEST_F(StageTest, AStageThatCannotBeCompletedGivesWayToTheLastStageAFrameLaterUnreported) {
    Load(true);
    auto first = Stage(TutorialActionTypes::ChooseHubCategory, "A");
    first->HubCategory = HubMenuCategories::Weapons;
    first->FingerUIButtonId = "Finger";
    first->HasColliderZone = true;
    first->CollidersContainerId = "Zone";
    auto list = List({first, Stage(TutorialActionTypes::Landing, "B"), Stage(TutorialActionTypes::Landing, "C")});
    list->Scene = SceneNames::Tutorial_02;
    controllerComponent->SetStagesList(list);
    int reports = 0;
    TutorialController::OnCompleteTutorialStage.Add(Delegate<SceneNames, const TutorialStageConfig&, int>::Closure(
        this, [&reports](SceneNames, const TutorialStageConfig&, int) { ++reports; }));
    Step(2);
    ASSERT_EQ(journal, (std::vector<std::string>{"launch A"}));
    // Both pointers are taken while the objects are switched on and kept, so their state can still
    // be read after the stage has switched them off.
    GameObject* finger = GameObject::Find("Finger");
    GameObject* zone = GameObject::Find("Zone");
    ASSERT_TRUE(finger && zone) << "both are on while the stage runs";

    TutorialEvents::RaiseStageCannotBeCompleted("nothing to buy");
    EXPECT_FALSE(stage->IsActive());
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(log().Contains(LogLevel::Warning,
                               "tutorial Tutorial_02 stage 0 A cannot be completed (nothing to buy); going on to its last stage C"));
    // This click would have completed A. The journal below holds no completion of A, so the stage
    // stopped listening as soon as it was given up.
    TutorialEvents::RaiseHubCategoryClicked(HubMenuCategories::Weapons);  // the stage given up hears nothing more
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"launch A", "launch C"}));
    EXPECT_EQ(controllerComponent->CurrentStageIndex(), 2);

    // The last stage has nothing after it: it stays open, with an error.
    TutorialEvents::RaiseStageCannotBeCompleted("still nothing");
    // With no later stage to go to, closing this one would leave the player with nothing to do, so
    // it goes on listening and the landing below still completes it.
    EXPECT_TRUE(stage->IsActive());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "stage 2 C cannot be completed (still nothing), and no later stage is left"));
    TutorialEvents::RaiseLanding();
    EXPECT_EQ(journal.back(), "complete C");
    // A was given up and B skipped, so the single report is the one for C.
    EXPECT_EQ(reports, 1) << "only the stage done is reported";
}

TEST_F(StageTest, AKillStageOfDeadEnemiesCompletesWithinItsLaunchAndTheNextStartsAFrameLater) {
    Load(true);
    auto kill = Stage(TutorialActionTypes::KillEnemy, "Kill");
    kill->EnemiesContainerId = "DeadEnemies";
    controllerComponent->SetStagesList(List({kill, Stage(TutorialActionTypes::Shoot, "Next")}));
    Step();
    // D1 dies after the first frame and before the launch in the second, so the stage finds nobody
    // left to kill when it collects its targets.
    EnemyNamed("D1")->Kill();
    Step();
    // The completion comes first in the journal because it happens while the launch is still under
    // way, before the launch event is raised. A listener must therefore be ready to hear of a
    // completion before the launch it belongs to.
    EXPECT_EQ(journal, (std::vector<std::string>{"complete Kill", "launch Kill"}));
    Step();
    EXPECT_EQ(journal.back(), "launch Next");
}

TEST_F(StageTest, AKillStageCountsOnlyTheEnemiesOfItsContainer) {
    auto kill = Stage(TutorialActionTypes::KillEnemy);
    kill->EnemiesContainerId = "Enemies";
    LaunchAlone(kill);
    EXPECT_EQ(stage->TargetEnemyCount(), 2u);
    // Outsider and E1 make two kills, the same number as the stage's two targets. A stage that
    // counted just any kill would be completed here; this one still waits for E2.
    EnemyNamed("Outsider")->Kill();
    EnemyNamed("E1")->Kill();
    EXPECT_TRUE(stage->IsActive());
    EnemyNamed("E2")->Kill();
    EXPECT_TRUE(stage->IsCompleted());
}

// The container holds a single building, so one kill brings the count from 1 to 0 and completes
// the stage within the call, without a step.
TEST_F(StageTest, ADestroyStageCompletesWhenItsLastBuildingFalls) {
    auto destroy = Stage(TutorialActionTypes::DestroyObjects);
    destroy->DestroyObjectsContainerId = "Buildings";
    LaunchAlone(destroy);
    ASSERT_EQ(stage->TargetDestructibleCount(), 1u);
    Find<DestructibleObject>("B1")->Kill();
    EXPECT_TRUE(stage->IsCompleted());
}

// Both items come from the same prefab, so the stage has to compare the object itself and not its
// kind.
TEST_F(StageTest, APickupStageWaitsForItsOwnItem) {
    auto pickup = Stage(TutorialActionTypes::Pickup);
    pickup->TargetPointId = "Item";
    LaunchAlone(pickup);
    TutorialEvents::RaiseItemPicked(*Find<Pickupable>("OtherItem"));
    EXPECT_TRUE(stage->IsActive());
    TutorialEvents::RaiseItemPicked(*Find<Pickupable>("Item"));
    EXPECT_TRUE(stage->IsCompleted());
}

// The binding exists, but Point is a plain object, so no pickup can ever match it. The stage must
// not take another item instead, and the single error must not be repeated by the pick or by the
// frames that follow.
TEST_F(StageTest, APickupStageBoundToSomethingThatCannotBePickedUpSaysSoOnceAndStaysOpen) {
    auto pickup = Stage(TutorialActionTypes::Pickup, "Tutorial_Pickup");
    pickup->TargetPointId = "Point";
    LaunchAlone(pickup);
    TutorialEvents::RaiseItemPicked(*Find<Pickupable>("Item"));
    Step(3);
    EXPECT_TRUE(stage->IsActive());
    EXPECT_EQ(Logged("tutorial stage 'Tutorial_Pickup': TargetPointId 'Point' is bound to 'Point', which carries no Pickupable"), 1);
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
}

// A reported position, the allowed distance and whether the stage should complete.
struct MoveCase {
    std::string name;
    Vector3 position;
    float distance;
    bool completes;
    // gtest finds this through the argument type and prints the name of the case instead of its
    // raw bytes.
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class MoveToPoint : public StageTest, public ::testing::WithParamInterface<MoveCase> {};

// Point lies at (10, 0, 0). From (13, 0, 4) the offsets are 3 and 4, so the distance is exactly 5
// and a limit of 5 still completes. With 4.1 it is about 5.08 and does not. A height of 500
// straight above counts as distance 0.
TEST_P(MoveToPoint, MeasuresOnlyTheHorizontalDistance) {
    const MoveCase& c = GetParam();
    auto move = Stage(TutorialActionTypes::MoveToPoint);
    move->TargetPointId = "Point";
    move->TargerDistanceToPoint = c.distance;
    LaunchAlone(move);
    TutorialEvents::RaiseHelicopterPosition(c.position);
    EXPECT_EQ(stage->IsCompleted(), c.completes);
}

INSTANTIATE_TEST_SUITE_P(Positions, MoveToPoint,
                         ::testing::Values(MoveCase{"StraightAboveHigh", Vector3(10, 500, 0), 1.0f, true},
                                           MoveCase{"ExactlyAtTheLimit", Vector3(13, 0, 4), 5.0f, true},
                                           MoveCase{"JustOutside", Vector3(13, 0, 4.1f), 5.0f, false},
                                           MoveCase{"Far", Vector3(-50, 0, 0), 5.0f, false}),
                         [](const auto& info) { return info.param.name; });

// An input whose squared length is exactly `square` as the stage computes it.
Vector2 WithSquaredLength(float square) {
    // The x part gives 0.04 of the square and y supplies the rest: for 0.05, y starts near 0.1.
    // The argument must be at least 0.04, or the root would be taken of a negative number.
    Vector2 v(0.2f, std::sqrt(square - 0.04f));
    // Rounding can leave the square slightly off, so y moves by one representable float at a time,
    // up when the square is too small and down when it is too large. After 32 tries the nearest
    // value reached is returned, exact or not.
    for (int i = 0; i < 32 && SqrMagnitude(v) != square; ++i) v.y = std::nextafter(v.y, SqrMagnitude(v) < square ? 1.0f : 0.0f);
    return v;
}

struct InputCase {
    std::string name;
    TutorialActionTypes action;
    Vector2 input;
    bool completes;
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class InputThreshold : public StageTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputThreshold, CompletesFromItsThreshold) {
    const InputCase& c = GetParam();
    LaunchAlone(Stage(c.action));
    if (c.action == TutorialActionTypes::Move)
        TutorialEvents::RaiseHelicopterMove(c.input);
    else
        TutorialEvents::RaiseManualAim(c.input);
    EXPECT_EQ(stage->IsCompleted(), c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputThreshold,
    ::testing::Values(InputCase{"MoveLengthPoint1", TutorialActionTypes::Move, Vector2(0.1f, 0.0f), true},
                      InputCase{"MoveLengthPoint09", TutorialActionTypes::Move, Vector2(0.0f, 0.09f), false},
                      InputCase{"AimSquaredPoint05", TutorialActionTypes::ManualAim, WithSquaredLength(0.05f), false},
                      InputCase{"AimSquaredPoint06", TutorialActionTypes::ManualAim, WithSquaredLength(0.06f), true},
                      InputCase{"AimIsNotMove", TutorialActionTypes::Move, Vector2(0.0f), false}),
    [](const auto& info) { return info.param.name; });

// The row at 0.05 tests the limit only if the input sits exactly on it. A value slightly below
// would be refused as well and would hide a change from greater to greater-or-equal.
TEST_F(StageTest, TheSquaredAimInputOfTheTableIsExact) {
    EXPECT_EQ(SqrMagnitude(WithSquaredLength(0.05f)), 0.05f);
}

TEST_F(StageTest, ShootAutoAimAndSwitchWeaponStagesNeverCompleteByThemselves) {
    for (TutorialActionTypes action : {TutorialActionTypes::Shoot, TutorialActionTypes::AutoAim, TutorialActionTypes::SwitchWeapon}) {
        // Each round launches over the stage of the round before, which is still open.
        LaunchAlone(Stage(action));
        // These events would complete stages of other kinds: a length of 1 passes both the move
        // and the aim threshold, and the landing and the tap finish their own stages. None of them
        // may end these three.
        TutorialEvents::RaiseHelicopterMove(Vector2(1.0f, 0.0f));
        TutorialEvents::RaiseManualAim(Vector2(1.0f, 0.0f));
        TutorialEvents::RaiseLanding();
        TutorialPopup::OnTutorialPopupClick.Invoke();
        TutorialEvents::RaiseTapToPlayClicked();
        EXPECT_TRUE(stage->IsActive()) << EnumName(action);
    }
}

// The stage turns the finger on at launch and off on completion. A click on another tab is heard
// but does not match the stage's HubCategory, so the stage stays open.
TEST_F(StageTest, AHubTabStageShowsItsFingerAndCompletesOnlyOnItsTab) {
    auto tab = Stage(TutorialActionTypes::ChooseHubCategory);
    tab->HubCategory = HubMenuCategories::Weapons;
    tab->FingerUIButtonId = "Finger";
    LaunchAlone(tab);
    GameObject* finger = GameObject::Find("Finger");
    EXPECT_TRUE(finger->activeSelf());
    TutorialEvents::RaiseHubCategoryClicked(HubMenuCategories::Helicopters);
    EXPECT_TRUE(stage->IsActive());
    TutorialEvents::RaiseHubCategoryClicked(HubMenuCategories::Weapons);
    EXPECT_TRUE(stage->IsCompleted());
    EXPECT_FALSE(finger->activeSelf());
}

// The zone is switched on by the launch itself and off by the completion, both without a step in
// between.
TEST_F(StageTest, TheColliderZoneIsOnWhileTheStageRuns) {
    auto land = Stage(TutorialActionTypes::Landing);
    land->HasColliderZone = true;
    land->CollidersContainerId = "Zone";
    LaunchAlone(land);
    GameObject* zone = GameObject::Find("Zone");
    EXPECT_TRUE(zone->activeSelf());
    TutorialEvents::RaiseLanding();
    EXPECT_FALSE(zone->activeSelf());
}

// With no container there are no enemies to wait for, so the stage completes during its launch,
// just as one whose enemies are all dead. The player is not stuck, and the log says once which id
// was missing.
TEST_F(StageTest, AnUnboundContainerIsOneErrorAndCountsAsEmpty) {
    auto kill = Stage(TutorialActionTypes::KillEnemy, "Tutorial_Kill");
    kill->EnemiesContainerId = "Nowhere";
    LaunchAlone(kill);
    EXPECT_TRUE(stage->IsCompleted());
    EXPECT_EQ(Logged("'Tutorial_Kill'"), 1);
    EXPECT_EQ(Logged("'Nowhere'"), 1);
}

TEST_F(StageTest, AnUnboundTargetPointLeavesTheStageOpen) {
    auto move = Stage(TutorialActionTypes::MoveToPoint, "Tutorial_Fly");
    move->TargetPointId = "Nowhere";
    // A limit of 1000 would accept nearly any position, measured from the origin too. The stage
    // must therefore stay open because it has no point, and not because the point is too far away.
    // An unbound container, in contrast, completes its stage.
    move->TargerDistanceToPoint = 1000.0f;
    LaunchAlone(move);
    TutorialEvents::RaiseHelicopterPosition(Vector3(0.0f));
    EXPECT_TRUE(stage->IsActive());
    EXPECT_EQ(Logged("tutorial stage 'Tutorial_Fly': TargetPointId 'Nowhere' is not bound"), 1);
}

// The finger is only a hint, so a missing one costs a log line and nothing else: the tap still
// completes the stage.
TEST_F(StageTest, AnUnboundFingerIsSkipped) {
    auto play = Stage(TutorialActionTypes::TapPlay, "Tutorial_Play");
    play->FingerUIButtonId = "NoFinger";
    LaunchAlone(play);
    TutorialEvents::RaiseTapToPlayClicked();
    EXPECT_TRUE(stage->IsCompleted());
    EXPECT_EQ(Logged("'NoFinger'"), 1);
}

TEST_F(StageTest, ADestroyedBindingTargetCountsAsAbsent) {
    Load(false);
    Step();
    ASSERT_NE(SceneTutorialBindings::Get("Point"), nullptr);
    Object::Destroy(GameObject::Find("Point"));
    // The destruction takes effect at the end of the frame. After it the binding still stands in
    // the scene, but Get answers null, the same as for an id that was never bound, so one null
    // check covers both cases.
    Step();
    EXPECT_EQ(SceneTutorialBindings::Get("Point"), nullptr);
    EXPECT_EQ(SceneTutorialBindings::Get("NeverBound"), nullptr);
}

// The balance before the launch, the price the stage asks for and the balance expected after it.
struct TopUpCase {
    std::string name;
    TutorialActionTypes action;
    int balance;
    int required;
    int expected;
    friend void PrintTo(const TopUpCase& c, std::ostream* os) { *os << c.name; }
};

class UpgradeTopUp : public StageTest, public ::testing::WithParamInterface<TopUpCase> {};

// A file that does not exist reads as an empty string, so comparing the text before and after also
// works when nothing has been saved yet.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The top-up raises the balance to the price but never lowers it: 100 with a price of 300 becomes
// 300, and 500 stays 500. The steps after the launch give a write to the file time to show.
TEST_P(UpgradeTopUp, TheBalanceReachesThePriceInMemoryOnly) {
    const TopUpCase& c = GetParam();
    Load(true);
    Step();
    SaveSystem* save = SaveSystem::Instance();
    // Held by reference, so the check below sees what the launch did to the live balance.
    PlayerResourcesData& resources = save->Resources();
    resources.Resources[CurrencyType::Soft] = c.balance;
    const std::filesystem::path file = data / "saves" / "Helicopter.tarnwick.json";
    const std::string before = FileText(file);
    auto upgrade = Stage(c.action);
    upgrade->RequiredMoneyAmount = c.required;
    stage->Launch(upgrade);
    EXPECT_EQ(resources.SoftCurrency(), c.expected);
    Step(3);
    EXPECT_EQ(FileText(file), before);
}

INSTANTIATE_TEST_SUITE_P(Balances, UpgradeTopUp,
                         ::testing::Values(TopUpCase{"HelicopterFrom100", TutorialActionTypes::UpgradeHelicopter, 100, 300, 300},
                                           TopUpCase{"HelicopterAbove", TutorialActionTypes::UpgradeHelicopter, 500, 300, 500},
                                           TopUpCase{"WeaponFrom100", TutorialActionTypes::UpgradeWeapon, 100, 300, 300}),
                         [](const auto& info) { return info.param.name; });

// A stage drains fuel only when its asset says so; the shipped fuel stage and the hub stages do.
TEST(StageConfigFuel, AStageWithoutTheFieldKeepsTheTankAndTheShippedStagesReadAsTheySay) {
    heli::test::TempAssetRoot root{"heli-stage-fuel"};
    root.Write("configs/tutorial/Bare.json", R"({"type": "TutorialStageConfig", "fields": {"TutorialStageCode": "Bare"}})");
    const auto bare = AssetDatabase::Load<TutorialStageConfig>("configs/tutorial/Bare.json");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->IsConsumingFuel);
    // The default of the type itself is checked too, for stages made in code and not read from a
    // file.
    EXPECT_FALSE(TutorialStageConfig().IsConsumingFuel);

    const char* src = std::getenv("HELI_SOURCE_DIR");
    ASSERT_TRUE(src && *src);
    // From here on assets come from the game's own folder. The root is static, so it is put back
    // after the loop for the tests that follow.
    AssetDatabase::SetRoot(std::filesystem::path(src) / "assets");
    std::vector<std::string> draining;
    for (const char* list : {"Tutorial_01", "Tutorial_02", "Tutorial_03", "Hub"}) {
        const auto stages = AssetDatabase::Load<TutorialStagesList>(std::string("configs/tutorial/") + list + ".json");
        ASSERT_TRUE(stages) << list;
        // A list may contain empty entries, so each one is tested before its field is read.
        for (const auto& stage : stages->Stages)
            if (stage && stage->IsConsumingFuel) draining.push_back(stage->TutorialStageCode);
    }
    AssetDatabase::SetRoot(AssetDatabase::DefaultRoot());
    // The codes are compared in order, first by list and then by place in the list. Adding,
    // removing or moving a stage that drains fuel means changing this list as well.
    EXPECT_EQ(draining, (std::vector<std::string>{"Tutorial_03_Fuel", "Hub_OpenHelicopters", "Hub_UpgradeHelicopter",
                                                  "Hub_OpenWeapons", "Hub_ChooseRockets", "Hub_UpgradeWeapon", "Hub_GoHome",
                                                  "Hub_TapPlay"}));
}

TEST_F(StageTest, DisablingAndEnablingLeavesOneSubscriptionToEachEvent) {
    Load(false);
    Step();
    // Two rounds of switching off and on. A subscription that was not removed would show as a
    // count above 1 afterwards, and one that was not restored would show as 0.
    for (int i = 0; i < 2; ++i) {
        stage->SetEnabled(false);
        controllerComponent->SetEnabled(false);
        stage->SetEnabled(true);
        controllerComponent->SetEnabled(true);
    }
    Step();
    EXPECT_EQ(TutorialEvents::HelicopterMoveInput.Count(), 1u);
    EXPECT_EQ(TutorialEvents::OnUpdateHelicopterPosition.Count(), 1u);
    EXPECT_EQ(TutorialEvents::ItemPicked.Count(), 1u);
    EXPECT_EQ(TutorialEvents::Landing.Count(), 1u);
    EXPECT_EQ(TutorialEvents::ManualAimInput.Count(), 1u);
    EXPECT_EQ(TutorialEvents::ObjectDestroyed.Count(), 1u);
    EXPECT_EQ(TutorialEvents::HubCategoryClicked.Count(), 1u);
    EXPECT_EQ(TutorialEvents::UpgradeHelicopterClicked.Count(), 1u);
    EXPECT_EQ(TutorialEvents::WeaponCategoryClicked.Count(), 1u);
    EXPECT_EQ(TutorialEvents::UpgradeWeaponClicked.Count(), 1u);
    EXPECT_EQ(TutorialEvents::TapToPlayClicked.Count(), 1u);
    EXPECT_EQ(TutorialPopup::OnTutorialPopupClick.Count(), 1u);
    // The controller and this test's journal.
    EXPECT_EQ(TutorialStage::OnStageCompleted.Count(), 2u);
    // Switched off, the stage must leave nothing behind in the static events, since they live on
    // after the scene and its components are gone.
    stage->SetEnabled(false);
    EXPECT_EQ(TutorialEvents::Landing.Count(), 0u);
    EXPECT_EQ(TutorialPopup::OnTutorialPopupClick.Count(), 0u);
}

}  // namespace
