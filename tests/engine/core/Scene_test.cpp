/*
 * Checks how scenes are loaded, at once or by an operation that finishes in a later frame, and how
 * game time behaves across loads, long frames and a stopped time scale. The Scenes fixture
 * registers two scenes built in code, each making one object whose presence shows which scene is
 * in place. The Time tests at the end create their own Runtime, so their frame counts and clocks
 * start from zero.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Loader : public Behaviour {
public:
    std::string target;
    std::vector<std::string> trace;
    // A member coroutine keeps a plain this pointer, so the component must live until the routine
    // ends. The local op stays in the frame too, which lets the error be read after the wait.
    Routine Load() {
        auto op = SceneManager::LoadSceneAsync(target);
        trace.push_back("requested " + std::to_string(Time::frameCount()));
        co_await op;
        trace.push_back(op->Failed() ? "failed: " + op->error() : "done " + std::to_string(Time::frameCount()));
    }
};

class Scenes : public heli::test::EngineTest {
protected:
    Scenes() {
        SceneManager::Register("Alpha", [] { GameObject::Create("InAlpha"); });
        SceneManager::Register("Beta", [] { GameObject::Create("InBeta"); });
    }
    // The scenes are registered through static calls and not on the runtime of this test, so they
    // are taken back by name.
    ~Scenes() override {
        SceneManager::Unregister("Alpha");
        SceneManager::Unregister("Beta");
    }
};

TEST_F(Scenes, AsyncLoadCompletesInALaterFrameAndRoutinesCanAwaitIt) {
    SceneManager::LoadScene("Alpha");
    auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
    // Without this, loading Beta would destroy the loader along with InAlpha, and the waiting
    // routine with it.
    Object::DontDestroyOnLoad(loader->gameObject());
    loader->target = "Beta";
    // Brings the count to frame 1, so the request is stamped 1 and its completion 2.
    Step();
    loader->StartRoutine(loader->Load());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Alpha");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Beta");
    EXPECT_NE(GameObject::Find("InBeta"), nullptr);
    EXPECT_EQ(GameObject::Find("InAlpha"), nullptr);
    EXPECT_NE(GameObject::Find("Loader"), nullptr);
    EXPECT_EQ(loader->trace, (std::vector<std::string>{"requested 1", "done 2"}));
}

TEST_F(Scenes, UnknownSceneFailsAtOnceAndLeavesTheCurrentSceneInPlace) {
    SceneManager::LoadScene("Alpha");
    // The failure is known without a Step: the operation comes back already done and carrying its
    // error.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_NE(op->error().find("Nowhere"), std::string::npos);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Nowhere"));
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Alpha");
    EXPECT_NE(GameObject::Find("InAlpha"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(Scenes, ASecondAsyncLoadInOneFrameReplacesTheFirstWithAWarningNamingBoth) {
    SceneManager::LoadScene("Alpha");
    auto first = SceneManager::LoadSceneAsync("Alpha");
    auto second = SceneManager::LoadSceneAsync("Beta");
    // The replaced operation is finished as failed, so a routine awaiting it would not wait for
    // ever.
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(first->Failed());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "'Beta'"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "'Alpha'"));
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Beta");
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->Failed());
    // With a count of one, both names found above must stand in the same message.
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
}

TEST_F(Scenes, GameTimeCountsFromApplicationStartNotSceneStart) {
    rt().StepSeconds(1.0);
    const float before = Time::time();
    SceneManager::LoadScene("Alpha");
    Step();
    EXPECT_GT(Time::time(), before);
}

TEST(Time, FrameDeltaIsCappedAndScaledTimeStopsAtScaleZero) {
    // Declared before the runtime, so it is destroyed after it and can still take messages from
    // the shutdown.
    LogCapture log;
    Runtime rt;
    rt.Step(1.0);  // a long hitch
    // Game time takes at most a third of a second from one frame, while the unscaled delta keeps
    // the full second.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    Time::SetTimeScale(0);
    const float t = Time::time();
    rt.StepFrames(10);
    EXPECT_EQ(Time::time(), t);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    // The unscaled clock holds the whole 1 s frame and keeps running through the ten frames at
    // scale 0.
    EXPECT_GT(Time::unscaledTime(), 1.1f);
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Time scale"));
    EXPECT_EQ(Time::frameCount(), 11);
}

TEST(Time, FixedStepsFollowScaledTimeAndNoneRunAtScaleZero) {
    struct Fixed : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Runtime rt;
    auto* f = GameObject::Create("F")->AddComponent<Fixed>();
    rt.SetFrameDelta(0.01);
    rt.StepFrames(100);  // 1 s of game time at 0.02 per step
    EXPECT_EQ(f->steps, 50);
    Time::SetTimeScale(0);
    rt.StepFrames(100);
    EXPECT_EQ(f->steps, 50);
}

}  // namespace
