/*
 * Drives single tweens through their whole life: delay, start, easing, loops, pause, completion,
 * kill, loss of the target and reuse of storage. A typical test creates a tween, steps
 * quarter-second frames and compares the value, the activity flag and counters raised in
 * callbacks. Tweens advance between Update and LateUpdate, and a handle carries a slot index and a
 * generation that separate it from later tweens in the same slot.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSettings.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using heli::test::TweenTest;
using Strings = std::vector<std::string>;

namespace {

TEST_F(TweenTest, EndValuesDurationsDelaysAndTheFrameOfCompletion) {
    struct Case {
        const char* name;
        float duration, delay;
        Ease ease;
        int frames;
        float value;
        bool active;
    };
    // Linear from 0 to 10 gives 2.5 a frame. Out-quad half way is 0.75 of the range and in-quad
    // 0.25, hence 7.5 and 2.5. With a 0.5 s delay, four frames are 1.0 s, of which 0.5 s is
    // played: 5.0.
    const Case cases[] = {
        {"a quarter in", 1.0f, 0.0f, Ease::Linear, 1, 2.5f, true},
        {"half way, out-quad", 1.0f, 0.0f, Ease::OutQuad, 2, 7.5f, true},
        {"half way, in-quad", 1.0f, 0.0f, Ease::InQuad, 2, 2.5f, true},
        {"one frame before the end", 1.0f, 0.0f, Ease::Linear, 3, 7.5f, true},
        {"ends on the frame its time is up", 1.0f, 0.0f, Ease::Linear, 4, 10.0f, false},
        {"zero duration ends on its first frame", 0.0f, 0.0f, Ease::Linear, 1, 10.0f, false},
        {"inside its delay", 1.0f, 0.5f, Ease::Linear, 2, 0.0f, true},
        {"after its delay", 1.0f, 0.5f, Ease::Linear, 4, 5.0f, true},
        {"delay, then the end", 1.0f, 0.5f, Ease::Linear, 6, 10.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before the tween starts: the getter supplies its start value from here.
        value = 0.0f;
        int completed = 0;
        Tween t = Value(10.0f, c.duration, c.ease).SetDelay(c.delay).OnComplete([&] { ++completed; });
        Step(c.frames);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // Ends the cases still running, which would otherwise write into the next case and raise a
        // counter that is gone.
        t.Kill();
    }
}

TEST_F(TweenTest, DefaultsToScaledTimeAndOutQuad) {
    // Built without SetEase or SetUpdate. Half way, out-quad gives 7.5 where linear would give
    // 5.0; at time scale zero the value must then hold still.
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroWhileUnscaledOnesAndDelayedCallsRun) {
    float real = 0.0f;
    Tween scaled = Value(10.0f, 1.0f);
    Tween unscaled = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 10.0f, 1.0f)
                         .SetEase(Ease::Linear)
                         .SetUpdate(true);
    Strings calls;
    // Delayed calls run on real time unless the last argument is false.
    Tweens::DelayedCall(0.5f, [&] { calls.push_back("real"); });
    Tweens::DelayedCall(0.5f, [&] { calls.push_back("game"); }, false);

    Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(real, 5.0f);
    EXPECT_EQ(calls, Strings{"real"});
    Step(2);
    EXPECT_FLOAT_EQ(real, 10.0f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_TRUE(scaled.IsActive());

    Time::SetTimeScale(0.5f);
    Step(4);  // 0.5 s of game time
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(calls, (Strings{"real", "game"}));
    Time::SetTimeScale(1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(scaled.IsActive());
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
    int starts = 0;
    Value(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Step(1);
    // Changed inside the delay, so the tween must run from 4: half way is 4 + (10 - 4) * 0.5 = 7.
    // Reading the start at creation would give 5.
    value = 4.0f;
    Step(1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3.0f;
    // The end becomes 3 + 5 = 8 instead of 5.
    Value(5.0f, 1.0f).SetRelative();
    Step(4);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, Loops) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int frames;
        float value;
        bool active;
        int completedLoops;
    };
    // The value on a boundary belongs to the loop that ends, yet CompletedLoops already counts it:
    // four frames give 10 and 1. Incremental loops add the range each time, so half way through
    // the second is 10 + 5 = 15. Yoyo ends at 0 after an even number of loops and at 10 after an
    // odd one.
    const Case cases[] = {
        {"restart, first loop", 2, LoopType::Restart, 2, 5.0f, true, 0},
        {"restart, boundary shows the loop's end", 2, LoopType::Restart, 4, 10.0f, true, 1},
        {"restart, second loop", 2, LoopType::Restart, 6, 5.0f, true, 1},
        {"restart, done", 2, LoopType::Restart, 8, 10.0f, false, 2},
        {"yoyo, on the way back", 2, LoopType::Yoyo, 5, 7.5f, true, 1},
        {"yoyo, even loops end at the start", 2, LoopType::Yoyo, 8, 0.0f, false, 2},
        {"yoyo, odd loops end at the end", 3, LoopType::Yoyo, 12, 10.0f, false, 3},
        {"incremental, second loop", 2, LoopType::Incremental, 6, 15.0f, true, 1},
        {"incremental, done", 2, LoopType::Incremental, 8, 20.0f, false, 2},
        {"infinite", -1, LoopType::Restart, 10, 5.0f, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int completed = 0;
        Tween t = Value(10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        Step(c.frames);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(t.IsActive(), c.active);
        if (c.active) {
            EXPECT_EQ(t.CompletedLoops(), c.completedLoops);
        }
        EXPECT_EQ(completed, c.active ? 0 : 1);
        t.Kill();
    }
}

TEST_F(TweenTest, KillLeavesTheValueAndFiresOnlyOnKillWhileCompleteJumpsToTheEnd) {
    enum class Action { Kill, KillComplete, Complete };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int framesFirst;
        Action action;
        float value;
        int completes;
    };
    // Complete goes to where the last loop would end: 0 for two yoyo loops, 3 * 10 = 30 for three
    // incremental ones. Endless loops have no last one, so the loop in progress counts: after 1.5
    // s that is the second, ending at 20.
    const Case cases[] = {
        {"kill", 1, LoopType::Restart, 2, Action::Kill, 5.0f, 0},
        {"kill(true)", 1, LoopType::Restart, 2, Action::KillComplete, 10.0f, 1},
        {"complete", 1, LoopType::Restart, 2, Action::Complete, 10.0f, 1},
        {"complete before the first frame", 1, LoopType::Restart, 0, Action::Complete, 10.0f, 1},
        {"complete, yoyo twice ends at the start", 2, LoopType::Yoyo, 2, Action::Complete, 0.0f, 1},
        {"complete, incremental three times", 3, LoopType::Incremental, 2, Action::Complete, 30.0f, 1},
        {"complete, infinite: end of the current loop", -1, LoopType::Incremental, 6, Action::Complete, 20.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int completes = 0, kills = 0, updates = 0;
        Tween t = Value(10.0f, 1.0f)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; })
                      .OnUpdate([&] { ++updates; });
        Step(c.framesFirst);
        const int updatesBefore = updates;
        switch (c.action) {
            case Action::Kill: t.Kill(); break;
            case Action::KillComplete: t.Kill(true); break;
            case Action::Complete: t.Complete(); break;
        }
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        // Completing writes the end value and so raises OnUpdate once more; a plain kill writes
        // nothing.
        EXPECT_EQ(updates, updatesBefore + (c.action == Action::Kill ? 0 : 1));
        EXPECT_FALSE(t.IsActive());
        t.Complete();  // already over: nothing more
        Step(2);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, KillTargetAndCompleteTargetEndEveryTweenOnThatTarget) {
    int a = 0, b = 0;
    float other = 0.0f;
    int completes = 0;
    Value(10.0f, 1.0f).SetTarget(&a).OnComplete([&] { ++completes; });
    // Has no completion callback, yet counts towards the 2 that CompleteTarget returns.
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&a);
    Tween onB = Value(-10.0f, 2.0f).SetTarget(&b).SetId("b");
    Step(2);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::CompleteTarget(&a), 2);
    EXPECT_FLOAT_EQ(other, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(Tweens::KillTarget(&a), 0);
    EXPECT_EQ(Tweens::KillId("b"), 1);
    EXPECT_FALSE(onB.IsActive());

    Value(1.0f, 1.0f);
    Value(1.0f, 1.0f).SetLoops(-1);
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

TEST_F(TweenTest, SafeModeEndsATweenSilentlyOnceItsTargetIsDestroyed) {
    auto* go = GameObject::Create("Target");
    int updates = 0, completes = 0, kills = 0;
    Tween t = DOMove(go->transform(), Vector3{10, 0, 0}, 1.0f)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Step(1);
    Object::Destroy(go);
    Step(1);  // destroyed at the end of this frame; the tween still ran in it
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(t.IsActive());
    Step(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    // Losing the target is not a kill: OnKill stays silent, as does OnComplete, and a later
    // Complete on the handle does nothing.
    EXPECT_EQ(kills, 0);
    t.Complete();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error) + log().Count(LogLevel::Exception), 0);
}

TEST_F(TweenTest, SafeModeEndsAGetterSetterTweenThatReachesADestroyedObject) {
    Ref<Transform> ref(GameObject::Create("Target")->transform());
    // No target is named, so the loss shows when the getter or setter goes through the Ref. Safe
    // mode then ends the tween without a warning or exception in the log.
    Tween t = Tweens::To([ref] { return ref->position(); }, [ref](Vector3 p) { ref->SetPosition(p); }, Vector3{1, 2, 3}, 1.0f);
    Step(1);
    Object::Destroy(ref->gameObject());
    Step(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Exception), 0);
}

TEST_F(TweenTest, WithoutSafeModeADeadTargetStillEndsTheTweenButWarns) {
    // Switches safe mode off for what follows; the tween ends as before, but now with a warning
    // that mentions the destruction.
    TweenSettings::Init(false, false, LogBehaviour::Default);
    auto* go = GameObject::Create("Target");
    Tween t = DOScale(go->transform(), 2.0f, 1.0f);
    Object::Destroy(go);
    Step(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "destroyed"));
}

TEST_F(TweenTest, DeactivatingTheTargetsObjectDoesNotStopItsTween) {
    auto* go = GameObject::Create("Target");
    DOLocalMoveY(go->transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    Step(1);
    // An inactive object still counts as a live target, so the remaining three frames carry y to
    // 4.
    go->SetActive(false);
    Step(3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 4.0f);
}

TEST_F(TweenTest, AStaleHandleToARecycledTweenDoesNothing) {
    int staleCompletes = 0;
    Tween old = Value(1.0f, 0.25f).OnComplete([&] { ++staleCompletes; });
    Step(1);  // completes; its storage is free from the end of this frame
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Value(20.0f, 1.0f);
    // Confirms that the slot really was reused; otherwise the calls on old below would prove
    // nothing. The generation is what tells the two handles apart.
    ASSERT_EQ(fresh.id().index, old.id().index);
    ASSERT_NE(fresh.id().generation, old.id().generation);

    // If these calls reached fresh, it could not stand half way from 1 to 20, at 10.5, after two
    // more frames.
    old.Pause();
    old.SetDelay(5.0f).SetLoops(3).OnComplete([&] { ++staleCompletes; });
    old.Kill();
    old.Complete();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(value, 1.0f + 19.0f * 0.5f);
    EXPECT_EQ(staleCompletes, 1);
}

TEST_F(TweenTest, TwoTweensOnOnePropertyBothWriteAndTheLaterOneWins) {
    Tween first = Value(10.0f, 1.0f);
    // Runs after first in each frame, so its write is the one left standing while both are active.
    Tween second = Value(-10.0f, 0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 2.5f - 12.5f * 0.5f);  // the second started from what the first wrote
    Step(1);
    EXPECT_FLOAT_EQ(value, -10.0f);  // second ends here
    Step(1);
    // The first tween computes from its own start and elapsed time, so the other's writes left no
    // trace: 0.75 * 10 = 7.5.
    EXPECT_FLOAT_EQ(value, 7.5f);  // first carries on alone
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

// Hands Update and LateUpdate to closures, so that a test can look at tweened values on either
// side of the tween step.
class Reader : public Behaviour {
public:
    std::function<void()> onUpdate, onLateUpdate;

protected:
    // An unset std::function throws when called, hence the check.
    void Update() override { if (onUpdate) onUpdate(); }
    void LateUpdate() override { if (onLateUpdate) onLateUpdate(); }
};

TEST_F(TweenTest, TweensAdvanceAfterUpdateAndATweenMadeInUpdateStartsNextFrame) {
    float late = 0.0f;
    auto* r = GameObject::Create("Reader")->AddComponent<Reader>();
    Value(10.0f, 1.0f);
    bool made = false;
    r->onUpdate = [&] {
        Note("U " + std::to_string(value));
        if (made) return;
        made = true;
        Tweens::To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    };
    r->onLateUpdate = [&] { Note("L " + std::to_string(value) + " " + std::to_string(late)); };
    Step(2);
    // Frame one: Update sees 0 and LateUpdate sees 2.5, so tweens moved between them. The tween
    // made in that Update is still at 0 and takes its first step, 0.25, in frame two.
    EXPECT_EQ(journal, (Strings{"U 0.000000", "L 2.500000 0.000000", "U 2.500000", "L 5.000000 0.250000"}));
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
    Tween t = Value(10.0f, 1.0f);
    Step(1);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // These four frames do not count: Elapsed below is 0.5 s, from the one frame before the pause
    // and the one after Play.
    Step(4);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(Tweens::PlayingTweens(), 0);
    t.Play();
    Step(1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedOnceAndEndsOnlyThatCall) {
    int kills = 0;
    float other = 0.0f;
    Value(10.0f, 0.25f).OnComplete([] { throw std::runtime_error("boom"); }).OnKill([&] { ++kills; });
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([] { throw std::logic_error("update fault"); });
    Step(1);
    // One from OnComplete and one from OnUpdate; a failed OnComplete does not hold back OnKill.
    EXPECT_EQ(log().Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "boom"));
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    Step(1);
    EXPECT_FLOAT_EQ(other, 1.0f);  // its faulty OnUpdate did not stop it
    EXPECT_EQ(log().Count(LogLevel::Exception), 3);
}

TEST_F(TweenTest, ASetterThatThrowsEndsItsTweenWithOneLog) {
    // Unlike a failing callback, a failing setter ends the tween, so three frames leave one log
    // entry rather than three.
    Tween t = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    Step(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log().Count(LogLevel::Exception), 1);
}

TEST_F(TweenTest, DelayedCallsRunOnceAndCanBeKilled) {
    int a = 0, b = 0;
    Tweens::DelayedCall(0.5f, [&] { ++a; });
    Tween cancelled = Tweens::DelayedCall(0.5f, [&] { ++b; });
    Step(1);
    // Killed half way through its 0.5 s; the frames that follow go well past the due time.
    cancelled.Kill();
    Step(4);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(TweenTest, CapacityOverflowGrowsAndWarnsOnce) {
    // Room for two tweens and one sequence. Four tweens and three sequences overflow both, with
    // one warning for each kind; the later batch must add none.
    TweenSettings::SetTweensCapacity(2, 1);
    for (int i = 0; i < 4; ++i) Value(1.0f, 1.0f);
    Sequences::Create();
    Sequences::Create();
    Sequences::Create();
    Step(5);
    for (int i = 0; i < 3; ++i) Value(1.0f, 1.0f);
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "capacity of 2 tweens"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "capacity of 1 sequences"));
}

TEST_F(TweenTest, TimingSettingsAfterTheStartAreRefused) {
    Tween t = Value(10.0f, 1.0f);
    Step(1);
    // Each refused call warns once and leaves the timing alone: the tween still ends after 1 + 3
    // frames, which a delay or more loops would have prevented.
    t.SetDelay(3.0f).SetLoops(4);
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
    Step(3);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
