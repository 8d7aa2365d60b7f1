/*
 * Checks a delayed action that runs as a routine on a host behaviour. The tests start it, step the
 * engine's clock past or short of the wait, and read a run counter and the log. The action either
 * starts once or, if the host or routine is stopped first, leaves a "cant start" message.
 */
#include "game/foundation/routines/DoAfterSeconds.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Host final : public Behaviour {};

class DoAfterSecondsTest : public heli::test::EngineTest {
protected:
    DoAfterSecondsTest() { host = GameObject::Create("Host")->AddComponent<Host>(); }
    // The time scale is static and would carry over into later tests. The destructor runs even
    // after a failed assertion.
    ~DoAfterSecondsTest() override { Time::SetTimeScale(1.0f); }

    Host* host = nullptr;
    int runs = 0;
    Action Count() {
        return [this] { ++runs; };
    }
};

TEST_F(DoAfterSecondsTest, RunsTheActionOnceAfterTheWait) {
    RoutineHandle handle = game::DoAfterSeconds(*host, Count(), 0.5f);
    EXPECT_TRUE(host->IsRunning(handle));
    rt().StepSeconds(0.4);
    EXPECT_EQ(runs, 0);
    // The steps add up to 0.4 and then 0.6 seconds, on either side of the 0.5 second wait.
    rt().StepSeconds(0.2);
    EXPECT_EQ(runs, 1);
    rt().StepSeconds(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(log().Contains("cant start"));
}

TEST_F(DoAfterSecondsTest, WaitsOnScaledTime) {
    Time::SetTimeScale(0.0f);
    game::DoAfterSeconds(*host, Count(), 0.1f);
    // A full second passes at scale 0, ten times the wait, and none of it counts.
    rt().StepSeconds(1.0);
    EXPECT_EQ(runs, 0);
    Time::SetTimeScale(1.0f);
    rt().StepSeconds(0.2);
    EXPECT_EQ(runs, 1);
}

struct StopCase {
    const char* name;
    const char* className;
    void (*stop)(Host&, RoutineHandle&);
    const char* logged;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StoppedBeforeTheAction : public DoAfterSecondsTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppedBeforeTheAction, LogsThatTheActionCouldNotStart) {
    const StopCase& c = GetParam();
    RoutineHandle handle = game::DoAfterSeconds(*host, Count(), 0.5f, c.className);
    Step();
    c.stop(*host, handle);
    // The host may be gone by now, so only the counter and the log are read from here on.
    rt().StepSeconds(1.0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log().Contains(LogLevel::Info, c.logged));
}

INSTANTIATE_TEST_SUITE_P(
    DoAfterSeconds, StoppedBeforeTheAction,
    testing::Values(StopCase{"HostDestroyed", "", [](Host& h, RoutineHandle&) { Object::Destroy(h.gameObject()); },
                             "action cant start"},
                    StopCase{"HostDeactivated", "", [](Host& h, RoutineHandle&) { h.gameObject()->SetActive(false); },
                             "action cant start"},
                    StopCase{"RoutineStopped", "StarterOffers",
                             [](Host& h, RoutineHandle& r) { h.StopRoutine(r); }, "StarterOffers action cant start"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoAfterSecondsTest, AThrowingActionIsLoggedButHadStarted) {
    // The message is about actions that never began, so one that throws halfway must log its error
    // without it.
    game::DoAfterSeconds(*host, [] { throw std::runtime_error("boom"); }, 0.1f);
    rt().StepSeconds(0.2);
    EXPECT_TRUE(log().Contains("boom"));
    EXPECT_FALSE(log().Contains("cant start"));
}

}  // namespace
