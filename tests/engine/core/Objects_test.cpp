/*
 * Checks component lookup, Ref semantics, transform parenting, object search and event
 * subscription on small hand-built hierarchies. Most checks follow the call directly without
 * stepping a frame, because these operations take effect at once; DestroyImmediate is used where
 * an object has to be gone by the next line. Enemy, Tank and Other form a small type family for
 * testing lookups by concrete class, base class and interface.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Unrelated to the engine's own classes, so finding a component through it takes a runtime cast
// across the object's bases.
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual bool IsAlive() const = 0;
};

// IDamageable is a second base, so its pointer can differ in address from the Enemy pointer; the
// tests therefore convert with static_cast before comparing or wrapping.
class Enemy : public Behaviour, public IDamageable {
public:
    bool IsAlive() const override { return true; }
};
class Tank : public Enemy {};
class Other : public Behaviour {};

class Objects : public heli::test::EngineTest {};

TEST_F(Objects, GetComponentFindsByConcreteTypeBaseOrInterface) {
    auto* g = GameObject::Create("G");
    // Added first, so the lookups below must skip a component that does not match.
    g->AddComponent<Other>();
    auto* tank = g->AddComponent<Tank>();
    EXPECT_EQ(g->GetComponent<Tank>(), tank);
    EXPECT_EQ(g->GetComponent<Enemy>(), tank);
    EXPECT_EQ(g->GetComponent<IDamageable>(), static_cast<IDamageable*>(tank));
    EXPECT_EQ(g->GetComponent<Transform>(), g->transform());
    // Counts Other and Tank; the Transform is a component but not a Behaviour.
    EXPECT_EQ(g->GetComponents<Behaviour>().size(), 2u);
}

TEST_F(Objects, LookupsInParentsAndChildrenHonourInactiveObjects) {
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root->transform());
    auto* leaf = GameObject::Create("Leaf", mid->transform());
    auto* enemy = leaf->AddComponent<Enemy>();
    auto* top = root->AddComponent<Other>();
    EXPECT_EQ(root->GetComponentInChildren<IDamageable>(), enemy);
    EXPECT_EQ(leaf->GetComponentInParent<Other>(), top);
    // Makes the leaf inactive as well, through its parent. Searches then skip its components
    // unless true is passed to include inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Enemy>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Enemy>(true), enemy);
    EXPECT_EQ(root->GetComponentsInChildren<Enemy>(true).size(), 1u);
    EXPECT_EQ(leaf->GetComponentInParent<Other>(), top);  // the root itself is still active
    leaf->AddComponent<Other>();
    EXPECT_EQ(leaf->GetComponentInParent<Other>(), top);  // the inactive leaf's own is skipped
    // With inactive objects included, the search starts at the leaf itself and finds the Other
    // just added there.
    EXPECT_NE(leaf->GetComponentInParent<Other>(true), top);
}

TEST_F(Objects, RefTellsAssignedFromAliveAndWorksForInterfaces) {
    Ref<IDamageable> none;
    // A default Ref was never given an object, unlike one whose object has died; both convert to
    // false, and only Assigned() tells them apart.
    EXPECT_FALSE(none.Assigned());
    EXPECT_FALSE(none);
    EXPECT_THROW(none.Get(), MissingReferenceException);

    auto* g = GameObject::Create("G");
    Ref<IDamageable> target(static_cast<IDamageable*>(g->AddComponent<Enemy>()));
    Ref<GameObject> go(g);
    EXPECT_TRUE(target.Assigned());
    EXPECT_TRUE(target);
    EXPECT_TRUE(target->IsAlive());
    Object::DestroyImmediate(g);
    EXPECT_TRUE(target.Assigned());
    EXPECT_FALSE(target);
    EXPECT_FALSE(go);
    // TryGet reports a dead object as null, whereas Get and the arrow operator throw.
    EXPECT_EQ(target.TryGet(), nullptr);
    EXPECT_THROW(target->IsAlive(), MissingReferenceException);
}

TEST_F(Objects, RefsCompareByObjectAndServeAsKeys) {
    auto* a = GameObject::Create("A")->AddComponent<Tank>();
    auto* b = GameObject::Create("B")->AddComponent<Tank>();
    Ref<Tank> ra(a), rb(b);
    Ref<Enemy> raBase = ra;
    Ref<IDamageable> raIface(static_cast<IDamageable*>(a));
    EXPECT_EQ(Ref<Enemy>(ra), raBase);
    EXPECT_NE(ra, rb);
    std::unordered_map<Ref<Tank>, int> m;
    m[ra] = 1;
    m[rb] = 2;
    // A separately built Ref to the same object must hash and compare equal, so this adds to the
    // existing entry: 1 + 10 = 11, and the map still holds two keys.
    m[Ref<Tank>(a)] += 10;
    EXPECT_EQ(m[ra], 11);
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(raIface.As<Tank>(), ra);
    // A cast to a type the object does not have yields an unassigned Ref instead of throwing.
    EXPECT_FALSE(ra.As<Other>().Assigned());
}

TEST_F(Objects, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("Child");
    child->transform()->SetPosition({10, 0, 5});

    // Passing true keeps the world pose, so the local one is recomputed. The child's world offset
    // from the parent is (0, 0, 5), which is then rotated back and divided by the scale.
    child->transform()->SetParent(parent->transform(), true);
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    Vector3 lp = child->transform()->localPosition();
    // 5 along world +z is -2.5 along the parent's local x after a 90 degree yaw and scale 2.
    EXPECT_NEAR(lp.x, -2.5f, 1e-4);
    EXPECT_NEAR(lp.z, 0, 1e-4);

    auto* other = GameObject::Create("Other");
    other->transform()->SetLocalPosition({1, 2, 3});
    // Passing false keeps the local numbers as they are, so the world position changes instead.
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(other->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(parent->transform()->GetChild(1), other->transform());
}

TEST_F(Objects, ChildrenKeepOrderIncludingInactiveOnes) {
    auto* root = GameObject::Create("Root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, root->transform());
    // Deactivates "b", which must still be listed and keep its place.
    root->transform()->GetChild(1)->gameObject()->SetActive(false);
    std::string order;
    for (Transform* t : root->transform()->children()) order += t->name();
    EXPECT_EQ(order, "abc");
    // Moves "c" from index 2 to 0 and shifts the others back by one, so "a" is at index 1 in the
    // last check.
    root->transform()->GetChild(2)->SetAsFirstSibling();
    order.clear();
    for (Transform* t : root->transform()->children()) order += t->name();
    EXPECT_EQ(order, "cab");
    // Only indices 0 to 2 exist; a bad index returns null and logs an error rather than throwing.
    EXPECT_EQ(root->transform()->GetChild(7), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "out of bounds"));
    EXPECT_EQ(root->transform()->Find("a"), root->transform()->GetChild(1));
}

TEST_F(Objects, ParentingIntoAnInactiveParentDisablesAndOutOfItEnables) {
    struct Counter : Behaviour {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* g = GameObject::Create("G");
    auto* c = g->AddComponent<Counter>();
    g->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_EQ(c->disables, 1);
    g->transform()->SetParent(nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
    // One enable came from AddComponent on the live object, the second from leaving the hidden
    // parent.
    EXPECT_EQ(c->enables, 2);
}

TEST_F(Objects, ACycleInTheHierarchyIsRefused) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    // B already sits under A, so this would close a loop. The call logs an error and leaves A
    // without a parent.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "child of itself"));
}

TEST_F(Objects, FindSearchesActiveObjectsOfLoadedScenes) {
    auto* g = GameObject::Create("Needle");
    g->SetTag("Player");
    EXPECT_EQ(GameObject::Find("Needle"), g);
    EXPECT_EQ(GameObject::FindWithTag("Player"), g);
    g->SetActive(false);
    EXPECT_EQ(GameObject::Find("Needle"), nullptr);
}

TEST_F(Objects, ListenWhileEnabledFollowsTheEnabledState) {
    // Static because a member function of a local class cannot use the enclosing function's
    // automatic variables.
    static Event<int> ping;
    struct Ear : Behaviour {
        int heard = 0;
        void Awake() override { ListenWhileEnabled(ping, &Ear::Heard); }
        void Heard(int v) { heard += v; }
    };
    auto* ear = GameObject::Create("Ear")->AddComponent<Ear>();
    ping.Invoke(1);
    ear->SetEnabled(false);
    ping.Invoke(10);
    ear->SetEnabled(true);
    ping.Invoke(100);
    // 1 + 100; the 10 was sent while the component was disabled and is not delivered later.
    EXPECT_EQ(ear->heard, 101);
    Object::DestroyImmediate(ear->gameObject());
    // The ear is gone by now, so its subscription must have been removed with it; Empty() confirms
    // that no listener is left.
    ping.Invoke(1000);
    EXPECT_TRUE(ping.Empty());
}

}  // namespace
