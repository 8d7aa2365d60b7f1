/*
 * Drives particle systems through simulated seconds and checks when they play, pause, stop and
 * restart. Make() creates a system that is already playing, so tests that need a quiet one stop it
 * first. Time comes from the engine's clock, scaled unless a system asks for unscaled time. Play
 * and stop commands can pass down the transform hierarchy, and activity of the object starts or
 * stops a system as well. The tests see all this through state getters and counters, with no
 * drawing involved.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public heli::test::EngineTest {
protected:
    ParticleSystem* Make(const char* name, Transform* parent = nullptr, bool loop = false, float duration = 1.0f) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        // A new system plays on awake, so loop and duration are set on a run that has already
        // begun at time 0.
        ps->SetLoop(loop);
        ps->SetDuration(duration);
        return ps;
    }
};

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDurationOnScaledTime) {
    ParticleSystem* ps = Make("Burst");
    EXPECT_TRUE(ps->isPlaying());  // playOnAwake
    rt().StepSeconds(0.9);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.9f, 1e-3f);
    // 1.1 seconds have now passed for a duration of 1. The system stops, and its time is held at
    // 1.0 instead of running past the end.
    rt().StepSeconds(0.2);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);

    ps->Play();  // a stopped system starts over
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0.0f);
    // With the time scale at 0, five seconds of stepping add nothing to the system's time.
    // Switched to unscaled time it counts from there, and 1.1 seconds are enough to pass the
    // duration.
    Time::SetTimeScale(0.0f);
    rt().StepSeconds(5.0);
    EXPECT_TRUE(ps->isPlaying());  // scaled time stands still
    ps->SetUseUnscaledTime(true);
    rt().StepSeconds(1.1);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingSystemKeepsPlayingAndWrapsItsTime) {
    ParticleSystem* ps = Make("Smoke", nullptr, true, 1.0f);
    // 2.5 seconds on a 1 second loop leave two full rounds and 0.5. The tolerance allows for time
    // moving in whole frames.
    rt().StepSeconds(2.5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, PauseKeepsTimeAndPlayResumes) {
    ParticleSystem* ps = Make("Fire", nullptr, false, 2.0f);
    rt().StepSeconds(0.5);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    // Three seconds would outlast the 2 second duration if a paused system still counted time.
    rt().StepSeconds(3.0);
    EXPECT_TRUE(ps->isPaused());
    ps->Play();
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
    EXPECT_EQ(ps->playCount(), 1);  // resuming is not a new start
}

TEST_F(ParticleSystemTest, CommandsReachChildSystemsUnlessToldOtherwise) {
    struct Case {
        const char* what;
        bool withChildren;
        bool childPlaysAfter;
    };
    const Case cases[] = {{"with children", true, true}, {"alone", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both systems loop, so neither can stop by running out of time and a change of state
        // comes from the commands.
        ParticleSystem* root = Make("Explosion", nullptr, true);
        ParticleSystem* child = Make("Sparks", root->transform(), true);
        root->SetPlayOnAwake(false);
        // Both were started on creation. Stopping them together gives each round a silent parent
        // and child to begin with.
        root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        EXPECT_TRUE(child->isStopped());
        EXPECT_EQ(child->clearCount(), 1);
        root->Play(c.withChildren);
        EXPECT_TRUE(root->isPlaying());
        EXPECT_EQ(child->isPlaying(), c.childPlaysAfter);
        root->Stop(c.withChildren);
        // The child ends up not playing in both cases: stopped along with its parent in the first,
        // never started in the second.
        EXPECT_EQ(child->isPlaying(), !c.withChildren && c.childPlaysAfter);
        // The pair is removed, and a frame stepped to complete that, before the next round creates
        // its own.
        Object::Destroy(root->gameObject());
        Step();
    }
}

TEST_F(ParticleSystemTest, DeactivationStopsAndActivationReplaysOnAwakeSystems) {
    ParticleSystem* ps = Make("Dust", nullptr, true);
    ParticleSystem* manual = Make("Manual", nullptr, true);
    manual->SetPlayOnAwake(false);
    // Turning off play on awake does not end the run that began on creation, so the system is
    // stopped explicitly.
    manual->Stop();
    ps->gameObject()->SetActive(false);
    manual->gameObject()->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    manual->Play();  // an inactive system can't start
    EXPECT_TRUE(manual->isStopped());
    ps->gameObject()->SetActive(true);
    manual->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(manual->isStopped());
}

TEST_F(ParticleSystemTest, DetachMovesToTheRootKeepingTheWorldPose) {
    auto* parent = GameObject::Create("Heli");
    parent->transform()->SetPosition({10, 5, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    ParticleSystem* ps = Make("Trail", parent->transform());
    ps->transform()->SetLocalPosition({0, 0, 2});
    // The parent's 90 degree turn carries local +z to world +x, so {0, 0, 2} lies at {12, 5, 0}.
    // Detaching must keep that point and the turn.
    const Vector3 world = ps->transform()->position();
    ps->Detach();
    EXPECT_EQ(ps->transform()->parent(), nullptr);
    EXPECT_NEAR(ps->transform()->position().x, world.x, 1e-4f);
    EXPECT_NEAR(ps->transform()->position().z, world.z, 1e-4f);
    EXPECT_NEAR(ps->transform()->eulerAngles().y, 90.0f, 1e-3f);
    // The old parent is destroyed to show that the detached system no longer shares its fate.
    Object::Destroy(parent);
    Step();
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, EmitAndStartColourAreKept) {
    ParticleSystem* ps = Make("Muzzle");
    ps->Emit(3);
    // A negative count is ignored, so the total stays at 3 and does not drop to 2.
    ps->Emit(-1);
    ps->SetStartColor(Color::yellow());
    ps->SetEmissionEnabled(false);
    EXPECT_EQ(ps->emittedCount(), 3);
    EXPECT_EQ(ps->startColor(), Color::yellow());
    EXPECT_FALSE(ps->isEmitting());
}

}  // namespace
