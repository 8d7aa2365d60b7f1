// Queries see every collider where its transforms put it, though the world skips its sync when
// only transforms that hold no collider moved: moves of ancestors, of new parents after a
// reparent, and of a transform replaced by a rect transform all count.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

class PoseSync : public heli::test::PhysicsTest {
protected:
    static std::string HitAt(float x) {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(x, 1, -10), Vector3(0, 0, 1), hit, 100.0f)) return "none";
        return hit.collider->gameObject()->name();
    }
};

TEST_F(PoseSync, MovingAnAncestorMovesTheCollider) {
    GameObject* grand = Object("Grand", {0, 0, 0});
    GameObject* parent = Object("Parent", {0, 0, 0}, grand->transform());
    BoxCollider* box = Box("Box", {0, 1, 0});
    box->transform()->SetParent(parent->transform());
    EXPECT_EQ(HitAt(0), "Box");
    grand->transform()->SetPosition({20, 0, 0});
    EXPECT_EQ(HitAt(0), "none");
    EXPECT_EQ(HitAt(20), "Box");
}

TEST_F(PoseSync, AColliderReparentedUnderAnUnwatchedTransformFollowsItsNewParent) {
    BoxCollider* box = Box("Box", {0, 1, 0});
    EXPECT_EQ(HitAt(0), "Box");
    GameObject* carrier = Object("Carrier", {0, 0, 0});
    GameObject* other = Object("Other", {0, 0, 0});
    other->transform()->SetPosition({-5, 0, 0});  // a move of nothing physics holds
    EXPECT_EQ(HitAt(0), "Box");
    box->transform()->SetParent(carrier->transform());
    carrier->transform()->SetPosition({30, 0, 0});
    EXPECT_EQ(HitAt(0), "none");
    EXPECT_EQ(HitAt(30), "Box");
    // A later parent of the carrier is watched too.
    GameObject* top = Object("Top", {0, 0, 0});
    carrier->transform()->SetParent(top->transform());
    top->transform()->SetPosition({-30, 0, 0});
    EXPECT_EQ(HitAt(30), "none");
    EXPECT_EQ(HitAt(0), "Box");
}

TEST_F(PoseSync, MovesOfUnrelatedTransformsBetweenQueriesChangeNothing) {
    BoxCollider* box = Box("Box", {0, 1, 0});
    GameObject* mover = Object("Mover", {0, 0, 0});
    for (int i = 0; i < 50; ++i) {
        mover->transform()->SetPosition({static_cast<float>(i), 0, 0});
        if (i == 25) box->transform()->SetPosition({10, 1, 0});
        const float at = i < 25 ? 0.0f : 10.0f;
        ASSERT_EQ(HitAt(at), "Box") << i;
        ASSERT_EQ(HitAt(10.0f - at), "none") << i;
    }
    EXPECT_FALSE(mover->transform()->IsPoseWatched());
    EXPECT_TRUE(box->transform()->IsPoseWatched());
}

}  // namespace
