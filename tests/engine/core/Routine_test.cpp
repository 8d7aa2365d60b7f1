/*
 * Starts coroutines and delayed calls on a Host component, steps the runtime frame by frame, and
 * checks when they resume and when their local variables are destroyed. The coroutines append to a
 * trace shared through the fixture, so the order of its entries is the order in which things
 * happened. Two parameterised suites pin the exact frame in which a timer comes due; the remaining
 * tests cover stopping, nesting, exceptions, the other kinds of wait and cancelled or repeating
 * calls. A coroutine runs up to its first wait inside StartRoutine, so entries can appear before
 * the first Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ParamNames.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

class Host : public Behaviour {};

// The trace outlives the runtime, whose shutdown still runs routine cleanup.
struct TraceHolder {
    Strings trace;
};

// Bases are destroyed in reverse order of declaration, so TraceHolder must stay first: EngineTest
// then goes while trace still exists.
class Routines : public TraceHolder, public heli::test::EngineTest {
protected:
    Routines() {
        // The longest case here runs about 30 s of game time, so a fixed step of 100 s does not
        // fill up during a test.
        Time::SetFixedDeltaTime(100.0f);
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host;
};

// Placed as a local in a coroutine, it is destroyed with the coroutine's frame, whether the body
// ran to its end or was stopped at a wait. Its entry in the trace marks that moment.
struct Cleanup {
    Strings* trace;
    ~Cleanup() { trace->push_back("cleanup"); }
};

// The coroutine frame keeps a reference to trace but its own copies of kind and seconds, so the
// vector must outlive the routine.
Routine WaitThen(Strings& trace, int kind, double seconds) {
    trace.push_back("first");
    if (kind == 0) co_await WaitForSeconds(seconds);
    else co_await WaitForSecondsRealtime(seconds);
    trace.push_back("resumed");
}

struct TimedCase {
    const char* name;
    int kind;  // 0 scaled, 1 real
    float timeScale;
    double wait;
    // Counted from the start of the routine, at 1/64 s of unscaled time each.
    int frames;
    bool resumed;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const TimedCase& c, std::ostream* os) { *os << c.name; }


class TimedWaits : public Routines, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaits, ResumeInTheFirstFrameAtWhichTheTimeHasPassed) {
    const TimedCase& c = GetParam();
    rt().SetFrameDelta(1.0 / 64.0);  // exact in binary, so "due" is not a rounding question
    Time::SetTimeScale(c.timeScale);
    host->StartRoutine(WaitThen(trace, c.kind, c.wait));
    EXPECT_EQ(trace, Strings{"first"});  // first step inside StartRoutine
    Step(c.frames);
    // WaitThen adds its second entry on resuming, so a size of 2 means that the wait has ended.
    EXPECT_EQ(trace.size() == 2, c.resumed) << c.name;
}

// The cases come in pairs around the due frame: 31/64 s is short of 0.5 s, while 32/64 s reaches
// it. At half speed a frame adds 1/128 s, so 63 frames are too few and 64 are enough. At scale 0
// the scaled wait is still pending after 600 frames, while the real one ends at 32 as usual.
INSTANTIATE_TEST_SUITE_P(All, TimedWaits,
                         ::testing::Values(TimedCase{"scaled, not yet", 0, 1.0f, 0.5, 31, false},
                                           TimedCase{"scaled, due", 0, 1.0f, 0.5, 32, true},
                                           TimedCase{"scaled, frozen at scale 0", 0, 0.0f, 0.5, 600, false},
                                           TimedCase{"scaled, half speed not yet", 0, 0.5f, 0.5, 63, false},
                                           TimedCase{"scaled, half speed due", 0, 0.5f, 0.5, 64, true},
                                           TimedCase{"real, runs at scale 0", 1, 0.0f, 0.5, 32, true},
                                           TimedCase{"real, not yet at scale 0", 1, 0.0f, 0.5, 31, false},
                                           TimedCase{"zero wait resumes next frame", 0, 1.0f, 0.0, 1, true}),
                         heli::test::ByCaseName());

// Every timer on the game clocks comes due in the first frame at which its time has passed, at
// the frame rates games run at (frame deltas are float, so their sums fall a hair short).
enum class TimerKind { ScaledWait, RealWait, Invoke, DelayedDestroy };
struct RateCase {
    TimerKind kind;
    int framesPerSecond;
    double seconds;
};
// Parameter names in GoogleTest must be made of letters, digits and underscores, so the decimal
// point becomes 'p': an Invoke of 2.5 s at 60 fps is named Invoke_60fps_2p5s.
std::string Name(const RateCase& c) {
    // Indexed by the value of the enum, so the order must match TimerKind.
    const char* kinds[] = {"WaitForSeconds", "WaitForSecondsRealtime", "Invoke", "DelayedDestroy"};
    std::string s = kinds[static_cast<int>(c.kind)] + std::string("_") + std::to_string(c.framesPerSecond) + "fps_";
    for (char ch : fmt::format("{}", c.seconds)) s += ch == '.' ? 'p' : ch;
    return s + "s";
}
void PrintTo(const RateCase& c, std::ostream* os) { *os << Name(c); }

Routine MarkFrame(int& frame, int kind, double seconds) {
    if (kind == 0) co_await WaitForSeconds(seconds);
    else co_await WaitForSecondsRealtime(seconds);
    frame = Time::frameCount();
}

class TimersAtFrameRates : public Routines, public ::testing::WithParamInterface<RateCase> {};

TEST_P(TimersAtFrameRates, ComeDueInTheFirstFrameAtWhichTheTimeHasPassed) {
    const RateCase& c = GetParam();
    rt().SetFrameDelta(1.0 / c.framesPerSecond);
    // A wait that ends between two frames comes due in the later one: 0.1 s at 144 fps is 14.4
    // frames, so 15 is expected. Taking off 1e-9 first keeps a product that rounding left just
    // above a whole number from being lifted to the next frame.
    const int expected = static_cast<int>(std::ceil(c.seconds * c.framesPerSecond - 1e-9));
    // -1 means that nothing has fired yet, and it keeps the loop below going.
    int frame = -1;
    GameObject* doomed = GameObject::Create("Doomed");
    // The reference tests false once its object is destroyed, which is how the DelayedDestroy case
    // notices its moment, having no callback to record the frame.
    Ref<GameObject> watch(doomed);
    switch (c.kind) {
        case TimerKind::ScaledWait: host->StartRoutine(MarkFrame(frame, 0, c.seconds)); break;
        case TimerKind::RealWait: host->StartRoutine(MarkFrame(frame, 1, c.seconds)); break;
        case TimerKind::Invoke: host->Invoke([&] { frame = Time::frameCount(); }, static_cast<float>(c.seconds)); break;
        case TimerKind::DelayedDestroy: Object::Destroy(doomed, static_cast<float>(c.seconds)); break;
    }
    // Runs one frame past the expected one, so a timer that is one frame late reports expected + 1
    // and a still later one leaves -1. An early timer ends the loop with its own frame number.
    for (int i = 1; i <= expected + 1 && frame < 0; ++i) {
        Step();
        if (c.kind == TimerKind::DelayedDestroy && !watch) frame = i;
    }
    EXPECT_EQ(frame, expected);
}

// Four kinds, five frame rates and five durations give 100 cases.
std::vector<RateCase> RateCases() {
    std::vector<RateCase> out;
    for (TimerKind kind : {TimerKind::ScaledWait, TimerKind::RealWait, TimerKind::Invoke, TimerKind::DelayedDestroy})
        for (int fps : {30, 50, 60, 120, 144})
            for (double s : {0.1, 0.5, 1.0, 2.5, 30.0}) out.push_back({kind, fps, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rates, TimersAtFrameRates, ::testing::ValuesIn(RateCases()),
                         [](const auto& info) { return Name(info.param); });

Routine Frames(Strings& trace) {
    for (int i = 0; i < 3; ++i) {
        trace.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
    }
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    // Moves to frame 1, so that step0, which runs inside StartRoutine, is stamped 1. The next two
    // frames add step1 and step2, and the third lets the loop finish.
    Step();
    host->StartRoutine(Frames(trace));
    Step(3);
    EXPECT_EQ(trace, (Strings{"step0@1", "step1@2", "step2@3"}));
}

Routine Guarded(Strings& trace) {
    Cleanup c{&trace};
    co_await WaitForSeconds(10);
    trace.push_back("never");
}

TEST_F(Routines, StoppingDestroysTheFrameSoCleanupRuns) {
    RoutineHandle h = host->StartRoutine(Guarded(trace));
    EXPECT_TRUE(host->IsRunning(h));
    host->StopRoutine(h);
    // No Step comes between the stop and this check: the suspended coroutine must be destroyed
    // inside StopRoutine itself.
    EXPECT_EQ(trace, Strings{"cleanup"});
    EXPECT_FALSE(host->IsRunning(h));
}

TEST_F(Routines, DeactivatingTheHostStopsRoutinesAndReactivatingDoesNotResumeThem) {
    RoutineHandle h = host->StartRoutine(Guarded(trace));
    host->gameObject()->SetActive(false);
    EXPECT_EQ(trace, Strings{"cleanup"});
    host->gameObject()->SetActive(true);
    // Goes beyond the 10 s wait in Guarded, so a routine that had merely been paused would now add
    // "never".
    rt().StepSeconds(11);
    EXPECT_EQ(trace, Strings{"cleanup"});
    EXPECT_FALSE(host->IsRunning(h));
}

TEST_F(Routines, DestroyingTheHostStopsRoutines) {
    host->StartRoutine(Guarded(trace));
    Object::Destroy(host->gameObject());
    // The check follows a full frame here, whereas StopRoutine and SetActive(false) are expected
    // to clean up at once.
    Step();
    EXPECT_EQ(trace, Strings{"cleanup"});
}

TEST_F(Routines, DisablingTheComponentDoesNotStopRoutines) {
    host->StartRoutine(WaitThen(trace, 0, 0.1));
    // Routines follow the active state of the object, not the enabled flag of the component, so
    // the 0.1 s wait still ends.
    host->SetEnabled(false);
    rt().StepSeconds(0.2);
    EXPECT_EQ(trace, (Strings{"first", "resumed"}));
}

TEST_F(Routines, InactiveHostCannotStartRoutines) {
    host->gameObject()->SetActive(false);
    // WaitThen is called before StartRoutine can refuse, so the empty trace also shows that
    // creating a Routine runs none of its body.
    RoutineHandle h = host->StartRoutine(WaitThen(trace, 0, 0.1));
    EXPECT_FALSE(h.Valid());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "inactive"));
}

Routine Throws(Strings& trace) {
    trace.push_back("before");
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(Routines, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    RoutineHandle bad = host->StartRoutine(Throws(trace));
    Strings other;
    RoutineHandle good = host->StartRoutine(Frames(other));
    // The failing routine throws when it resumes in the first of these frames; its neighbour on
    // the same host must still make its three entries.
    Step(3);
    EXPECT_FALSE(host->IsRunning(bad));
    EXPECT_EQ(log().Count(LogLevel::Exception), 1);
    EXPECT_TRUE(log().Contains("routine failed"));
    EXPECT_EQ(other.size(), 3u);
    (void)good;
}

Routine Child(Strings& trace) {
    Cleanup c{&trace};
    trace.push_back("child start");
    co_await WaitForSeconds(0.1);
    trace.push_back("child end");
}

Routine Parent(Strings& trace) {
    trace.push_back("parent start");
    co_await Child(trace);
    trace.push_back("parent end");
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentContinues) {
    host->StartRoutine(Parent(trace));
    EXPECT_EQ(trace, (Strings{"parent start", "child start"}));
    rt().StepSeconds(0.2);
    // The child's cleanup comes before "parent end" because the nested frame is destroyed before
    // the parent goes on.
    EXPECT_EQ(trace, (Strings{"parent start", "child start", "child end", "cleanup", "parent end"}));
}

TEST_F(Routines, StoppingTheParentDestroysTheNestedRoutineToo) {
    RoutineHandle h = host->StartRoutine(Parent(trace));
    // The parent is suspended on the child, which is itself waiting, so stopping the parent has to
    // destroy two frames. The Cleanup lives in the inner one.
    host->StopRoutine(h);
    EXPECT_EQ(trace, (Strings{"parent start", "child start", "cleanup"}));
}

Routine ThrowingChild() {
    co_await NextFrame();
    throw std::runtime_error("child failed");
}

Routine CatchingParent(Strings& trace) {
    try {
        // An exception that leaves the nested routine is thrown again from this co_await, so an
        // ordinary try block catches it. Since it is handled here, the test expects nothing in the
        // log.
        co_await ThrowingChild();
    } catch (const std::exception& e) {
        trace.push_back(e.what());
    }
}

TEST_F(Routines, NestedExceptionReachesTheParent) {
    host->StartRoutine(CatchingParent(trace));
    Step();
    EXPECT_EQ(trace, Strings{"child failed"});
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

Routine UntilFlag(Strings& trace, bool& flag) {
    // The condition reads the caller's variable through a reference at each poll, so that variable
    // must live as long as the wait.
    co_await WaitUntil([&] { return flag; });
    trace.push_back("flag seen");
}

TEST_F(Routines, ConditionWaitIsPolledEachFrame) {
    bool flag = false;
    host->StartRoutine(UntilFlag(trace, flag));
    Step(5);
    EXPECT_TRUE(trace.empty());
    flag = true;
    Step();
    EXPECT_EQ(trace, Strings{"flag seen"});
}

// IsDone() is what the wait relies on; the type needs no engine base class.
struct Operation {
    bool done = false;
    bool IsDone() const { return done; }
};

// Taking the pointer by value keeps a share of the operation in the coroutine frame for as long as
// it waits.
Routine AwaitOp(Strings& trace, std::shared_ptr<Operation> op) {
    co_await op;
    trace.push_back("op done");
}

TEST_F(Routines, AnythingWithIsDoneCanBeAwaited) {
    auto op = std::make_shared<Operation>();
    host->StartRoutine(AwaitOp(trace, op));
    Step(2);
    EXPECT_TRUE(trace.empty());
    op->done = true;
    Step();
    EXPECT_EQ(trace, Strings{"op done"});
}

Routine EndOfFrame(Strings& trace) {
    co_await WaitForEndOfFrame();
    trace.push_back("end of frame " + std::to_string(Time::frameCount()));
}

class LateProbe : public Behaviour {
public:
    // Must be set before the first Step, because LateUpdate uses it unchecked.
    Strings* trace = nullptr;

protected:
    void LateUpdate() override { trace->push_back("late " + std::to_string(Time::frameCount())); }
};

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto* late = GameObject::Create("Late")->AddComponent<LateProbe>();
    late->trace = &trace;
    Step();
    trace.clear();
    // The zero-delay call starts the routine from inside frame 2 instead of between frames, so the
    // wait begins and ends in the same frame. The entry from frame 1 was cleared above.
    host->Invoke([&] { host->StartRoutine(EndOfFrame(trace)); }, 0);
    Step();
    EXPECT_EQ(trace, (Strings{"late 2", "end of frame 2"}));
}

Routine SelfStopping(Strings& trace, Host* host) {
    Cleanup c{&trace};
    co_await NextFrame();
    // A coroutine may not be destroyed while it is running, so the stop takes effect when the body
    // next suspends. That is why the following entry still appears and the one after the second
    // wait does not.
    host->StopAllRoutines();
    trace.push_back("after stop call");
    co_await NextFrame();
    trace.push_back("never");
}

TEST_F(Routines, RoutineStoppingItselfEndsAtItsNextSuspension) {
    host->StartRoutine(SelfStopping(trace, host));
    Step(3);
    EXPECT_EQ(trace, (Strings{"after stop call", "cleanup"}));
}

TEST_F(Routines, StaleHandleDoesNothing) {
    RoutineHandle first = host->StartRoutine(WaitThen(trace, 0, 0.0));
    Step();  // finished; its slot is free
    RoutineHandle second = host->StartRoutine(Guarded(trace));
    EXPECT_FALSE(host->IsRunning(first));
    // The second routine may have taken over the freed slot, so a handle must name one particular
    // run and not just a slot.
    host->StopRoutine(first);
    EXPECT_TRUE(host->IsRunning(second));
}

TEST_F(Routines, InvokeAndInvokeRepeatingRunOnScaledTimeUntilCancelled) {
    int once = 0, repeat = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    InvokeHandle r = host->InvokeRepeating([&] { ++repeat; }, 0.1f, 0.2f);
    rt().StepSeconds(1.0);  // repeats at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 5);
    host->CancelInvoke(r);
    rt().StepSeconds(1.0);
    EXPECT_EQ(repeat, 5);
    // The single call has fired and the repeating one is cancelled, so nothing is pending.
    EXPECT_FALSE(host->IsInvoking());
    Time::SetTimeScale(0);
    host->Invoke([&] { ++once; }, 0.1f);
    rt().StepSeconds(1.0);
    EXPECT_EQ(once, 1);
}

}  // namespace

namespace {

Routine UntilThrows(Strings& trace) {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
    trace.push_back("never");
}

// The exception comes from the awaited condition and not from the routine's own statements, yet it
// ends the routine and reaches the log just as a throw in the body does.
TEST_F(Routines, AThrowingWaitConditionEndsTheRoutineAndLogsItsMessage) {
    RoutineHandle h = host->StartRoutine(UntilThrows(trace));
    Step(2);
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "condition broke"));
}

}  // namespace
