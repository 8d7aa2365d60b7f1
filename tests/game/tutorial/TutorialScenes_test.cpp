// The three battle tutorials in their shipped scenes, entered from the start-up scene with a
// fresh save as the game does: the first stage launches one frame after the scene starts, every
// id the stages use is bound, and a player who does what each stage asks passes every stage in
// order and wins the mission only by the final landing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MissionController.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/combat/damage/IDamageable.h"
#include "game/combat/input/IPlayerInput.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/interface/pointers/PointerCanvas.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/helicopter/HelicopterScene.h"
#include "tests/support/UiTap.h"

using namespace engine;
using namespace game;

namespace {

// A stick held by the test: released, it decays as the input smoothing lets a real stick go.
class TestStick final : public Object, public IPlayerInput {
public:
    // Counts only while isHeld is set; after the release the decay works on the smoothed value
    // alone.
    Vector2 held{0.0f};
    bool isHeld = false;

    // Both readings return the same value, so this stick makes no difference between smoothed and
    // control movement.
    Vector2 SmoothMovement() const override { return _smooth; }
    Vector2 ControlMovement() const override { return _smooth; }
    std::optional<WeaponTypes> RequestWeaponSwitch() override { return std::nullopt; }
    // Once per frame, before the step.
    void Advance() { _smooth = isHeld ? held : _smooth * 0.5f; }

private:
    // Halves with each frame after a release: 1, 0.5, 0.25 and so on, so a released stick still
    // reports some movement for several frames.
    Vector2 _smooth{0.0f};
};

// One tutorial with its expected stage codes in playing order. The scene name also picks the scene
// to load and becomes the test's suffix.
struct SceneCase {
    std::string scene;
    std::vector<std::string> stages;
    std::vector<std::string> ids;  // what the scene binds
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }
};

// Records what the static events report during the run, for the test body to compare with the
// case. The subscriptions are made in the constructor, before the scene is entered, so that the
// first launch is caught.
class TutorialScenes : public heli::test::HelicopterTest, public ::testing::WithParamInterface<SceneCase> {
protected:
    TutorialScenes() {
        SceneTutorialBindings::Clear();
        EnemyRegistry::Clear();
        SceneManager::sceneLoaded.Add(Delegate<Scene&>::Closure(this, [this](Scene& s) {
            // Other scenes load on the way from the start-up scene, so only the case's own scene
            // sets the frame.
            if (s.name() == GetParam().scene) loadedFrame = Time::frameCount();
        }));
        TutorialStage::OnLaunchTutorialStage.Add(Delegate<const TutorialStageConfig&>::Closure(
            this, [this](const TutorialStageConfig& c) {
                // Has to be asked before the push_back below, which makes the list non-empty and
                // so keeps later launches from moving the frame.
                if (launched.empty()) firstLaunchFrame = Time::frameCount();
                launched.push_back(c.TutorialStageCode);
            }));
        TutorialController::OnCompleteTutorialStage.Add(Delegate<SceneNames, const TutorialStageConfig&, int>::Closure(
            this, [this](SceneNames scene, const TutorialStageConfig& c, int index) {
                EXPECT_EQ(EnumName(scene), GetParam().scene);
                // Compared before this stage is appended: the first completion must carry index 0,
                // the second 1. A skipped or repeated stage shows up here.
                EXPECT_EQ(index, static_cast<int>(completed.size()));
                completed.push_back(c.TutorialStageCode);
            }));
        // Keeps how many stages were complete at the moment of the win, which later tells whether
        // the win came before or after the landing stage's completion.
        MissionController::OnMissionCompleted.Add(
            Delegate<>::Closure(this, [this] { completedAtWin = static_cast<int>(completed.size()); }));
    }
    // The closures capture this fixture while the events are static, so each of the four
    // subscriptions made in the constructor must be removed here.
    ~TutorialScenes() override {
        SceneManager::sceneLoaded.RemoveTarget(this);
        TutorialStage::OnLaunchTutorialStage.RemoveTarget(this);
        TutorialController::OnCompleteTutorialStage.RemoveTarget(this);
        MissionController::OnMissionCompleted.RemoveTarget(this);
        SceneTutorialBindings::Clear();
        EnemyRegistry::Clear();
    }

