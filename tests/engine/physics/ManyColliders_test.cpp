// One object carrying many colliders: the world keeps two entries for it however many there are
// (so a sync does not grow with their square), and queries, triggers and bodies still see every
// collider as its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

constexpr int kColliders = 400;

class ManyColliders : public heli::test::PhysicsTest {
protected:
    // A row of unit boxes along x (x = 0, 1, 2, ...), all on one object at the origin.
    std::vector<BoxCollider*> Row(GameObject* g, int n) {
        std::vector<BoxCollider*> boxes;
        for (int i = 0; i < n; ++i) {
            auto* b = g->AddComponent<BoxCollider>();
            b->SetCenter({static_cast<float>(i), 0, 0});
            b->SetSize(Vector3(0.5f));
            boxes.push_back(b);
        }
        return boxes;
    }
};

TEST_F(ManyColliders, TheWorldKeepsTwoEntriesForAnObjectWhateverItsColliders) {
    auto* wall = Object("Wall", {0, 0, 0});
    Row(wall, kColliders);
    auto* stack = Object("Stack", {0, 0, 10});  // all in one place: the worst case for a broadphase
    for (int i = 0; i < kColliders; ++i) stack->AddComponent<BoxCollider>();
    FixedStep();
    // One entry that queries find and one static object that bodies hit, per object.
    EXPECT_EQ(world().ColliderCount(), 2u * kColliders);
    EXPECT_EQ(world().WorldObjectCount(), 4u);
    stack->transform()->SetPosition({0, 0, 20});
    FixedStep();
    EXPECT_EQ(world().WorldObjectCount(), 4u);
    Object::DestroyImmediate(stack);
    FixedStep();
    EXPECT_EQ(world().WorldObjectCount(), 2u);
}

TEST_F(ManyColliders, QueriesSeeEachColliderOfTheObject) {
    auto* wall = Object("Wall", {0, 0, 0});
    const std::vector<BoxCollider*> boxes = Row(wall, kColliders);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, boxes.front());
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({kColliders + 5.0f, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, boxes.back());
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, boxes[10]);
    EXPECT_FALSE(Physics::Raycast({10.5f, 5, 0}, {0, -1, 0}, hit));  // between two boxes

    const std::vector<RaycastHit> all = Physics::RaycastAll({-5, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), static_cast<size_t>(kColliders));
    for (int i = 0; i < kColliders; ++i) EXPECT_EQ(all[static_cast<size_t>(i)].collider, boxes[static_cast<size_t>(i)]);

    const std::vector<Collider*> near = Physics::OverlapSphere({20, 0, 0}, 1.1f);
    EXPECT_EQ(near, (std::vector<Collider*>{boxes[19], boxes[20], boxes[21]}));

    // One of them switched off leaves queries at once; back on, it is found again.
    boxes[0]->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, boxes[1]);
    boxes[0]->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, boxes[0]);

    // The object moves: every collider moves with it.
    wall->transform()->SetPosition({0, 0, 3});
    EXPECT_FALSE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({10, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, boxes[10]);
    EXPECT_EQ(Physics::RaycastAll({-5, 0, 3}, {1, 0, 0}).size(), static_cast<size_t>(kColliders));
}

TEST_F(ManyColliders, BodiesRestOnThemAndFallWhenTheOneBelowGoes) {
    auto* floor = Object("Floor", {0, 0, 0});
    const std::vector<BoxCollider*> tiles = Row(floor, kColliders);
    for (BoxCollider* t : tiles) t->SetSize({1, 1, 4});  // a continuous strip, top face at y = 0.5
    auto* crate = Box("Crate", {50, 3, 0}, Vector3(0.5f));
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    Seconds(4.0);
    EXPECT_NEAR(crate->transform()->position().y, 0.75f, 0.05f);
    EXPECT_NEAR(crate->transform()->position().x, 50.0f, 0.05f);
    EXPECT_TRUE(rb->IsSleeping());

    // The tile under it goes: the crate wakes and falls through the gap.
    for (int i = 48; i <= 52; ++i) tiles[static_cast<size_t>(i)]->SetEnabled(false);
    Seconds(1.0);
    EXPECT_LT(crate->transform()->position().y, -1.0f);
}

TEST_F(ManyColliders, ATriggerMeetsEachColliderItTouches) {
    auto* wall = Object("Wall", {0, 0, 0});
    const std::vector<BoxCollider*> boxes = Row(wall, kColliders);
    auto* probe = Sphere("Probe", {100, 5, 0}, 1.2f, true);
    probe->gameObject()->AddComponent<heli::test::TriggerProbe>();
    FixedStep();
    EXPECT_EQ(world().TriggerPairCount(), 0u);
    probe->transform()->SetPosition({100, 0, 0});
    FixedStep();
    EXPECT_EQ(world().TriggerPairCount(), 3u);  // boxes 99, 100 and 101
    probe->transform()->SetPosition({100, 5, 0});
    FixedStep();
    EXPECT_EQ(world().TriggerPairCount(), 0u);
    int enters = 0, exits = 0;
    for (const std::string& line : heli::test::TriggerJournal()) {
        if (line == "Probe>Wall:Enter") ++enters;
        if (line == "Probe>Wall:Exit") ++exits;
    }
    EXPECT_EQ(enters, 3);
    EXPECT_EQ(exits, 3);
}

TEST_F(ManyColliders, ABodyWithManyCollidersLandsOnThemAll) {
    Ground();
    auto* g = Object("Raft", {0, 3, 0});
    std::vector<BoxCollider*> boxes;  // a 20 x 20 grid of boxes, half a unit high
    for (int i = 0; i < kColliders; ++i) {
        auto* b = g->AddComponent<BoxCollider>();
        b->SetCenter({static_cast<float>(i % 20 - 10), 0, static_cast<float>(i / 20 - 10)});
        b->SetSize(Vector3(0.5f));
        boxes.push_back(b);
    }
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(10.0f);
    Seconds(3.0);
    EXPECT_NEAR(g->transform()->position().y, 0.25f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 5, -9}, {0, -1, 0}, hit));  // box 35: x 5, z -9
    EXPECT_EQ(hit.collider, boxes[35]);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
}

}  // namespace
