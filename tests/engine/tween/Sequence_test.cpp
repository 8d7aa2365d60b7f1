/*
 * Plays sequences in quarter-second frames and compares the tweened floats and a journal of
 * callback times with timelines worked out by hand. A timeline is built before the clock is
 * stepped, because additions after the start are refused. Callbacks are recorded with the frame
 * time at which they ran, so a journal entry shows both order and timing.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

class SequenceTest : public heli::test::TweenTest {
protected:
    // Holds v by reference, so v must outlive the tween. Linear easing makes the value equal the
    // elapsed fraction when going from 0 to 1.
    Tween To(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, end, duration).SetEase(Ease::Linear);
    }
    // Reads the time when the callback runs, not when Mark is called. The text is kept as a bare
    // pointer, so pass string literals.
    std::function<void()> Mark(const char* what) {
        return [this, what] { Note(fmt::format("{} @{}", what, Time::time())); };
    }
    float x = 0, y = 0, z = 0;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackTiming) {
    Sequence s = Sequences::Create()
                     .Append(To(x, 1.0f, 1.0f))
                     .Join(To(y, 1.0f, 1.0f))
                     .AppendInterval(0.5f)
                     .AppendCallback(Mark("callback"))
                     .Append(To(z, 1.0f, 0.5f))
                     .OnComplete(Mark("complete"));
    // 1.0 + 0.5 + 0.5: the joined tween shares the first one's span and adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    struct Row {
        // Frames to step since the previous row, not since the start.
        int frames;
        float x, y, z;
        size_t notes;
    };
    const Row rows[] = {
        {2, 0.5f, 0.5f, 0.0f, 0},   // 0.5 s
        {2, 1.0f, 1.0f, 0.0f, 0},   // 1.0 s: first two done, interval begins
        {1, 1.0f, 1.0f, 0.0f, 0},   // 1.25 s
        {1, 1.0f, 1.0f, 0.0f, 1},   // 1.5 s: the callback, then the last tween starts
        {1, 1.0f, 1.0f, 0.5f, 1},   // 1.75 s
        {1, 1.0f, 1.0f, 1.0f, 2},   // 2.0 s: complete
    };
    for (const auto& r : rows) {
        Step(r.frames);
        SCOPED_TRACE(Time::time());
        EXPECT_FLOAT_EQ(x, r.x);
        EXPECT_FLOAT_EQ(y, r.y);
        EXPECT_FLOAT_EQ(z, r.z);
        EXPECT_EQ(journal.size(), r.notes);
    }
    EXPECT_EQ(journal, (Strings{"callback @1.5", "complete @2"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertAndPrependPlaceItemsOnTheTimeline) {
    // Before the prepend x spans 0 to 1 s and y 0.5 to 1.5 s; afterwards z spans 0 to 0.5 s, x 0.5
    // to 1.5 s and y 1 to 2 s. InsertCallback comes after the shift, so its 1.25 s stays as given.
    Sequences::Create()
        .Append(To(x, 1.0f, 1.0f))
        .Insert(0.5f, To(y, 1.0f, 1.0f))
        .Prepend(To(z, 1.0f, 0.5f))  // everything else moves 0.5 s later
        .PrependCallback(Mark("prepended"))
        .InsertCallback(1.25f, Mark("inserted"))
        .AppendCallback(Mark("end"));
    struct Row {
        float x, y, z;
    };
    const Row rows[] = {{0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 1.0f}, {1.0f, 0.5f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    for (const auto& r : rows) {
        Step(2);
        SCOPED_TRACE(Time::time());
        EXPECT_FLOAT_EQ(x, r.x);
        EXPECT_FLOAT_EQ(y, r.y);
        EXPECT_FLOAT_EQ(z, r.z);
    }
    EXPECT_EQ(journal, (Strings{"prepended @0.25", "inserted @1.25", "end @2"}));
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineFromItsStart) {
    int completes = 0;
    Sequences::Create()
        .Append(To(x, 1.0f, 1.0f))
        .AppendCallback(Mark("cb"))
        .SetLoops(2)
        .OnComplete([&] { ++completes; });
    Step(4);
    // On the loop boundary the value shows the end of the loop, not the start of the next.
    EXPECT_FLOAT_EQ(x, 1.0f);
    Step(1);
    EXPECT_FLOAT_EQ(x, 0.25f);  // the second loop restarted the tween
    Step(3);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(journal, (Strings{"cb @1", "cb @2"}));
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    // The backward pass crosses the callback again: 0.25 s from the start is reached at 2.0 - 0.25
    // = 1.75 s.
    Sequence s = Sequences::Create().Append(To(x, 1.0f, 1.0f)).InsertCallback(0.25f, Mark("cb")).SetLoops(2, LoopType::Yoyo);
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (float e : expected) {
        Step(1);
        EXPECT_FLOAT_EQ(x, e) << "at " << Time::time();
    }
    EXPECT_EQ(journal, (Strings{"cb @0.25", "cb @1.75"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TheSequenceOwnsItsTweens) {
    Tween a = To(x, 1.0f, 1.0f);
    Sequence s = Sequences::Create().Append(a);
    Step(1);
    // A tween inside a sequence refuses direct control: each call warns once and changes nothing.
    // It pauses and ends through its sequence.
    a.Kill();
    a.Pause();
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(a.IsPlaying());
    s.Pause();
    EXPECT_FALSE(a.IsPlaying());
    s.Kill();
    EXPECT_FALSE(a.IsActive());
    Step(2);
    EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(SequenceTest, ASequenceOnUnscaledTimeRunsItsTweensAtTimeScaleZero) {
    Sequences::Create().Append(To(x, 1.0f, 1.0f)).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(SequenceTest, ATweenWhoseTargetDiedIsSkippedAndTheSequenceGoesOn) {
    auto* go = GameObject::Create("Target");
    int completes = 0;
    Sequences::Create()
        .Append(DOLocalMoveX(go->transform(), 5.0f, 1.0f))
        .Append(To(x, 1.0f, 1.0f))
        .OnComplete([&] { ++completes; });
    Step(1);
    Object::Destroy(go);
    Step(7);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Exception), 0);
}

TEST_F(SequenceTest, AdditionsAfterTheStartOrOfStartedTweensAreRefused) {
    Tween started = To(y, 1.0f, 1.0f);
    Sequence other = Sequences::Create();
    Tween owned = To(z, 1.0f, 1.0f);
    other.Append(owned);
    Sequence s = Sequences::Create().Append(To(x, 1.0f, 1.0f));
    Step(1);
    // One warning for adding to a running sequence, then one each for adding a tween that already
    // started and one that belongs to another sequence.
    s.Append(To(x, 2.0f, 1.0f));
    Sequences::Create().Append(started).Append(owned);
    EXPECT_EQ(log().Count(LogLevel::Warning), 3);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimelineAtOnce) {
    int completes = 0;
    Sequence s = Sequences::Create()
                     .Append(To(x, 1.0f, 1.0f))
                     .AppendCallback(Mark("cb"))
                     .Append(To(y, 1.0f, 1.0f))
                     .OnComplete([&] { ++completes; });
    Step(1);
    // The clock stands at 0.25 s, so the skipped callback is journaled with that time, and y
    // reaches its end without having had a frame of its own.
    s.Complete();
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(journal, Strings{"cb @0.25"});
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AChildsDelayAndLoopsCountInItsSpan) {
    Sequence s = Sequences::Create()
                     .Append(To(x, 1.0f, 0.5f).SetDelay(0.5f).SetLoops(2))
                     .Append(To(y, 1.0f, 1.0f));
    // The delay counts once and the loops multiply the duration: 0.5 + 2 * 0.5 = 1.5 s for x, plus
    // 1.0 s for y.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 0.0f);
    Step(3);  // 1.25 s: second loop of x, half way
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Step(3);  // 2.0 s
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParentAndRestartWithIt) {
    Sequence inner = Sequences::Create().Append(To(x, 1.0f, 0.5f)).AppendCallback(Mark("inner")).Append(To(y, 1.0f, 0.5f));
    Sequence outer = Sequences::Create().Append(inner).Append(To(z, 1.0f, 1.0f)).SetLoops(2);
    // Passing false asks for the length of one loop; the default includes both.
    EXPECT_FLOAT_EQ(outer.Duration(false), 2.0f);
    EXPECT_FLOAT_EQ(outer.Duration(), 4.0f);
    Step(3);  // 0.75 s
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Step(3);  // 1.5 s
    EXPECT_FLOAT_EQ(z, 0.5f);
    Step(3);  // 2.25 s: second loop
    // 0.25 s into the second loop: x is half way again, and y and z are back at their start
    // values.
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
    Step(20);
    EXPECT_EQ(journal, (Strings{"inner @0.5", "inner @2.5"}));
    EXPECT_FLOAT_EQ(z, 1.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillTargetEndsASequenceWithThatTarget) {
    int owner = 0;
    Sequence s = Sequences::Create().Append(To(x, 1.0f, 1.0f)).SetTarget(&owner);
    Step(1);
    // Counts the sequence once and not its child. The target is just an address used as a key.
    EXPECT_EQ(Tweens::KillTarget(&owner), 1);
    EXPECT_FALSE(s.IsActive());
    Step(1);
    EXPECT_FLOAT_EQ(x, 0.25f);
}

}  // namespace
