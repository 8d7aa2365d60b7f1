/*
 * Checks that pooled objects are reused, released at once or after a delay, and forgotten when
 * something else destroys them. The prefab's builder counts its calls, so a test can tell a reused
 * object from a newly built one. The tests get objects, release them and step whole frames of a
 * fixed length, then look at the active state, the pool's counts and the hooks the object
 * received. Several go on stepping past an old timer's due time, to show that it no longer acts on
 * anything.
 */
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Counts the hooks it receives.
class Bullet : public Behaviour {
public:
    int awakes = 0, enables = 0, disables = 0, starts = 0;
    // Recorded inside the enable hook, so it shows where the object stood at that moment and not
    // where it ended up.
    Vector3 positionAtEnable{};

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        positionAtEnable = transform()->position();
    }
    void OnDisable() override { ++disables; }
    void Start() override { ++starts; }
};

class ObjectPoolTest : public heli::test::EngineTest {
protected:
    // Four frames make one second, and 0.25 is exact in binary, so the timers in these tests meet
    // no rounding.
    ObjectPoolTest() { rt().SetFrameDelta(0.25); }
    // Runs after each test, also those that never registered the scene.
    ~ObjectPoolTest() override { SceneManager::Unregister("Next"); }

    ObjectPool& pool() { return ObjectPool::Current(); }
    GameObject* Get(Vector3 at = Vec3::zero, Transform* parent = nullptr) {
        return pool().Get(bullet, at, QuaternionIdentity, parent);
    }

    int built = 0;
    // The builder captures this and raises the fixture's own counter, so the count starts at 0 in
    // each test.
    Prefab bullet{"Bullet", [this] {
                      ++built;
                      auto* go = GameObject::Create("Bullet");
                      go->AddComponent<Bullet>();
                      return go;
                  }};
};

TEST_F(ObjectPoolTest, AReleasedObjectIsReusedPlacedAndReactivatedAndStartsOnlyOnce) {
    GameObject* a = Get({1, 0, 0});
    auto* b = a->GetComponent<Bullet>();
    Step();
    EXPECT_EQ(b->starts, 1);
    pool().Release(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(b->disables, 1);
    EXPECT_TRUE(pool().IsInPool(a));

    auto* parent = GameObject::Create("Parent")->transform();
    parent->SetPosition({0, 5, 0});
    // The position given is in world space: under a parent at y 5, a world y of 3 becomes a local
    // y of -2.
    GameObject* again = Get({2, 3, 4}, parent);
    EXPECT_EQ(again, a);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform()->parent(), parent);
    EXPECT_EQ(b->positionAtEnable, (Vector3{2, 3, 4}));  // placed before its enable hook
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{2, -2, 4}));
    Step(2);
    EXPECT_EQ(b->awakes, 1);
    EXPECT_EQ(b->enables, 2);
    EXPECT_EQ(b->starts, 1);
}

TEST_F(ObjectPoolTest, ATimerFromAnEarlierUseNeverReleasesTheReusedObject) {
    GameObject* a = Get();
    pool().Release(a, 1.0f);  // first use: release in a second...
    pool().Release(a);        // ...but it comes back now, which cancels that timer
    EXPECT_EQ(pool().PendingReleases(), 0u);
    GameObject* again = Get();
    ASSERT_EQ(again, a);
    Step(8);  // 2 s: past the old timer
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(pool().IsInPool(a));
}