    // Calling Step alone would leave the stick's value frozen, so the helpers below step through
    // here.
    void Frame() {
        stick.Advance();
        Step();
    }
    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        // Sixty steps count as a second, so 12 s allow 720 of them. The condition is asked before
        // each step, which means one that already holds costs no frame, and once more after the
        // last.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // An unbound id fails the test but still returns null, which is why Pass tests the pointer
    // before using it.
    Transform* Bound(const std::string& id) {
        Transform* t = SceneTutorialBindings::Get(id);
        EXPECT_NE(t, nullptr) << id;
        return t;
    }
    // Puts the helicopter over `target` at its flight height and leaves it there.
    void HoverOver(const Transform& target) {
        Transform* heli = helicopter->transform();
        const Vector3 at = target.position();
        heli->SetPosition(Vector3(at.x, heli->position().y, at.z));
    }
    // Touches reach the controls once the scene change's fade has gone.
    void WaitForTheFade() {
        ASSERT_TRUE(FramesUntil([] { return !GameSceneController::Instance()->IsChangingScene(); }, 3.0f));
    }
    // Callers strike each target once, so this one hit has to exceed any health a target may have.
    static void Destroy(IDamageable& target) { target.ApplyDamage({WeaponTypes::MachineGun, 1.0e6f}); }

    // What a player does for the running stage.
    void Pass(const TutorialStageConfig& stage) {
        // Each branch only performs the act; the caller then steps frames until the stage
        // completes. An action without a branch fails in the default, so a new action type needs
        // one here.
        switch (stage.ExpectedAction) {
            case TutorialActionTypes::Move:
                stick.held = Vector2(0.0f, 1.0f);
                // Held for a single frame, after which the value decays instead of steering the
                // helicopter on.
                stick.isHeld = true;
                Frame();
                stick.isHeld = false;
                break;
            // Reaching a point and taking an item are the same act here: the helicopter is set
            // over the bound target, and the game has to notice it in the following frames.
            case TutorialActionTypes::MoveToPoint:
            case TutorialActionTypes::Pickup:
                if (Transform* target = Bound(stage.TargetPointId)) HoverOver(*target);
                break;
            case TutorialActionTypes::Landing:
                // Looked up by a fixed id and not through the stage config, so a scene with a
                // landing stage must bind FinishBase.
                if (Transform* base = Bound("FinishBase")) HoverOver(*base);
                break;
            case TutorialActionTypes::KillEnemy:
                if (Transform* container = Bound(stage.EnemiesContainerId))
                    for (Transform* child : container->children())
                        if (Enemy* enemy = child->gameObject()->GetComponent<Enemy>(); enemy && enemy->IsAlive())
                            Destroy(*enemy);
                break;
            case TutorialActionTypes::DestroyObjects:
                if (Transform* container = Bound(stage.DestroyObjectsContainerId))
                    for (Transform* child : container->children())
                        if (auto* building = child->gameObject()->GetComponent<DestructibleObject>();
                            building && building->IsAlive())
                            Destroy(*building);
                break;
            case TutorialActionTypes::PressButton: {
                WaitForTheFade();
                GameObject* ok = GameObject::Find("TutorialPopupOkButton");
                ASSERT_NE(ok, nullptr);
                ASSERT_TRUE(ok->activeInHierarchy());
                // The tap goes through screen coordinates and not through the button's click
                // method, so something lying over the button would leave the stage open. The
                // callback makes the tap's frames advance the stick as well.
                heli::test::TapAt(heli::test::ScreenCentre(*ok->GetComponent<RectTransform>()), [this] { Frame(); });
                break;
            }
            case TutorialActionTypes::ManualAim: {
                WaitForTheFade();
                GameObject* aim = GameObject::Find("ManualAimJoystick");
                ASSERT_NE(aim, nullptr);
                ASSERT_TRUE(aim->activeInHierarchy()) << "the aim stick is hidden";
                const Vector2 centre = heli::test::ScreenCentre(*aim->GetComponent<RectTransform>());
                // Begin, drag and release fall in different frames, so that the stick sees each of
                // them. The drag ends (90, 40) away from the centre and is held for two frames.
                InputDevice::TouchBegin(0, centre);
                Frame();
                InputDevice::TouchMove(0, centre + Vector2(90.0f, 40.0f));
                Frame();
                Frame();
                InputDevice::TouchEnd(0);
                break;
            }
            default: FAIL() << "no player action for " << stage.TutorialStageCode;
        }
    }

