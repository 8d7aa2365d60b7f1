/*
 * Checks in which order an Event calls its handlers, how a handler is matched for removal, and
 * what happens when a handler throws, changes the event or frees another listener during a raise.
 * The handlers append strings to a list, so calls and their order can be compared at once. Hearer
 * ties its subscription to its enable and disable hooks on a static event, which outlives a single
 * test and is therefore cleared by the EventTargets fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ParamNames.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Both out and the listener itself are only pointed to, so they are declared before the event that
// uses them and outlive it.
struct Listener {
    Strings* out;
    std::string name;
    void On(int v) { out->push_back(name + std::to_string(v)); }
    void Other(int v) { out->push_back(name + "other" + std::to_string(v)); }
};

Strings g_free;
void FreeHandler(int v) { g_free.push_back("free" + std::to_string(v)); }

TEST(Event, HandlersRunInSubscriptionOrderAndDuplicatesRunTwice) {
    Strings out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Invoke(1);
    EXPECT_EQ(out, (Strings{"a1", "b1", "a1"}));
}

TEST(Event, RemoveTakesOutTheLastMatchingRegistrationOnly) {
    Strings out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    // Removal searches from the end: a, b, a becomes a, b. Searching from the front would leave b,
    // a and turn the output below around.
    EXPECT_TRUE(e.Remove(&a, &Listener::On));
    e.Invoke(2);
    EXPECT_EQ(out, (Strings{"a2", "b2"}));
    EXPECT_FALSE(e.Remove(&a, &Listener::Other));  // same object, other method: no match
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, RaiseIteratesOverASnapshot) {
    Strings out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    Delegate<int> addB(&b, &Listener::On);
    // The closure has &a as its token, the same object as the member handler. Removing
    // &Listener::On must still leave the closure in place, as its "adder2" in the second raise
    // shows.
    e.Add(Delegate<int>::Closure(&a, [&](int v) {
        out.push_back("adder" + std::to_string(v));
        e.Add(addB);
        e.Remove(&a, &Listener::On);
    }));
    e.Add(&a, &Listener::On);
    e.Invoke(1);  // a still runs: it was in the list when the raise began; b does not yet
    EXPECT_EQ(out, (Strings{"adder1", "a1"}));
    out.clear();
    // The first raise left the closure and one b. The closure adds another b now, but this raise
    // works on the list as it was at its start, so b2 appears once.
    e.Invoke(2);
    EXPECT_EQ(out, (Strings{"adder2", "b2"}));
}

TEST(Event, RaisingWithNoHandlersDoesNothing) {
    Event<int> e;
    EXPECT_NO_THROW(e.Invoke(3));
    EXPECT_FALSE(e.IsLive());
}

TEST(Event, ThrowingHandlerIsLoggedAndTheRestStillRun) {
    LogCapture log;
    Strings out;
    Listener a{&out, "a"};
    Event<int> e;
    e.Add([](int) { throw std::runtime_error("handler broke"); });
    e.Add(&a, &Listener::On);
    e.Invoke(4);
    EXPECT_EQ(out, Strings{"a4"});
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "handler broke"));
}

TEST(Event, ClosuresMatchByTokenOrByCopy) {
    Strings out;
    int token = 0;
    Event<int> e;
    e.Add(Delegate<int>::Closure(&token, [&](int) { out.push_back("t"); }));
    // The token alone decides: the lambda passed here is a different one, yet it removes the
    // handler added above.
    EXPECT_TRUE(e.Remove(Delegate<int>::Closure(&token, [](int) {})));
    // Without a token, a handler can only be removed through a copy of the same delegate, so the
    // delegate has to be kept.
    Delegate<int> lambda([&](int) { out.push_back("l"); });
    e.Add(lambda);
    EXPECT_FALSE(e.Remove(Delegate<int>([](int) {})));  // another lambda is another handler
    EXPECT_TRUE(e.Remove(lambda));
    EXPECT_TRUE(e.Empty());
}

TEST(Event, LiveMeansEveryHandlerIsBoundToATarget) {
    Strings out;
    Listener a{&out, "a"};
    // A lambda counts as bound, a free function does not, and one unbound handler is enough to
    // make the whole event not live. An event without handlers is not live either.
    struct Case {
        const char* name;
        std::function<void(Event<int>&)> fill;
        bool live;
    } cases[] = {
        {"empty", [](Event<int>&) {}, false},
        {"member", [&](Event<int>& e) { e.Add(&a, &Listener::On); }, true},
        {"closure", [&](Event<int>& e) { e.Add([](int) {}); }, true},
        {"free function", [&](Event<int>& e) { e.Add(&FreeHandler); }, false},
        {"member and free", [&](Event<int>& e) { e.Add(&a, &Listener::On); e.Add(&FreeHandler); }, false},
    };
    for (auto& c : cases) {
        Event<int> e;
        c.fill(e);
        EXPECT_EQ(e.IsLive(), c.live) << c.name;
    }
    EXPECT_FALSE(Delegate<int>(&FreeHandler).IsLive());
    EXPECT_TRUE(Delegate<int>(&a, &Listener::On).IsLive());
    EXPECT_FALSE(Delegate<int>().IsLive());
}

// A raise reaches handlers of objects that an earlier handler of the same raise frees.
class Hearer : public Behaviour {
public:
    static inline Event<int> Shout;
    static inline Strings heard;
    std::string label;

protected:
    // Freeing an object disables it first and so removes it from the event, but a raise already
    // under way still has it in its snapshot. The tests below cover that gap.
    void OnEnable() override { Shout.Add(this, &Hearer::Hear); }
    void OnDisable() override { Shout.Remove(this, &Hearer::Hear); }

private:
    void Hear(int v) { heard.push_back(label + std::to_string(v)); }
};

class EventTargets : public heli::test::EngineTest {
protected:
    EventTargets() { Hearer::heard.clear(); }
    // The parameterised test leaves a closure in the static event that refers to its own locals.
    // It must go before another test raises the event.
    ~EventTargets() override {
        Hearer::Shout.Clear();
        SceneManager::Unregister("Empty");
    }
    Hearer* Make(const std::string& label) {
        auto* h = GameObject::Create(label)->AddComponent<Hearer>();
        // The enable hook has already run inside AddComponent, so the label can be set this late
        // only because Hear reads it at the time of a raise.
        h->label = label;
        return h;
    }
};

struct FreeingCase {
    const char* name;
    std::function<void(Hearer& victim)> free;
    // Set where the action frees all listeners, as a scene load does, so that a is not expected to
    // hear the raise either.
    bool othersFreedToo = false;
};
std::ostream& operator<<(std::ostream& os, const FreeingCase& c) { return os << c.name; }

class HandlerFreedMidRaise : public EventTargets, public ::testing::WithParamInterface<FreeingCase> {};

TEST_P(HandlerFreedMidRaise, IsSkippedAndTheOthersStillRun) {
    SceneManager::Register("Empty", [] {});
    Ref<Hearer> watch;
    const FreeingCase& c = GetParam();
    // Runs first: frees the second listener while the raise has it in its snapshot.
    Hearer::Shout.Add(Delegate<int>::Closure(&watch, [&](int) {
        if (Hearer* v = watch.TryGet()) c.free(*v);
    }));
    Make("a");
    watch = Make("b");
    Make("c");
    Hearer::Shout.Invoke(1);
    EXPECT_FALSE(watch);
    EXPECT_EQ(std::count(Hearer::heard.begin(), Hearer::heard.end(), "b1"), 0);
    // a was subscribed after the closure, so it too is still waiting when the closure runs. It
    // must be called unless the scene load freed it.
    EXPECT_EQ(std::count(Hearer::heard.begin(), Hearer::heard.end(), "a1"), c.othersFreedToo ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Event, HandlerFreedMidRaise,
    ::testing::Values(FreeingCase{"DestroyImmediateOfItsObject", [](Hearer& v) { Object::DestroyImmediate(v.gameObject()); }},
                      FreeingCase{"DestroyImmediateOfTheComponent", [](Hearer& v) { Object::DestroyImmediate(&v); }},
                      FreeingCase{"SynchronousSceneLoad", [](Hearer&) { SceneManager::LoadScene("Empty"); }, true}),
    heli::test::ByCaseName());

TEST_F(EventTargets, AClosureTokenedWithAFreedObjectIsSkipped) {
    Hearer* a = Make("a");
    int calls = 0;
    Event<> e;
    // The closure captures nothing from a and could still run without harm. It is skipped purely
    // because its token has been freed, so the count stays at 1.
    e.Add(Delegate<>::Closure(a, [&] { ++calls; }));
    e.Invoke();
    Object::DestroyImmediate(a->gameObject());
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
