// Ended tweens hand their storage (slot and value) to later tweens: nothing of the old tween
// may act on the new one, and the old tween's closures must not live on in the storage.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using heli::test::TweenTest;

namespace {

TEST_F(TweenTest, AnEndedTweenLetsGoOfItsSetterAndTheTweenReusingItsStorageWritesOnlyItsOwnValue) {
    float first = 0.0f, second = 0.0f;
    auto held = std::make_shared<int>(0);
    Tween old = Tweens::To([&first] { return first; }, [&first, held](float v) { first = v; }, 10.0f, 1.0f);
    Step(1);
    const float left = first;
    old.Kill();
    Step(1);  // the end of this frame frees its storage
    EXPECT_EQ(held.use_count(), 1) << "the ended tween's setter still holds what it captured";

    Tween fresh = Tweens::To([&second] { return second; }, [&second](float v) { second = v; }, 4.0f, 0.5f).SetEase(Ease::Linear);
    ASSERT_EQ(fresh.id().index, old.id().index);
    Step(1);
    EXPECT_FLOAT_EQ(second, 2.0f);
    Step(2);
    EXPECT_FLOAT_EQ(second, 4.0f);
    EXPECT_FLOAT_EQ(first, left);
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, AKilledHandleNeitherRunsItsOldKillCallbackNorEndsTheTweenInItsSlot) {
    int oldKills = 0, freshKills = 0;
    Tween old = Value(1.0f, 1.0f).OnKill([&] { ++oldKills; });
    old.Kill();
    EXPECT_EQ(oldKills, 1);
    Step(1);
    Tween fresh = Value(2.0f, 1.0f).OnKill([&] { ++freshKills; });
    ASSERT_EQ(fresh.id().index, old.id().index);
    old.Kill();
    old.Kill(true);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(freshKills, 0);
    Step(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    fresh.Kill();
    EXPECT_EQ(freshKills, 1);
    EXPECT_EQ(oldKills, 1);
}

TEST_F(TweenTest, CompletingATargetFromACompletionOfAnotherTargetEndsBothSetsOnce) {
    int a = 0, b = 0;
    const int targetA = 0, targetB = 0;
    int innerEnded = -1;
    // The first of target A's tweens completes target B's: A's other two must still complete.
    Value(1.0f, 1.0f).SetTarget(static_cast<const void*>(&targetA)).OnComplete([&] {
        if (innerEnded < 0) innerEnded = Tweens::CompleteTarget(&targetB);
    });
    for (int i = 0; i < 2; ++i) Value(1.0f, 1.0f).SetTarget(static_cast<const void*>(&targetA)).OnComplete([&] { ++a; });
    for (int i = 0; i < 3; ++i) Value(1.0f, 1.0f).SetTarget(static_cast<const void*>(&targetB)).OnComplete([&] { ++b; });
    EXPECT_EQ(Tweens::CompleteTarget(&targetA), 3);
    EXPECT_EQ(innerEnded, 3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(Tweens::CompleteTarget(&targetB), 0);
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

TEST_F(TweenTest, PunchesCutShortByTheNextOneEachStartFromTheScaleTheyFindAndTheLastEndsThere) {
    Transform* t = GameObject::Create("Icon")->transform();
    t->SetLocalScale({1, 1, 1});
    rt().SetFrameDelta(1.0 / 50.0);
    for (int shot = 0; shot < 4; ++shot) {
        // As a weapon button does on every shot: finish the running punch, start a new one.
        Tweens::CompleteTarget(static_cast<const Object*>(t));
        EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1})) << "shot " << shot;
        DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f).SetUpdate(true);
        Step(shot + 1);
        EXPECT_NE(t->localScale(), (Vector3{1, 1, 1})) << "shot " << shot;
    }
    Step(20);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(Tweens::IsTweening(t));
}

}  // namespace