    TestStick stick;
    // Not owned; null until the test has entered the scene.
    Helicopter* helicopter = nullptr;
    // -1 means not seen yet, here and in the two other counters below.
    int loadedFrame = -1;
    int firstLaunchFrame = -1;
    std::vector<std::string> launched;
    std::vector<std::string> completed;
    int completedAtWin = -1;
};

// Reports the lock of the first filled rocket slot; with no weapons holder or no such slot the
// answer is false. A false before the pickup may therefore also mean that there is no rocket,
// while the true after it proves that one is there and unlocked.
bool RocketUnlocked(const Helicopter& helicopter) {
    const WeaponsHolder* weapons = helicopter.Weapons();
    if (!weapons) return false;
    for (const Ref<WeaponSlot>& ref : weapons->Slots())
        if (const WeaponSlot* slot = ref.TryGet(); slot && !slot->IsEmpty() && slot->Type() == WeaponTypes::Rocket)
            return !slot->GetWeapon()->IsLocked();
    return false;
}

TEST_P(TutorialScenes, APlayerPassesEveryStageInOrderAndWinsByLanding) {
    const SceneCase& c = GetParam();
    // Set before the scene is entered, so that loading and all later steps run with the same fixed
    // frame length.
    rt().SetFrameDelta(heli::test::Dt);
    helicopter = PlayInto(c.scene);
    ASSERT_NE(helicopter, nullptr);
    auto* router = GameObject::Find("PlayerInputRouter")->GetComponent<PlayerInputRouter>();
    ASSERT_NE(router, nullptr);
    // The router is handed a pointer to the fixture's own stick, which dies with the fixture; the
    // last line of the test takes it back.
    router->SetInput(&stick);
    TutorialStage* stage = GameObject::Find("Tutorial")->GetComponent<TutorialStage>();
    ASSERT_NE(stage, nullptr);
    auto* pointers = GameObject::Find("PointerCanvas")->GetComponent<PointerCanvas>();
    // Each id is its object's name, as the editor writes it.
    std::vector<std::string> ids;
    // Noted before the wait for the first launch, for the later check that a pickup is not on show
    // ahead of its stage.
    std::map<std::string, bool> shownAtStart;
    for (const TutorialBingindData& b : GameObject::Find("Tutorial")->GetComponent<SceneTutorialBindings>()->Bindings()) {
        ids.push_back(b.Id);
        ASSERT_TRUE(b.Target) << b.Id;
        EXPECT_EQ(b.Target->gameObject()->name(), b.Id);
        shownAtStart[b.Id] = b.Target->gameObject()->activeInHierarchy();
    }
    // Compared as an ordered list, so the order of the scene's bindings counts as well as their
    // names.
    EXPECT_EQ(ids, c.ids);

    ASSERT_TRUE(FramesUntil([this] { return !launched.empty(); }, 1.0f)) << "no stage launched";
    // The scene change loads the scene and runs its start hooks within one frame.
    EXPECT_EQ(firstLaunchFrame - loadedFrame, 1) << "the first stage starts one frame after the scene's start";

    for (size_t i = 0; i < c.stages.size(); ++i) {
        SCOPED_TRACE(c.stages[i]);
        // Holds once stage i has begun. For later stages this is the wait between one completion
        // and the next launch.
        ASSERT_TRUE(FramesUntil([&] { return launched.size() > i; }, 1.0f)) << "stage " << i << " never launched";
        ASSERT_EQ(launched[i], c.stages[i]);
        ASSERT_EQ(completed.size(), i) << "passed at its launch, before the player did anything";
        ASSERT_TRUE(stage->IsActive());
        const TutorialStageConfig& config = *stage->Config();
        // The checks below read the state one frame after the launch was noticed and before the
        // player acts.
        Frame();
        switch (config.ExpectedAction) {
            case TutorialActionTypes::KillEnemy:
                // The stage's group and the mission's kill goal count the same enemies.
                EXPECT_GT(stage->TargetEnemyCount(), 0u);
                EXPECT_EQ(static_cast<int>(stage->TargetEnemyCount()), EnemyRegistry::EnemyCount());
                break;
            case TutorialActionTypes::DestroyObjects: EXPECT_GT(stage->TargetDestructibleCount(), 0u); break;
            case TutorialActionTypes::Pickup:
                EXPECT_TRUE(Bound(config.TargetPointId)->gameObject()->activeInHierarchy()) << "the item is hidden";
                // Taken before its stage, the item would leave the stage open for good.
                if (i > 0) {
                    // The first stage is left out because nothing comes before it: an item that
                    // opens the tutorial may be visible from the start.
                    EXPECT_FALSE(shownAtStart[config.TargetPointId]) << "the item can be taken before its stage";
                }
                break;
            default: break;
        }
        if (config.UseFingerUI) {
            EXPECT_TRUE(Bound(config.FingerUIButtonId)->gameObject()->activeInHierarchy()) << "no finger hint";
        }
        // Told apart from the other pickups by its target id, because this is the pickup whose
        // effect on the rocket's lock is checked before and after.
        const bool weaponPickup =
            config.ExpectedAction == TutorialActionTypes::Pickup && config.TargetPointId == "TutorialWeaponPickup";
        if (config.UseWorldPointer) {
            // Exactly one: a pointer left over from an earlier stage fails this as much as a
            // missing one.
            EXPECT_EQ(pointers->Pointers().size(), 1u) << "no pointer on the target";
        }
        if (weaponPickup) {
            EXPECT_FALSE(RocketUnlocked(*helicopter)) << "the rocket is free before its pickup";
        }
        EXPECT_EQ(completedAtWin, -1) << "the mission was won before the end";
        Pass(config);
        // Pass only starts things off; up to 720 frames are left for the game to notice the act
        // and close the stage.
        ASSERT_TRUE(FramesUntil([&] { return completed.size() > i; }, 12.0f)) << "stage " << i << " stays open";
        if (weaponPickup) {
            EXPECT_TRUE(RocketUnlocked(*helicopter)) << "the weapon pickup left the rocket locked";
        }
    }
    EXPECT_EQ(completed, c.stages);
    ASSERT_TRUE(FramesUntil([this] { return completedAtWin >= 0; }, 3.0f)) << "the mission was not won";
    // Tutorial_01 has four stages, so the value must be 4; a 3 would mean that the mission was won
    // while the landing stage was still open.
    EXPECT_EQ(completedAtWin, static_cast<int>(c.stages.size())) << "won before the landing stage completed";
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 0);
    // The fingers are gone again (Find sees active objects only).
    for (const char* finger : {"MoveStickFinger", "AimStickFinger"}) EXPECT_FALSE(GameObject::Find(finger)) << finger;
    // A run that passes every stage still fails if an error or an exception was logged on the way.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    router->SetInput(nullptr);
}

