/*
 * Drives the engine through scene loads, Instantiate, activation changes, destruction and single
 * frames, and checks which behaviour hooks run and in what order. Probe components append
 * "label:hook" strings to one shared Journal, which most tests compare with an exact list. Tests
 * that care about a later phase clear the journal after their setup, so that only entries from
 * that phase remain. Ref handles outlive the objects they point to and show when an object really
 * goes away.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using heli::test::Journal;
using heli::test::Only;
using heli::test::Probe;
using Strings = std::vector<std::string>;

namespace {

class Lifecycle : public heli::test::EngineTest {
protected:
    // Fixed steps only where a test asks for them.
    Lifecycle() {
        // The journal is a static shared by the whole process, so entries from an earlier test
        // would otherwise break the exact comparisons.
        Journal().clear();
        // A 100 second step is far longer than the time these tests simulate, which keeps
        // FixedUpdate out of the expected lists. FramePhasesRunInOrder overrides it.
        Time::SetFixedDeltaTime(100.0f);
    }
    // Runs after each test, including those that never registered "Three", so a builder capturing
    // nothing but this test's setup does not stay registered for the next one.
    ~Lifecycle() override { SceneManager::Unregister("Three"); }
};

// A second instance of a single-instance probe destroys its own object while being created.
class Unique : public Probe {
public:
    // Static, so it survives from one test to the next. Assigned() stays true even after the
    // object is destroyed, so a test must Reset() it or its first Unique would take itself for a
    // duplicate.
    static inline Ref<Unique> instance;
    using Probe::Probe;

protected:
    // Replaces Probe's Awake without calling it, so onAwake is not run for this type. The note
    // comes first so that a duplicate still leaves its Awake entry.
    void Awake() override {
        Note("Awake");
        if (instance.Assigned()) {
            Destroy(gameObject());
            return;
        }
        // Reached only by the first instance; the early return above keeps a duplicate from taking
        // its place.
        instance = this;
    }
};

// Two labelled probes per object tell apart "Awake and OnEnable for each component in turn" from
// "all Awakes first, then all OnEnables".
TEST_F(Lifecycle, SceneLoadRunsAwakeAndEnablePerObjectInFileOrderThenStartsBeforeFirstUpdate) {
    SceneManager::Register("Three", [] {
        for (const char* n : {"A", "B", "C"}) {
            auto* g = GameObject::Create(n);
            g->AddComponent<Probe>(std::string(n) + "1");
            g->AddComponent<Probe>(std::string(n) + "2");
        }
    });
    ASSERT_TRUE(SceneManager::LoadScene("Three"));
    EXPECT_EQ(Journal(), (Strings{"A1:Awake", "A1:OnEnable", "A2:Awake", "A2:OnEnable", "B1:Awake", "B1:OnEnable",
                                  "B2:Awake", "B2:OnEnable", "C1:Awake", "C1:OnEnable", "C2:Awake", "C2:OnEnable"}));
    Journal().clear();
    Step();
    EXPECT_EQ(Only("Start"), (Strings{"A1:Start", "A2:Start", "B1:Start", "B2:Start", "C1:Start", "C2:Start"}));
    // Every start comes before the first update.
    auto& j = Journal();
    // The check above shows that C2:Start is the last start, so placing it before A1:Update places
    // all six before it.
    auto lastStart = std::find(j.begin(), j.end(), "C2:Start");
    auto firstUpdate = std::find(j.begin(), j.end(), "A1:Update");
    EXPECT_LT(lastStart, firstUpdate);
}

TEST_F(Lifecycle, InstantiateBuildsTheWholeTreeBeforeAnyHookAndHooksFollowTreeOrder) {
    // A vector rather than a bool, so the comparison with {true} also proves that the root's Awake
    // ran exactly once.
    std::vector<bool> childExistedAtRootAwake;
    Prefab prefab("Tree", [&] {
        auto* root = GameObject::Create("Root");
        auto* p = root->AddComponent<Probe>();
        // Setting the callback after AddComponent works only because hooks wait until the builder
        // has returned. On a live object Awake would already have run by now.
        p->onAwake = [&](Probe& self) { childExistedAtRootAwake.push_back(self.transform()->childCount() == 2); };
        GameObject::Create("Left", root->transform())->AddComponent<Probe>();
        GameObject::Create("Right", root->transform())->AddComponent<Probe>();
        return root;
    });
    GameObject* a = Instantiate(prefab, Vector3{1, 2, 3}, QuaternionIdentity);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Journal(), (Strings{"Root:Awake", "Root:OnEnable", "Left:Awake", "Left:OnEnable", "Right:Awake", "Right:OnEnable"}));
    EXPECT_EQ(childExistedAtRootAwake, std::vector<bool>{true});
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 3}));
}

TEST_F(Lifecycle, DuplicateDestroyingItselfInAwakeGetsNoFurtherHooksAndSiblingsStillGetDisableAndDestroy) {
    // Drops any instance left by an earlier run, so that U1 becomes the holder.
    Unique::instance.Reset();
    auto* first = GameObject::Create("First");
    first->AddComponent<Unique>("U1");
    Step();
    // Keeps U1 alive as the holder but silent, so its Update entries do not mix with those of the
    // second object.
    first->SetActive(false);
    Journal().clear();

    Prefab dup("Dup", [] {
        auto* g = GameObject::Create("Second");
        g->AddComponent<Probe>("Before");
        g->AddComponent<Unique>("U2");
        g->AddComponent<Probe>("After");
        return g;
    });
    GameObject* second = Instantiate(dup);
    Ref<GameObject> handle(second);
    Step();
    // Before was enabled, so it gets OnDisable and OnDestroy. U2 destroyed the object inside its
    // own Awake and was never enabled, so it gets neither, and After is not even awakened.
    EXPECT_EQ(Journal(), (Strings{"Before:Awake", "Before:OnEnable", "U2:Awake", "Before:OnDisable", "Before:OnDestroy"}));
    // The handle still remembers that it was given an object, but the object is gone: Assigned()
    // is true while the bool conversion is false.
    EXPECT_TRUE(handle.Assigned());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Unique::instance);
    Unique::instance.Reset();
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* g = GameObject::Create("Target");
    auto* p = g->AddComponent<Probe>();
    Ref<Probe> ref(p);
    auto* killer = GameObject::Create("Killer")->AddComponent<Probe>();
    bool aliveAfterCall = false;
    killer->onUpdate = [&](Probe&) {
        // Get() throws on a dead reference, so the callback must stop once the target is gone.
        if (!ref) return;
        Object::Destroy(ref.Get()->gameObject());
        // Read right after Destroy in the same hook, to show that the call only marks the object
        // and the removal comes later in the frame.
        aliveAfterCall = static_cast<bool>(ref);
    };
    Step();
    EXPECT_TRUE(aliveAfterCall);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.Assigned());
    EXPECT_THROW(ref->label, MissingReferenceException);
    // Only Killer is left; the destroyed Target no longer counts.
    EXPECT_EQ(rt().ObjectCount(), 1u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    auto* g = GameObject::Create("Later");
    Ref<GameObject> ref(g);
    Object::Destroy(g, 0.5f);
    // 0.45 is short of the 0.5 delay; the next step brings the total to 0.55 and passes it.
    rt().StepSeconds(0.45);
    EXPECT_TRUE(ref);
    rt().StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DeactivationDisablesChildrenAndReactivationEnablesWithoutSecondAwake) {
    auto* root = GameObject::Create("Root");
    root->AddComponent<Probe>();
    auto* child = GameObject::Create("Child", root->transform());
    child->AddComponent<Probe>();
    Step();
    Journal().clear();
    root->SetActive(false);
    // The child's own flag stays true; it is inactive only through its parent, which is why
    // reactivating the root is enough to bring it back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    root->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"Root:OnDisable", "Child:OnDisable", "Root:OnEnable", "Child:OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectIsNotAwakenedUntilActivated) {
    Prefab prefab("Sleeper", [] {
        auto* g = GameObject::Create("Sleeper");
        g->AddComponent<Probe>();
        // Runs inside the builder, before any hook, so Instantiate leaves the journal empty.
        g->SetActive(false);
        return g;
    });
    GameObject* g = Instantiate(prefab);
    EXPECT_TRUE(Journal().empty());
    // Both hooks run inside SetActive; no frame is stepped before the check.
    g->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"Sleeper:Awake", "Sleeper:OnEnable"}));
}

TEST_F(Lifecycle, AddComponentOnLiveObjectRunsHooksAtOnce) {
    auto* g = GameObject::Create("Live");
    g->AddComponent<Probe>();
    // No Step has run yet: Awake and OnEnable come from AddComponent itself, while Start waits for
    // the next frame.
    EXPECT_EQ(Journal(), (Strings{"Live:Awake", "Live:OnEnable"}));
    Step();
    EXPECT_EQ(Only("Start"), Strings{"Live:Start"});
}

TEST_F(Lifecycle, DisabledComponentIsAwakenedButNotEnabledOrStarted) {
    Prefab prefab("Off", [] {
        auto* g = GameObject::Create("Off");
        g->AddComponent<Probe>()->SetEnabled(false);
        return g;
    });
    GameObject* g = Instantiate(prefab);
    Step(2);
    // Two full frames add nothing: a disabled component on an active object gets its Awake, but no
    // OnEnable, Start or updates.
    EXPECT_EQ(Journal(), Strings{"Off:Awake"});
    g->GetComponent<Probe>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Journal(), (Strings{"Off:Awake", "Off:OnEnable", "Off:Start", "Off:Update", "Off:LateUpdate"}));
}

TEST_F(Lifecycle, FramePhasesRunInOrder) {
    // Replaces the fixture's long step so that the measured frame contains exactly one
    // FixedUpdate.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    auto* g = GameObject::Create("P");
    g->AddComponent<Probe>();
    Step();  // start
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (Strings{"P:FixedUpdate", "P:Update", "P:LateUpdate"}));
}

TEST_F(Lifecycle, SceneLoadDisablesAndDestroysOldObjectsAndKeepsSurvivors) {
    auto* keep = GameObject::Create("Keep");
    keep->AddComponent<Probe>();
    Object::DontDestroyOnLoad(keep);
    auto* lose = GameObject::Create("Lose");
    lose->AddComponent<Probe>();
    Ref<GameObject> keepRef(keep), loseRef(lose);
    Journal().clear();
    SceneManager::Register("Three", [] { GameObject::Create("New")->AddComponent<Probe>(); });
    ASSERT_TRUE(SceneManager::LoadScene("Three"));
    // Keep has no entries because it is neither disabled nor destroyed. The old object is fully
    // torn down before the new scene's first Awake, all within LoadScene.
    EXPECT_EQ(Journal(), (Strings{"Lose:OnDisable", "Lose:OnDestroy", "New:Awake", "New:OnEnable"}));
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Three");
}

TEST_F(Lifecycle, DontDestroyOnLoadRefusesChildObjects) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    Object::DontDestroyOnLoad(child);
    // The call is refused with a warning, and the child stays in its root's scene.
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "root"));
    EXPECT_EQ(child->scene(), root->scene());
}

TEST_F(Lifecycle, ThrowingHookIsLoggedOnceAndOtherComponentsStillRun) {
    auto* bad = GameObject::Create("Bad")->AddComponent<Probe>();
    // Probe notes the hook before calling the callback, so Bad:Update is journalled even though
    // the call throws. Bad is also called again in the second frame.
    bad->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    GameObject::Create("Good")->AddComponent<Probe>();
    Step(2);
    EXPECT_EQ(log().Count(LogLevel::Exception), 2);  // once per failing call, two frames
    EXPECT_TRUE(log().Contains("boom"));
    EXPECT_EQ(Only("Update"), (Strings{"Bad:Update", "Good:Update", "Bad:Update", "Good:Update"}));
}

TEST_F(Lifecycle, ApplicationPauseAndFocusReachEveryLiveBehaviour) {
    GameObject::Create("A")->AddComponent<Probe>();
    auto* off = GameObject::Create("Off");
    off->AddComponent<Probe>();
    // An inactive object gets neither pause nor focus hooks, so only A appears below.
    off->SetActive(false);
    Journal().clear();
    const float before = Time::unscaledTime();
    const float scaledBefore = Time::time();
    const int frames = Time::frameCount();
    rt().SimulatePause(30.0);
    EXPECT_EQ(Journal(), (Strings{"A:Focus(false)", "A:Pause(true)", "A:Pause(false)", "A:Focus(true)"}));
    // The 30 paused seconds count as unscaled time only; scaled time and the frame count must not
    // move.
    EXPECT_NEAR(Time::unscaledTime() - before, 30.0f, 1e-4f);
    EXPECT_EQ(Time::time(), scaledBefore);
    EXPECT_EQ(Time::frameCount(), frames);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    auto* g = GameObject::Create("Host");
    auto* p = g->AddComponent<Probe>();
    Ref<Probe> ref(p);
    // Given the component, Destroy removes only that component, again not before the frame is
    // stepped. The host object stays usable.
    Object::Destroy(p);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Only("OnDestroy"), Strings{"Host:OnDestroy"});
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Probe>();
    bool spawned = false;
    spawner->onUpdate = [&](Probe&) {
        // Spawns once only, so the second frame does not add another set of Spawned entries.
        if (spawned) return;
        spawned = true;
        GameObject::Create("Spawned")->AddComponent<Probe>();
    };
    Step(2);
    Strings spawnedHooks;
    // Prefix match on the object name. Frame one yields Awake and OnEnable, frame two the other
    // three; a single Update shows that none ran in the frame of creation.
    for (auto& e : Journal())
        if (e.rfind("Spawned:", 0) == 0) spawnedHooks.push_back(e);
    EXPECT_EQ(spawnedHooks, (Strings{"Spawned:Awake", "Spawned:OnEnable", "Spawned:Start", "Spawned:Update", "Spawned:LateUpdate"}));
}

}  // namespace

namespace {

TEST_F(Lifecycle, AChildMovedOutOfATreeWaitingForDestructionSurvivesIt) {
    auto* parent = GameObject::Create("Parent");
    auto* kept = GameObject::Create("Kept", parent->transform());
    kept->AddComponent<Probe>();
    auto* doomed = GameObject::Create("Doomed", parent->transform());
    auto* alsoKilled = GameObject::Create("AlsoKilled", kept->transform());
    Ref<GameObject> parentRef(parent), keptRef(kept), doomedRef(doomed), alsoKilledRef(alsoKilled);
    Step();
    Object::Destroy(parent);
    Object::Destroy(alsoKilled);  // destroyed on its own: moving its parent out does not save it
    // Moving Kept out before the frame ends takes it off its old parent's pending destruction,
    // while Doomed, still inside, goes with the parent.
    kept->transform()->SetParent(nullptr);
    EXPECT_FALSE(kept->IsBeingDestroyed());
    Journal().clear();
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(alsoKilledRef);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(Only("Update"), Strings{"Kept:Update"});
    Object::Destroy(kept);  // and it can still be destroyed later
    Step();
    EXPECT_FALSE(keptRef);
}

}  // namespace
