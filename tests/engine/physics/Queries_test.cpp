/*
 * Runs rays, sphere casts and overlap queries against one small fixed scene and checks which
 * colliders they report, at what distance and in which order. The fixture's constructor builds the
 * scene; tables then vary the origin, reach, layer mask and trigger rule, and compare object
 * names, with "none" for a miss. Later tests change the scene between queries, by disabling,
 * destroying, moving, scaling or reparenting, and expect the next query to see the change without
 * a physics step. Expected distances follow from the scene's coordinates, so moving a shape there
 * means reworking the tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

constexpr float kTol = 1e-3f;
constexpr auto Global = QueryTriggerInteraction::UseGlobal;
constexpr auto Ignore = QueryTriggerInteraction::Ignore;
constexpr auto Collide = QueryTriggerInteraction::Collide;

// Along the z axis at height 1: Zone (trigger, z 2..3), Enemy (layer Enemy, z 4.5..5.5),
// Hidden (layer Ignore Raycast, z 7..8), Ball (sphere, z 9.5..10.5); a Pillar capsule at x = 5.
class Queries : public heli::test::PhysicsTest {
protected:
    // The order of creation is part of the scene: overlap results are expected as Ground, Enemy,
    // Ball, Zone, Pillar, Hidden, less whatever is out of reach. Layer 8 gets its name here so
    // that the tests can build masks with GetMask("Enemy").
    Queries() {
        Layers::SetName(8, "Enemy");
        ground = Ground();
        enemy = Box("Enemy", {0, 1, 5});
        enemy->gameObject()->SetLayer(8);
        ball = Sphere("Ball", {0, 1, 10}, 0.5f);
        zone = Box("Zone", {0, 1, 2.5f}, Vector3(1.0f), true);
        pillar = Capsule("Pillar", {5, 1, 0}, 0.5f, 2.0f);
        hidden = Box("Hidden", {0, 1, 7.5f});
        hidden->gameObject()->SetLayer(2);
    }

    // Null gives "none", the same word the tables use for a miss.
    static std::string NameOf(const Collider* c) { return c ? c->gameObject()->name() : "none"; }
    static Names NamesOf(const std::vector<Collider*>& cs) {
        Names out;
        for (auto* c : cs) out.push_back(NameOf(c));
        return out;
    }
    // Leaves triggers out unless told otherwise, so a ray along the z axis passes through Zone and
    // meets Enemy first.
    static std::string FirstHit(const Vector3& origin, const Vector3& dir, float maxDistance = Physics::Infinity,
                                QueryTriggerInteraction q = Ignore) {
        RaycastHit hit;
        return Physics::Raycast(origin, dir, hit, maxDistance, LayerMask::DefaultRaycastLayers, q) ? NameOf(hit.collider)
                                                                                                  : "none";
    }

    BoxCollider *ground, *enemy, *zone, *hidden;
    SphereCollider* ball;
    CapsuleCollider* pillar;
};

TEST_F(Queries, RaycastReportsTheClosestHitByMaskAndTriggerRule) {
    const LayerMask all = LayerMask::Everything, def = LayerMask::DefaultRaycastLayers;
    // Taking Enemy's layer out lets a ray that also ignores triggers get as far as Hidden, whose
    // near face is at z = 7.
    const LayerMask notEnemy = ~LayerMask::GetMask("Enemy");
    const float inf = Physics::Infinity;
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expect;
        float distance;
        Vector3 normal;
    };
    // A shape that contains the origin is not reported: from z = 5 inside Enemy the next hit is
    // Ball, at 10 - 0.5 - 5 = 4.5, as Hidden is outside the default mask. Distances are in world
    // units whatever the length of the direction. The slanted ray drops 3 while moving 3 along z,
    // so it travels 3 times the root of 2. A zero direction, a negative reach and a NaN reach each
    // count as a miss.
    const Case cases[] = {
        {"triggers included by default", {0, 1, 0}, {0, 0, 1}, inf, def, Global, "Zone", 2.0f, {0, 0, -1}},
        {"triggers ignored", {0, 1, 0}, {0, 0, 1}, inf, def, Ignore, "Enemy", 4.5f, {0, 0, -1}},
        {"triggers collide", {0, 1, 0}, {0, 0, 1}, inf, def, Collide, "Zone", 2.0f, {0, 0, -1}},
        {"direction need not be unit", {0, 1, 0}, {0, 0, 7}, inf, def, Ignore, "Enemy", 4.5f, {0, 0, -1}},
        {"mask of Default only", {0, 1, 0}, {0, 0, 1}, inf, LayerMask::GetMask("Default"), Ignore, "Ball", 9.5f, {0, 0, -1}},
        {"Ignore Raycast hit when asked", {0, 1, 0}, {0, 0, 1}, inf, all & notEnemy, Ignore, "Hidden", 7.0f, {0, 0, -1}},
        {"Ignore Raycast skipped by default", {0, 1, 6}, {0, 0, 1}, inf, def, Ignore, "Ball", 3.5f, {0, 0, -1}},
        {"too short", {0, 1, 0}, {0, 0, 1}, 4.0f, def, Ignore, "none", 0, {}},
        {"just long enough", {0, 1, 0}, {0, 0, 1}, 4.6f, def, Ignore, "Enemy", 4.5f, {0, 0, -1}},
        {"start inside a box", {0, 1, 5}, {0, 0, 1}, inf, def, Ignore, "Ball", 4.5f, {0, 0, -1}},
        {"start inside a sphere", {0, 1, 10}, {0, 0, -1}, inf, def, Ignore, "Enemy", 4.5f, {0, 0, 1}},
        {"start inside a capsule", {5, 1, 0}, {0, -1, 0}, inf, def, Ignore, "Ground", 1.0f, {0, 1, 0}},
        {"start inside the ground, up", {0, -0.25f, 0}, {0, 1, 0}, inf, def, Ignore, "none", 0, {}},
        {"start inside the ground, down", {0, -0.25f, 0}, {0, -1, 0}, inf, def, Ignore, "none", 0, {}},
        {"capsule cap from above", {5, 5, 0}, {0, -1, 0}, inf, def, Ignore, "Pillar", 3.0f, {0, 1, 0}},
        {"capsule side", {5, 1, -3}, {0, 0, 1}, inf, def, Ignore, "Pillar", 2.5f, {0, 0, -1}},
        {"slanted onto the ground", {0, 3, -10}, {0, -1, 1}, inf, def, Ignore, "Ground", 3.0f * std::sqrt(2.0f), {0, 1, 0}},
        {"away from everything", {0, 1, 0}, {0, 1, 0}, inf, all, Collide, "none", 0, {}},
        {"zero direction", {0, 1, 0}, {0, 0, 0}, inf, all, Collide, "none", 0, {}},
        {"negative distance", {0, 1, 0}, {0, 0, 1}, -1.0f, all, Collide, "none", 0, {}},
        {"NaN distance", {0, 1, 0}, {0, 0, 1}, std::nanf(""), all, Collide, "none", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found ? NameOf(hit.collider) : "none", c.expect);
        // The overload without a hit record must give the same answer as the one with it.
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), found);
        // After a miss the hit record is not looked at, so the table's distance and normal are
        // placeholders in those rows.
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        EXPECT_NEAR(Distance(hit.normal, c.normal), 0.0f, kTol);
        // The direction is normalized first because some rows pass longer vectors, such as (0, 0,
        // 7), while the distance is measured in world units.
        EXPECT_NEAR(Distance(hit.point, c.origin + Normalized(c.direction) * c.distance), 0.0f, kTol);
        EXPECT_EQ(hit.transform, hit.collider->transform());  // static: the collider's own transform
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(Queries, RaysMeetTurnedShapesExactly) {
    // Turned by 90 degrees, the 4 m length lies along z from -12 to -8, so a ray from z = -15
    // meets the end after 3.
    Box("Beam", {-10, 1, -10}, {4, 1, 1})->transform()->SetRotation(Euler(0, 90, 0));
    Box("Diamond", {-10, 1, -5})->transform()->SetRotation(Euler(0, 45, 0));
    Capsule("Log", {-10, 1, 0}, 0.5f, 3.0f, 0);
    // Serves twice: it is half the diagonal of a unit square, hence the diamond's reach, and also
    // each component of a unit normal at 45 degrees.
    const float r2 = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vector3 origin, direction;
        const char* expect;
        float distance;
        Vector3 normal;
    };
    // The diamond is crossed 0.2 off its centre line, where its surface is 0.7071 - 0.2 = 0.5071
    // from the middle, so the ray from 2 away travels about 1.493. Over the log, z = 0.3 on a
    // radius of 0.5 puts the surface 0.4 above the axis, at y = 1.4; from y = 5 that is 3.6, and
    // the normal is (0, 0.4, 0.3) / 0.5. At z = 0.6 the ray is outside the radius and misses.
    const Case cases[] = {
        {"turned beam's end", {-10, 1, -15}, {0, 0, 1}, "Beam", 3.0f, {0, 0, -1}},
        {"diamond's slanted face", {-12, 1, -4.8f}, {1, 0, 0}, "Diamond", 2.0f - (r2 - 0.2f), {-r2, 0, r2}},
        {"lying capsule's side", {-10, 5, 0.3f}, {0, -1, 0}, "Log", 3.6f, {0, 0.8f, 0.6f}},
        {"lying capsule's cap", {-14, 1, 0}, {1, 0, 0}, "Log", 2.5f, {-1, 0, 0}},
        {"past the capsule's cap", {-14, 1, 0.6f}, {1, 0, 0}, "none", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, 20.0f);
        EXPECT_EQ(found ? NameOf(hit.collider) : "none", c.expect);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        EXPECT_NEAR(Distance(hit.normal, c.normal), 0.0f, kTol);
    }
}

TEST_F(Queries, GlobalTriggerRuleIsIncludedUnlessSwitchedOff) {
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}, Physics::Infinity, Global), "Zone");
    // The switch changes only what UseGlobal means; a query that passes Collide still finds the
    // trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}, Physics::Infinity, Global), "Enemy");
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}, Physics::Infinity, Collide), "Zone");
    // Called without a trigger rule, the overlap query follows the global switch too, so the
    // sphere at the middle of Zone finds nothing.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 1, 2.5f}, 0.2f)), Names{});
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 1, 2.5f}, 0.2f, LayerMask::Everything, Collide)), Names{"Zone"});
}

TEST_F(Queries, RaycastAllIsSortedByDistance) {
    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        Names expect;
        std::vector<float> distances;
    };
    // The rays start at z = -1, so each distance is 1 more than the shape's near face: Zone begins
    // at z = 2 and is hit at 3.
    const Case cases[] = {
        {LayerMask::Everything, Collide, {"Zone", "Enemy", "Hidden", "Ball"}, {3.0f, 5.5f, 8.0f, 10.5f}},
        {LayerMask::DefaultRaycastLayers, Global, {"Zone", "Enemy", "Ball"}, {3.0f, 5.5f, 10.5f}},
        {LayerMask::DefaultRaycastLayers, Ignore, {"Enemy", "Ball"}, {5.5f, 10.5f}},
        {LayerMask::GetMask("Enemy"), Ignore, {"Enemy"}, {5.5f}},
        {LayerMask::None, Collide, {}, {}},
    };
    for (const Case& c : cases) {
        const auto hits = Physics::RaycastAll({0, 1, -1}, {0, 0, 1}, Physics::Infinity, c.mask, c.triggers);
        Names names;
        for (const auto& h : hits) names.push_back(NameOf(h.collider));
        EXPECT_EQ(names, c.expect);
        // Stopping at the shorter list keeps a wrong number of hits from reading past the end; the
        // comparison of names above already reports it.
        for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i) EXPECT_NEAR(hits[i].distance, c.distances[i], kTol);
    }
    // A ray starting inside Enemy leaves it out; a short one stops early.
    EXPECT_EQ(Physics::RaycastAll({0, 1, 5}, {0, 0, 1}, 4.6f, LayerMask::Everything, Ignore).size(), 2u);  // Hidden, Ball
    // From z = 5, Hidden's face is 2 away and Ball's is 4.5, so a reach of 4.4 keeps Hidden alone
    // and 4.6 takes in both.
    EXPECT_EQ(Physics::RaycastAll({0, 1, 5}, {0, 0, 1}, 4.4f, LayerMask::Everything, Ignore).size(), 1u);
}

// The distance is how far the sphere's centre travels until contact, the point lies on the shape
// that was hit, and the normal points from there towards the sphere's centre.
TEST_F(Queries, SphereCastFindsWhatTheSphereWouldTouchFirst) {
    struct Case {
        const char* what;
        Vector3 origin;
        float radius;
        Vector3 direction;
        float maxDistance;
        QueryTriggerInteraction triggers;
        const char* expect;
        float distance;
        Vector3 point, normal;
    };
    const float inf = Physics::Infinity;
    // Straight onto a face, the radius comes off the ray's distance: 4.5 - 0.4 = 4.1. Passing 0.2
    // beside the edge with radius 0.5, contact comes while the centre is still the root of 0.25 -
    // 0.04 = 0.21 short of it; the corner takes off another 0.04, leaving 0.17. For the ball, the
    // radii add up to 1 and the sideways offset is 0.6, so the centres are 0.8 apart along z at
    // contact. A sphere that starts at z = 4.2 with radius 0.4 already reaches 4.6, inside Enemy,
    // which is therefore passed over.
    const Case cases[] = {
        {"box face", {0, 1, 0}, 0.4f, {0, 0, 1}, inf, Ignore, "Enemy", 4.1f, {0, 1, 4.5f}, {0, 0, -1}},
        {"trigger first by default", {0, 1, 0}, 0.4f, {0, 0, 1}, inf, Global, "Zone", 1.6f, {0, 1, 2}, {0, 0, -1}},
        {"overlapped at the start: skipped", {0, 1, 4.2f}, 0.4f, {0, 0, 1}, inf, Ignore, "Ball", 4.9f, {0, 1, 9.5f}, {0, 0, -1}},
        {"onto the ground", {10, 5, 10}, 0.5f, {0, -1, 0}, inf, Ignore, "Ground", 4.5f, {10, 0, 10}, {0, 1, 0}},
        // Passing 0.2 beside a vertical edge, then 0.2 beside and above a corner.
        {"a box's edge", {0.7f, 1, 0}, 0.5f, {0, 0, 1}, inf, Ignore, "Enemy", 4.5f - std::sqrt(0.21f), {0.5f, 1, 4.5f},
         {0.4f, 0, -std::sqrt(0.21f) / 0.5f}},
        {"a box's corner", {0.7f, 1.7f, 0}, 0.5f, {0, 0, 1}, inf, Ignore, "Enemy", 4.5f - std::sqrt(0.17f), {0.5f, 1.5f, 4.5f},
         {0.4f, 0.4f, -std::sqrt(0.17f) / 0.5f}},
        {"a sphere", {0.6f, 1, 6}, 0.5f, {0, 0, 1}, inf, Ignore, "Ball", 4.0f - 0.8f, {0.3f, 1, 10 - 0.4f}, {0.6f, 0, -0.8f}},
        {"onto the capsule's cap", {5, 6, 0}, 0.5f, {0, -1, 0}, inf, Ignore, "Pillar", 3.5f, {5, 2, 0}, {0, 1, 0}},
        {"too short", {0, 1, 0}, 0.4f, {0, 0, 1}, 4.0f, Ignore, "none", 0, {}, {}},
        {"zero radius is a ray", {0, 1, 0}, 0.0f, {0, 0, 1}, inf, Ignore, "Enemy", 4.5f, {0, 1, 4.5f}, {0, 0, -1}},
        {"negative radius", {0, 1, 0}, -1.0f, {0, 0, 1}, inf, Ignore, "none", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found =
            Physics::SphereCast(c.origin, c.radius, c.direction, hit, c.maxDistance, LayerMask::DefaultRaycastLayers, c.triggers);
        EXPECT_EQ(found ? NameOf(hit.collider) : "none", c.expect);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        EXPECT_NEAR(Distance(hit.point, c.point), 0.0f, kTol);
        EXPECT_NEAR(Distance(hit.normal, c.normal), 0.0f, kTol);
    }
}

// The order is that of creation and not of distance: Ground comes before Enemy even though the
// sphere is centred inside Enemy.
TEST_F(Queries, OverlapSphereListsCollidersInCreationOrder) {
    struct Case {
        Vector3 center;
        float radius;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        Names expect;
    };
    // A sphere of radius 3 about z = 5 covers z from 2 to 8, which takes in Zone and Hidden but
    // stops short of Ball at 9.5. Above the pillar, whose top is at y = 2, a radius of 0.3 reaches
    // it from 2.2 but not from 2.6. A negative radius finds nothing.
    const Case cases[] = {
        {{0, 1, 5}, 3.0f, LayerMask::Everything, Global, {"Ground", "Enemy", "Zone", "Hidden"}},
        {{0, 1, 5}, 3.0f, LayerMask::Everything, Ignore, {"Ground", "Enemy", "Hidden"}},
        {{0, 1, 5}, 3.0f, LayerMask::GetMask("Enemy"), Global, {"Enemy"}},
        {{0, 1, 5}, 0.1f, LayerMask::Everything, Global, {"Enemy"}},  // wholly inside
        {{0, 1, 10}, 0.1f, LayerMask::Everything, Global, {"Ball"}},
        {{0, 1, 3.5f}, 0.75f, LayerMask::Everything, Global, {"Zone"}},
        {{5, 2.2f, 0}, 0.3f, LayerMask::Everything, Global, {"Pillar"}},
        {{5, 2.6f, 0}, 0.3f, LayerMask::Everything, Global, {}},
        {{0, 10, 0}, 1.0f, LayerMask::Everything, Global, {}},
        {{0, 1, 5}, -1.0f, LayerMask::Everything, Global, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(NamesOf(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)), c.expect);
}

TEST_F(Queries, OverlapSphereReturnsAFreshListEvenWhenCalledFromItsOwnLoop) {
    // No mask is passed, yet Hidden is expected below: by default an overlap covers the Ignore
    // Raycast layer, which default rays leave out.
    std::vector<Collider*> outer = Physics::OverlapSphere({0, 1, 5}, 3.0f);
    Names seen;
    for (Collider* c : outer) {
        seen.push_back(NameOf(c));
        // This query runs while the outer list is still being walked. Emptying its result must
        // neither shorten nor reorder the outer one.
        auto inner = Physics::OverlapSphere(c->transform()->position(), 0.1f);
        inner.clear();
    }
    EXPECT_EQ(seen, (Names{"Ground", "Enemy", "Zone", "Hidden"}));
    EXPECT_EQ(NamesOf(outer), seen);
}

TEST_F(Queries, OverlapSphereNonAllocTruncatesSilently) {
    struct Case {
        int size;
        int count;
        Names expect;
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 1, {"Ground"}},
        {2, 2, {"Ground", "Enemy"}},
        {4, 4, {"Ground", "Enemy", "Zone", "Hidden"}},
        {8, 4, {"Ground", "Enemy", "Zone", "Hidden"}},
    };
    for (const Case& c : cases) {
        // The array has 8 slots in each case, while the call is told of only c.size. The slots
        // beyond the returned count are null beforehand, so a write past it shows up.
        Collider* buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), nullptr);
        const int n = Physics::OverlapSphereNonAlloc({0, 1, 5}, 3.0f, buffer, c.size);
        EXPECT_EQ(n, c.count);
        EXPECT_EQ(NamesOf(std::vector<Collider*>(buffer, buffer + n)), c.expect);
        for (int i = n; i < 8; ++i) EXPECT_EQ(buffer[i], nullptr) << "written past the count";
    }
    // A list that is too small is not an error: the colliders that do not fit are dropped and
    // nothing is logged as one.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(Queries, DisabledCollidersAndInactiveObjectsLeaveQueriesAtOnce) {
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Enemy");
    enemy->SetEnabled(false);
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Ball");
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 5}, 0.1f).empty());
    // While disabled, the collider reports bounds of zero size instead of its last ones.
    EXPECT_EQ(enemy->bounds().size(), Vector3(0.0f));
    enemy->SetEnabled(true);
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Enemy");

    enemy->gameObject()->SetActive(false);
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Ball");
    enemy->gameObject()->SetActive(true);
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Enemy");

    // Destroy is deferred: the collider is there until the end of the frame.
    Object::Destroy(enemy->gameObject());
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Enemy");
    // Running a frame carries out the deferred destruction; before it, the ray above still found
    // Enemy.
    Step();
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Ball");
    // The scene has six colliders, and only Enemy's is gone.
    EXPECT_EQ(world().ColliderCount(), 5u);
}

TEST_F(Queries, QueriesSeeTransformsMovedEarlierInTheFrame) {
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Enemy");
    // No step runs between this move and the next ray, so the query itself has to pick up the new
    // pose.
    enemy->transform()->SetPosition({0, 1, 20});
    EXPECT_EQ(FirstHit({0, 1, 0}, {0, 0, 1}), "Ball");
    ball->transform()->SetPosition({0, 1, 3.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::Infinity, LayerMask::Everything, Ignore));
    EXPECT_EQ(NameOf(hit.collider), "Ball");
    EXPECT_NEAR(hit.distance, 3.0f, kTol);
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 1, 20}, 0.1f)), Names{"Enemy"});

    // A parent moved by code carries its child collider.
    auto* parent = Object("Parent", {10, 0, 0});
    // The position is in world space, so the child sits at (1, 1, 0) relative to its parent and
    // follows it to (11, 1, 5) below.
    auto* child = Object("Child", {11, 1, 0}, parent->transform());
    child->AddComponent<SphereCollider>()->SetRadius(0.5f);
    EXPECT_EQ(FirstHit({11, 10, 0}, {0, -1, 0}), "Child");
    parent->transform()->SetPosition({10, 0, 5});
    EXPECT_EQ(FirstHit({11, 10, 5}, {0, -1, 0}), "Child");
    // The child has left the old column, so the same downward ray goes on to the ground, which
    // reaches out to x = 20.
    EXPECT_EQ(FirstHit({11, 10, 0}, {0, -1, 0}), "Ground");
    // Once unparented it stays where it is.
    child->transform()->SetParent(nullptr);
    // Unparenting keeps the world pose, so this move of the former parent must leave the child at
    // z = 5.
    parent->transform()->SetPosition({10, 0, -5});
    EXPECT_EQ(FirstHit({11, 10, 5}, {0, -1, 0}), "Child");
}

// Rays between changes reuse the world's bounds; anything added or moved beyond them counts.
TEST_F(Queries, RaysReachWhatWasAddedOrMovedFarOutSinceTheLastRay) {
    EXPECT_EQ(FirstHit({0, 1, 0}, {1, 0, 0}), "Pillar");
    EXPECT_EQ(FirstHit({0, 1, 0}, {-1, 0, 0}), "none");
    Box("FarWest", {-5000, 1, 0});
    // The last ray this way found nothing. Limits kept from that ray would cut this one short long
    // before x = -5000.
    EXPECT_EQ(FirstHit({0, 1, 0}, {-1, 0, 0}), "FarWest");
    ball->transform()->SetPosition({0, 9000, 0});
    EXPECT_EQ(FirstHit({0, 1.5f, 0}, {0, 1, 0}), "Ball");
    Step();  // a physics step in between
    // The origin is far beyond the rest of the scene, and Ball has no rigidbody, so the step has
    // left it at y = 9000.
    EXPECT_EQ(FirstHit({0, 8000, 0}, {0, 1, 0}), "Ball");
}

TEST_F(Queries, SizesFollowTheLossyScaleAndTheCentre) {
    auto* parent = Object("Scaled", {0, 0, 30});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = Object("Inner", {0, 2, 30}, parent->transform());
    auto* box = child->AddComponent<BoxCollider>();
    // The parent's scale of 2 makes this 2 x 2 x 4 in the world, and the centre offset lifts the
    // middle from y = 2 to 3.
    box->SetSize({1, 1, 2});
    box->SetCenter({0, 0.5f, 0});  // local units: 1 m up in the world
    const Bounds b = box->bounds();
    EXPECT_NEAR(Distance(b.center, Vector3(0, 3, 30)), 0.0f, kTol);
    EXPECT_NEAR(Distance(b.size(), Vector3(2, 2, 4)), 0.0f, kTol);
    EXPECT_NEAR(b.size().z, 4.0f, kTol);

    // A sphere scales with its largest axis; a capsule's radius with the larger cross axis.
    auto* s = Sphere("S", {20, 1, 0}, 0.5f);
    // The largest factor, 3, applies in each direction, so the diameter is 1 x 3 even along x,
    // where the scale is 1.
    s->transform()->SetLocalScale({1, 3, 2});
    EXPECT_NEAR(s->bounds().size().x, 3.0f, kTol);
    auto* cap = Capsule("C", {-20, 5, 0}, 0.5f, 2.0f, 2);  // along z
    // The long axis z takes its own factor, 2 x 3 = 6. The radius takes the larger of 2 and 1,
    // giving a diameter of 2 across both other axes.
    cap->transform()->SetLocalScale({2, 1, 3});
    EXPECT_NEAR(Distance(cap->bounds().size(), Vector3(2, 2, 6)), 0.0f, kTol);
    // A rotated box turns its bounds.
    auto* bar = Box("Bar", {-20, 1, 20}, {4, 1, 1});
    bar->transform()->SetRotation(Euler(0, 90, 0));
    EXPECT_NEAR(Distance(bar->bounds().size(), Vector3(1, 1, 4)), 0.0f, kTol);
    // Turned, the bar runs from z = 18 to 22, so its end is 1 away and within the reach of 1.5.
    // Cut down to a unit cube it begins at 19.5, out of reach.
    EXPECT_EQ(FirstHit({-20, 1, 17}, {0, 0, 1}, 1.5f), "Bar");
    // Changing the size takes effect at once.
    bar->SetSize({1, 1, 1});
    EXPECT_EQ(FirstHit({-20, 1, 17}, {0, 0, 1}, 1.5f), "none");
}

}  // namespace