// Stages and ids are both compared exactly and in order, so renaming or reordering either in a
// scene has to be repeated here.
INSTANTIATE_TEST_SUITE_P(
    Battle, TutorialScenes,
    ::testing::Values(SceneCase{"Tutorial_01",
                                {"Tutorial_01_Move", "Tutorial_01_FlyToPoint", "Tutorial_01_KillEnemies", "Tutorial_01_Land"},
                                {"MoveStickFinger", "TutorialPoint_01", "TutorialEnemies_01", "FinishBase"}},
                      SceneCase{"Tutorial_02",
                                {"Tutorial_02_Goal", "Tutorial_02_ManualAim", "Tutorial_02_KillEnemies",
                                 "Tutorial_02_PickupWeapon", "Tutorial_02_Land"},
                                {"MissionProgressPanel", "AimStickFinger", "TutorialEnemies_02", "TutorialWeaponPickup",
                                 "FinishBase"}},
                      SceneCase{"Tutorial_03",
                                {"Tutorial_03_Fuel", "Tutorial_03_Medkit", "Tutorial_03_DestroyBuildings",
                                 "Tutorial_03_KillEnemies", "Tutorial_03_Land"},
                                {"TutorialFuelPickup", "TutorialMedkit", "TutorialBuildings", "TutorialEnemies_03",
                                 "FinishBase"}}),
    [](const auto& info) { return info.param.scene; });

}  // namespace
