// Hooks and routines that destroy, reparent or create objects while the engine is tearing
// their own objects down.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ParamNames.h"

using namespace engine;
using heli::test::Journal;
using heli::test::Probe;
using Strings = std::vector<std::string>;

namespace {

// HookMutation names this base before EngineTest, so trace is built first and destroyed last.
// Routine frames released while EngineTest is torn down can still write their "cleanup" into it.
struct TraceHolder {
    Strings trace;
};

class HookMutation : public TraceHolder, public heli::test::EngineTest {
protected:
    HookMutation() {
        // The journal is shared by all probes and keeps its entries between tests.
        Journal().clear();
        Time::SetFixedDeltaTime(100.0f);
    }
};

// Lives as a local in a routine's frame. Its destructor runs when the routine finishes and also
// when a suspended frame is destroyed, so "cleanup" in the trace shows that the frame was
// released.
struct Cleanup {
    Strings* trace;
    ~Cleanup() { trace->push_back("cleanup"); }
};

// A behaviour whose destroy hook runs a caller-given action.
class OnDestroyDoes : public Behaviour {
public:
    std::function<void(OnDestroyDoes&)> action;

protected:
    void OnDestroy() override {
        // Calling an empty std::function throws, and the action is optional.
        if (action) action(*this);
    }
};

// The loop has no exit, so "cleanup" can only come from the frame being destroyed from outside,
// and each "tick" shows that the routine was resumed once more.
Routine Ticking(Strings& trace) {
    Cleanup c{&trace};
    for (;;) {
        co_await NextFrame{};
        trace.push_back("tick");
    }
}

Routine DestroysItsHost(Strings& trace, Behaviour* host) {
    Cleanup c{&trace};
    trace.push_back("first");
    co_await NextFrame{};
    // The routine is running at this point, so its frame must survive the loss of its host until
    // the next co_await. The host pointer is dangling from here on and is not used again.
    Object::DestroyImmediate(host->gameObject());
    trace.push_back("after destroy");
    co_await NextFrame{};
    trace.push_back("never");
}

TEST_F(HookMutation, RoutineDestroyingItsHostImmediatelyEndsAtItsNextSuspension) {
    auto* host = GameObject::Create("Host")->AddComponent<Probe>();
    host->StartRoutine(DestroysItsHost(trace, host));
    Step(3);
    // "after destroy" comes before "cleanup" because the frame is released only once the routine
    // has suspended. A missing "cleanup" would mean a leaked frame, and "never" a routine resumed
    // without its host.
    EXPECT_EQ(trace, (Strings{"first", "after destroy", "cleanup"}));
    EXPECT_EQ(rt().Routines().ActiveCount(), 0u);
}

// Routines and invokes set up by a destroy hook die with their host instead of outliving it.
struct LateWorkCase {
    const char* name;
    bool wholeObject;  // destroy the game object, or only the component
    bool routine;      // start a routine, or schedule an invoke
};
void PrintTo(const LateWorkCase& c, std::ostream* os) { *os << c.name; }


class LateWork : public HookMutation, public ::testing::WithParamInterface<LateWorkCase> {};

TEST_P(LateWork, StartedInOnDestroyDoesNotOutliveTheHost) {
    const LateWorkCase& c = GetParam();
    auto* go = GameObject::Create("Dying");
    auto* d = go->AddComponent<OnDestroyDoes>();
    int invoked = 0;
    // Runs when the host is already being destroyed, so the work is added at a point where a
    // single earlier sweep over the host's routines and invokes would miss it.
    d->action = [&](OnDestroyDoes& self) {
        if (c.routine) self.StartRoutine(Ticking(trace));
        else self.InvokeRepeating([&] { ++invoked; }, 0.0f, 0.01f);
    };
    if (c.wholeObject) Object::Destroy(go);
    else Object::Destroy(d);
    Step(3);
    EXPECT_EQ(invoked, 0) << c.name;
    if (c.routine) {
        // The routine did start, as otherwise Cleanup would not have been built and could not
        // report. It was released at its first suspension, so no "tick" precedes the entry.
        EXPECT_EQ(trace, Strings{"cleanup"}) << c.name;
    }
    EXPECT_EQ(rt().Routines().ActiveCount(), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(All, LateWork,
                         ::testing::Values(LateWorkCase{"routine, object destroyed", true, true},
                                           LateWorkCase{"routine, component destroyed", false, true},
                                           LateWorkCase{"invoke, object destroyed", true, false},
                                           LateWorkCase{"invoke, component destroyed", false, false}),
                         heli::test::ByCaseName());

bool InRoots(GameObject* g) {
    // Compares addresses without following g, so the argument may be null.
    for (GameObject* r : SceneManager::GetActiveScene().GetRootGameObjects())
        if (r == g) return true;
    return false;
}

TEST_F(HookMutation, ChildDetachedByADestroyHookGoesWithTheTreeAndLeavesNoDanglingRoot) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    Ref<GameObject> childRef(child);
    auto* d = root->AddComponent<OnDestroyDoes>();
    // Makes the child a root while its former parent is being torn down. If the teardown then
    // freed the child without taking it off the root list, the scene would keep a dangling entry.
    d->action = [&](OnDestroyDoes&) { child->transform()->SetParent(nullptr); };
    Object::Destroy(root);
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(rt().ObjectCount(), 0u);
}

TEST_F(HookMutation, ObjectCreatedUnderADyingParentByItsHooksIsDestroyedWithIt) {
    auto* root = GameObject::Create("Root");
    auto* d = root->AddComponent<OnDestroyDoes>();
    Ref<GameObject> late;
    d->action = [&](OnDestroyDoes& self) {
        // The new object joins the children of a parent whose destruction has begun, so a list of
        // children taken before the hook ran would not include it.
        auto* g = GameObject::Create("Late", self.transform());
        g->AddComponent<Probe>("Late");
        late = g;
    };
    Object::Destroy(root);
    Step();
    // Assigned() tells that the reference was given an object, the next check that this object is
    // gone. Without the first, the test would also pass if the hook had not run at all.
    EXPECT_TRUE(late.Assigned());
    EXPECT_FALSE(late);
    EXPECT_FALSE(InRoots(late.TryGet()));
    EXPECT_EQ(rt().ObjectCount(), 0u);
    // Even this short-lived object gets its hooks in matching pairs: awake with destroy, enable
    // with disable.
    EXPECT_EQ(Journal(), (Strings{"Late:Awake", "Late:OnEnable", "Late:OnDisable", "Late:OnDestroy"}));
}


// DestroyImmediate from inside a creation or enable hook, of the component or its whole object.
struct ImmediateCase {
    const char* name;
    bool inAwake;      // or in OnEnable
    bool wholeObject;  // or the component only
    bool viaPrefab;    // built with hooks held back, or added to a live object
};
void PrintTo(const ImmediateCase& c, std::ostream* os) { *os << c.name; }


class ImmediateInHook : public HookMutation, public ::testing::WithParamInterface<ImmediateCase> {};

TEST_P(ImmediateInHook, LeavesNoDanglingComponentOrObject) {
    const ImmediateCase& c = GetParam();
    auto arm = [&](Probe* p) {
        // The hook keeps a copy of kill after arm has returned. It therefore captures only c,
        // which refers to the test parameter, and no local of arm.
        auto kill = [&c](Probe& self) {
            // Destroying is the last thing either branch does, since self and the hook stored in
            // it may be gone once the call returns.
            if (c.wholeObject) Object::DestroyImmediate(self.gameObject());
            else Object::DestroyImmediate(&self);
        };
        if (c.inAwake) p->onAwake = kill;
        else p->onEnable = kill;
    };
    Ref<GameObject> obj;
    if (c.viaPrefab) {
        // The killer is added before its sibling here. The hooks wait until the builder has
        // finished, so it strikes while the sibling's hooks may still be pending.
        Prefab prefab("P", [&] {
            auto* g = GameObject::Create("P");
            arm(g->AddComponent<Probe>("Killer"));
            g->AddComponent<Probe>("Sibling");
            // Stored inside the builder, because the object may already be destroyed by the time
            // Instantiate returns.
            obj = g;
            return g;
        });
        Instantiate(prefab);
    } else {
        auto* g = GameObject::Create("Live");
        obj = g;
        g->AddComponent<Probe>("Sibling");
        // Built by hand because AddComponent<Probe>("Killer") would run the hooks on a live object
        // before arm could set them.
        auto killer = std::make_unique<Probe>("Killer");
        arm(killer.get());
        // Ownership moves to the object. The result is ignored, since the component may have
        // destroyed itself during this call.
        g->AddComponent(std::move(killer));
    }
    Step(2);
    EXPECT_EQ(static_cast<bool>(obj), !c.wholeObject) << c.name;
    if (obj) {
        // Of the two probes only the killer is gone; its sibling must remain attached.
        EXPECT_EQ(obj->GetComponents<Probe>().size(), 1u) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ImmediateInHook,
                         ::testing::Values(ImmediateCase{"awake, component, live", true, false, false},
                                           ImmediateCase{"awake, object, live", true, true, false},
                                           ImmediateCase{"enable, component, live", false, false, false},
                                           ImmediateCase{"enable, object, live", false, true, false},
                                           ImmediateCase{"awake, component, prefab", true, false, true},
                                           ImmediateCase{"awake, object, prefab", true, true, true},
                                           ImmediateCase{"enable, component, prefab", false, false, true},
                                           ImmediateCase{"enable, object, prefab", false, true, true}),
                         heli::test::ByCaseName());

// A listener that destroys itself (or its object) at once from its disable hook.
class SelfDestructingListener : public Behaviour {
public:
    // Static, so the count of handlers can still be read after the listener is gone. The test has
    // to reset both values, as they carry over from one case to the next.
    static inline Event<int> ping;
    static inline int heard = 0;
    bool wholeObject = false;
    void Hear(int) { ++heard; }

protected:
    // The subscription follows the enabled state, so OnDisable does not remove it. The test checks
    // that it ends even though the component destroys itself in that very hook.
    void Awake() override { ListenWhileEnabled(ping, &SelfDestructingListener::Hear); }
    void OnDisable() override {
        // When a destroy triggered the hook, this is a second request for something already being
        // torn down, and it must not free it twice.
        if (wholeObject) Object::DestroyImmediate(gameObject());
        else Object::DestroyImmediate(this);
    }
};

struct DisableCase {
    const char* name;
    int trigger;  // 0 deactivate, 1 destroy the object, 2 destroy the component, 3 disable it
    bool wholeObject;
};
void PrintTo(const DisableCase& c, std::ostream* os) { *os << c.name; }


class ImmediateInDisable : public HookMutation, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(ImmediateInDisable, FreesItOnceAndLeavesNoHandlerBehind) {
    const DisableCase& c = GetParam();
    SelfDestructingListener::ping.Clear();
    SelfDestructingListener::heard = 0;
    auto* g = GameObject::Create("Listener");
    // The probes on either side put the listener in the middle of the component list, so it drops
    // out while neighbours both before and after it are in place.
    g->AddComponent<Probe>("Before");
    auto* l = g->AddComponent<SelfDestructingListener>();
    l->wholeObject = c.wholeObject;
    g->AddComponent<Probe>("After");
    Ref<GameObject> obj(g);
    Ref<SelfDestructingListener> ref(l);
    Step();
    SelfDestructingListener::ping.Invoke(1);
    // Proves that the listener was subscribed before the trigger. Without this, a handler count of
    // 0 at the end would say nothing.
    ASSERT_EQ(SelfDestructingListener::heard, 1);
    switch (c.trigger) {
        case 0: g->SetActive(false); break;
        case 1: Object::Destroy(g); break;
        case 2: Object::Destroy(l); break;
        default: l->SetEnabled(false); break;
    }
    Step(2);
    EXPECT_FALSE(ref) << c.name;
    // The object survives only if the listener destroys just itself and the trigger was not the
    // destruction of the object. Deactivating it and letting the listener destroy itself, for
    // example, leaves the object alive.
    EXPECT_EQ(static_cast<bool>(obj), !c.wholeObject && c.trigger != 1) << c.name;
    EXPECT_EQ(SelfDestructingListener::ping.Count(), 0u) << c.name;
    SelfDestructingListener::ping.Invoke(2);
    // Still 1 from the first ping, so the second one reached nobody.
    EXPECT_EQ(SelfDestructingListener::heard, 1) << c.name;
    if (obj) {
        EXPECT_EQ(obj->GetComponents<Probe>().size(), 2u) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ImmediateInDisable,
                         ::testing::Values(DisableCase{"deactivated, destroys itself", 0, false},
                                           DisableCase{"deactivated, destroys its object", 0, true},
                                           DisableCase{"object destroyed, destroys itself", 1, false},
                                           DisableCase{"object destroyed, destroys its object", 1, true},
                                           DisableCase{"component destroyed, destroys itself", 2, false},
                                           DisableCase{"component destroyed, destroys its object", 2, true},
                                           DisableCase{"disabled, destroys itself", 3, false},
                                           DisableCase{"disabled, destroys its object", 3, true}),
                         heli::test::ByCaseName());

TEST_F(HookMutation, ComponentWhoseAwakeDeactivatesItsObjectIsNotEnabled) {
    auto* g = GameObject::Create("Live");
    // Built by hand so that onAwake is set before AddComponent runs the awake hook.
    auto p = std::make_unique<Probe>("Added");
    p->onAwake = [](Probe& self) { self.gameObject()->SetActive(false); };
    g->AddComponent(std::move(p));
    Step();
    // The object is inactive by the time enabling would follow, so neither OnEnable nor a frame
    // hook is journalled during the step.
    EXPECT_EQ(Journal(), Strings{"Added:Awake"});
}

// Unloading a scene (or shutting down) where the first root's destroy hook destroys the next
// root at once.
void BuildRootsThatDestroyEachOther(std::vector<std::string>& destroyed) {
    // The order of creation matters: First must be torn down while Second is still waiting as a
    // later root.
    auto* first = GameObject::Create("First");
    auto* second = GameObject::Create("Second");
    auto* d = first->AddComponent<OnDestroyDoes>();
    // The action runs long after this function has returned, so second is captured by value. The
    // destroyed list belongs to the caller and must outlive both objects.
    d->action = [second, &destroyed](OnDestroyDoes&) {
        destroyed.push_back("First");
        Object::DestroyImmediate(second);
    };
    second->AddComponent<OnDestroyDoes>()->action = [&destroyed](OnDestroyDoes&) { destroyed.push_back("Second"); };
}

TEST_F(HookMutation, SceneUnloadSurvivesARootDestroyingAnotherRoot) {
    Strings destroyed;
    BuildRootsThatDestroyEachOther(destroyed);
    SceneManager::Register("Empty", [] {});
    EXPECT_TRUE(SceneManager::LoadScene("Empty"));
    SceneManager::Unregister("Empty");
    // Second appears once, although both First's hook and the unloading scene want it destroyed. A
    // second entry would mean that its destroy hook ran twice.
    EXPECT_EQ(destroyed, (Strings{"First", "Second"}));
    EXPECT_EQ(rt().ObjectCount(), 0u);
}

TEST(HookMutationShutdown, RuntimeShutdownSurvivesARootDestroyingAnotherRoot) {
    Strings destroyed;
    LogCapture log;
    {
        // The runtime is a local in an inner block, so its shutdown happens before the check
        // below, and the destroyed list is still there when the hooks write to it.
        Runtime runtime(RuntimeOptions{.seed = 1});
        BuildRootsThatDestroyEachOther(destroyed);
    }
    EXPECT_EQ(destroyed, (Strings{"First", "Second"}));
}

Routine WaitsOn(Strings& trace, std::function<bool()> condition) {
    Cleanup c{&trace};
    // The condition is a by-value parameter and so lives in the routine's frame, from which it is
    // moved into the wait. A reference could dangle once the routine is suspended.
    co_await WaitUntil(std::move(condition));
    trace.push_back("resumed");
}

TEST_F(HookMutation, ConditionThatDestroysTheHostAtOnceEndsTheRoutine) {
    auto* host = GameObject::Create("Host")->AddComponent<Probe>();
    // The condition destroys the host while the routine is suspended and then reports true. The
    // routine is thus due to resume at the moment its host disappears.
    host->StartRoutine(WaitsOn(trace, [host] {
        Object::DestroyImmediate(host->gameObject());
        return true;
    }));
    Step(2);
    // No "resumed" entry: the loss of the host outweighs the fulfilled condition, and the frame is
    // released instead of continued.
    EXPECT_EQ(trace, Strings{"cleanup"});
    EXPECT_EQ(rt().Routines().ActiveCount(), 0u);
}

}  // namespace