TEST_F(ObjectPoolTest, TheFirstTimedReleaseWinsAndCancelsTheOthers) {
    GameObject* a = Get();
    // Each hand-out of the same object gets a higher number, which tells its uses apart.
    const uint64_t first = pool().Acquisition(a);
    pool().Release(a, 0.5f);
    pool().Release(a, 1.5f);
    Step(2);
    EXPECT_TRUE(pool().IsInPool(a));
    EXPECT_EQ(pool().PendingReleases(), 0u);
    ASSERT_EQ(Get(), a);
    EXPECT_GT(pool().Acquisition(a), first);
    // These 1.5 s come on top of the 0.5 s already run, so the second timer's due time passes
    // while the object is in its new use.
    Step(6);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(ObjectPoolTest, TimedReleasesRunOnScaledTime) {
    GameObject* a = Get();
    pool().Release(a, 0.5f);
    Time::SetTimeScale(0.0f);
    // Two seconds' worth of frames pass with time stopped, and the half-second timer must not
    // advance. The two frames after that supply exactly 0.5 s.
    Step(8);
    EXPECT_TRUE(a->activeSelf());
    Time::SetTimeScale(1.0f);
    Step(2);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(ObjectPoolTest, ADoubleReleaseIsANoOp) {
    GameObject* a = Get();
    auto* b = a->GetComponent<Bullet>();
    pool().Release(a);
    pool().Release(a);
    // A timed release of an object already in the pool must leave no timer behind, or it could
    // fire during the next use.
    pool().Release(a, 1.0f);
    EXPECT_EQ(b->disables, 1);
    EXPECT_EQ(pool().CountInactive(bullet), 1);
    EXPECT_EQ(pool().PendingReleases(), 0u);
    GameObject* x = Get();
    // Had the double release stored the object twice, this second get would return it again, and
    // two users would share one object.
    GameObject* y = Get();
    EXPECT_EQ(x, a);
    EXPECT_NE(y, a);
    EXPECT_EQ(pool().CountActive(bullet), 2);
}

TEST_F(ObjectPoolTest, AnObjectThePoolDidNotHandOutIsLeftAloneWithAWarning) {
    auto* stranger = GameObject::Create("Stranger");
    pool().Release(stranger);
    pool().Release(stranger, 1.0f);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
    Step();
    EXPECT_TRUE(stranger->IsAlive());
}

TEST_F(ObjectPoolTest, ThePoolForgetsObjectsDestroyedByOthers) {
    GameObject* active = Get();
    GameObject* pooled = Get();
    pool().Release(pooled);
    pool().Release(active, 1.0f);
    Ref<GameObject> activeRef(active), pooledRef(pooled);
    // One object is out with a timer running and the other is waiting in the pool, so both of the
    // pool's records and the timer have to be dropped.
    Object::Destroy(active);
    Object::Destroy(pooled);
    Step();
    EXPECT_FALSE(activeRef);
    EXPECT_FALSE(pooledRef);
    EXPECT_EQ(pool().CountActive(bullet), 0);
    EXPECT_EQ(pool().CountInactive(bullet), 0);
    EXPECT_EQ(pool().PendingReleases(), 0u);
    GameObject* fresh = Get();
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(built, 3);
    // Runs 2 s, past the 1 s timer set for the object that no longer exists.
    Step(8);
}

TEST_F(ObjectPoolTest, ASceneChangeEmptiesThePool) {
    SceneManager::Register("Next", [] {});
    GameObject* a = Get();
    GameObject* b = Get();
    pool().Release(b);
    pool().Release(a, 1.0f);
    // Neither the waiting object nor the one in use survives the load, so the next get builds a
    // third, in the new scene. The old 1 s timer must not touch it.
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    EXPECT_EQ(pool().CountInactive(bullet), 0);
    EXPECT_EQ(pool().CountActive(bullet), 0);
    GameObject* c = Get();
    EXPECT_EQ(c->scene()->name(), "Next");
    EXPECT_EQ(built, 3);
    Step(8);
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(ObjectPoolTest, PrewarmBuildsInactiveInstances) {
    pool().Prewarm(bullet, 3);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool().CountInactive(bullet), 3);
    // Uses up the three prewarmed instances without building, so the typed get that follows has to
    // build the fourth.
    for (int i = 0; i < 3; ++i) Get();
    EXPECT_EQ(built, 3);
    auto* typed = pool().Get<Bullet>(bullet, Vec3::zero, QuaternionIdentity);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(built, 4);
}

TEST_F(ObjectPoolTest, AnEmptyPrefabIsAnError) {
    EXPECT_EQ(pool().Get(Prefab{}, Vec3::zero, QuaternionIdentity), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
}

TEST_F(ObjectPoolTest, ATimedReleaseComesInTheFirstFrameAtWhichItsTimeHasPassed) {
    rt().SetFrameDelta(0.02);  // float frame deltas sum to a hair under each whole second
    GameObject* a = Get();
    pool().Release(a, 1.0f);
    // After 49 frames the clock is at about 0.98 s, too early. The 50th brings it to 1 s give or
    // take rounding, and the release must not slip to the 51st.
    Step(49);
    EXPECT_FALSE(pool().IsInPool(a));
    Step();
    EXPECT_TRUE(pool().IsInPool(a));
}

TEST_F(ObjectPoolTest, WaitingObjectsDestroyedByOthersAreNeitherCountedNorHandedOut) {
    std::vector<GameObject*> waiting;
    for (int i = 0; i < 100; ++i) waiting.push_back(Get());
    for (GameObject* go : waiting) pool().Release(go);
    // The first 60 released are destroyed while they wait, so the 40 gets below must pass over
    // them and still build nothing new.
    for (size_t i = 0; i < 60; ++i) Object::Destroy(waiting[i]);
    Step();
    EXPECT_EQ(pool().CountInactive(bullet), 40);
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(Get()->IsAlive());
    EXPECT_EQ(built, 100);
    EXPECT_NE(Get(), nullptr);  // the pool is empty: a new one is built
    EXPECT_EQ(built, 101);
}

}  // namespace
