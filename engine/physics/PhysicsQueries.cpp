// Queries: rays, sphere casts, overlaps and collider bounds, on the synced world.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

using namespace physics_detail;

namespace {

// The colliders of the objects whose boxes a ray crosses (Bullet's tree walk; the shape tests are ours).
struct RayVisitor final : btBroadphaseRayCallback {
    struct Hit {
        btScalar t;
        ColliderEntry* entry;
        btVector3 normal;
        btVector3 point;  // sphere casts only (a ray's point is along the ray)
    };
    QueryFilter filter;
    btVector3 from, dir;
    btScalar radius = 0;  // above zero: a swept sphere
    bool all = false;     // every hit, or only the closest
    std::vector<Hit>* hits = nullptr;
    Hit best{0, nullptr, btVector3(0, 0, 0), btVector3(0, 0, 0)};

    RayVisitor(const btVector3& from_, const btVector3& dir_, btScalar length) : from(from_), dir(dir_) {
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero. The sign is 1
            // for a negative direction, so Bullet's box test picks the right corner per axis: a
            // component of -0.5 gives inverse -2 and sign 1.
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        ForEachMember(static_cast<const btCollisionObject*>(proxy->m_clientObject), [this](ColliderEntry& e) {
            if (!filter.Accepts(e)) return;
            // In closest mode the exact test is cut off at the best hit so far. m_lambda_max
            // itself stays at the full length, so farther boxes are still visited, but their
            // shapes are tested against the shorter limit.
            const btScalar limit = (!all && best.entry) ? best.t : m_lambda_max;
            btScalar t;
            btVector3 n, p(0, 0, 0);
            const bool hit = radius > 0 ? SweepCollider(e, from, dir, radius, limit, t, n, p) : RayCollider(e, from, dir, limit, t, n);
            if (!hit) return;
            // Of two hits reported at the same t the lower id wins, so the result does not hang on
            // the order in which the tree is walked: with ids 7 and 4 both at t = 2, a later 4
            // replaces 7, and a later 7 never replaces 4.
            if (all) hits->push_back({t, &e, n, p});
            else if (!best.entry || t < best.t || (t == best.t && e.id < best.entry->id)) best = {t, &e, n, p};
        });
        return true;
    }
};

// center, radius and found have no defaults; all of them must be set before the visitor is handed
// to aabbTest.
struct SphereVisitor final : btBroadphaseAabbCallback {
    QueryFilter filter;
    btVector3 center;
    btScalar radius;
    std::vector<ColliderEntry*>* found;

    bool process(const btBroadphaseProxy* proxy) override {
        ForEachMember(static_cast<const btCollisionObject*>(proxy->m_clientObject), [this](ColliderEntry& e) {
            // The box walk also yields colliders near the corners of the sphere's box. For radius
            // 1, a point at (0.9, 0.9, 0.9) from the center lies in the box but about 1.56 away,
            // so the exact test must decide.
            if (filter.Accepts(e) && SphereTouches(e, center, radius)) found->push_back(&e);
        });
        return true;
    }
};

}  // namespace

namespace {

// Normalizes the direction so that t along the ray is a world distance: (0, 3, 4) has length 5 and
// becomes (0, 0.6, 0.8). A direction shorter than 1e-5 is refused, since dividing by its length
// would be meaningless. An infinite maxDistance passes here. `unit` is written only on success.
bool PrepareCast(const Vector3& direction, float maxDistance, Vector3& unit) {
    if (!(maxDistance >= 0) || !ValidVector(direction)) return false;  // NaN distances fail too
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (len < 1e-5f) return false;
    unit = direction / len;
    return true;
}

// An explicit Collide wins over the world's setting, UseGlobal follows it, and any other value
// leaves triggers out.
QueryFilter MakeFilter(LayerMask mask, QueryTriggerInteraction q, bool global) {
    const bool hit = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
    return QueryFilter{mask, hit};
}

// A collider on a body reports the body's transform, not its own; hit.collider still names the
// collider that was struck. A near-zero normal is passed on as it is, because normalizing it would
// divide by zero.
void FillHit(RaycastHit& hit, ColliderEntry& e, const Vector3& point, const btVector3& normal, float distance) {
    hit.point = point;
    hit.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    hit.collider = e.collider;
    hit.rigidbody = e.owner ? e.owner->rb : nullptr;
    hit.transform = e.owner ? e.owner->rb->transform() : e.collider->transform();
}

}  // namespace

// Closest hit. `hit` may be null when the caller needs only the yes or no, and it is left
// untouched when the result is false.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    if (!ValidVector(origin) || !PrepareCast(direction, maxDistance, dir)) return false;
    // Runs before any broadphase access, so that transforms moved since the last sync are seen,
    // and after the argument checks, so that a refused call costs no sync.
    SyncTransforms();
    Impl& m = *_impl;
    const btVector3 from = ToBt(origin);
    const btScalar length = m.ReachLength(from, maxDistance, 0);
    if (length <= 0) return false;
    RayVisitor v(from, ToBt(dir), length);
    v.filter = MakeFilter(mask, triggers, _queriesHitTriggers);
    // Boxes grown by the skin: Bullet's box test is strict, and a ray that ends on a box face
    // (or starts on it) must still reach the exact test.
    const btScalar skin = SurfaceSkin(from);
    const btVector3 grow(skin, skin, skin);
    m.broadphase.rayTest(from, from + ToBt(dir) * length, v, -grow, grow);
    if (!v.best.entry) return false;
    // t is the distance because dir has unit length: origin (0, 1, 0), direction (0, 0, 10) and t
    // = 4 give the point (0, 1, 4) and distance 4.
    if (hit) FillHit(*hit, *v.best.entry, origin + dir * v.best.t, v.best.normal, v.best.t);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    if (!ValidVector(origin) || !PrepareCast(direction, maxDistance, dir)) return out;
    SyncTransforms();
    Impl& m = *_impl;
    const btVector3 from = ToBt(origin);
    const btScalar length = m.ReachLength(from, maxDistance, 0);
    if (length <= 0) return out;
    std::vector<RayVisitor::Hit> hits;
    RayVisitor v(from, ToBt(dir), length);
    v.filter = MakeFilter(mask, triggers, _queriesHitTriggers);
    // `all` and `hits` go together: with `all` set, process() writes through the pointer and
    // leaves `best` alone.
    v.all = true;
    v.hits = &hits;
    const btScalar skin = SurfaceSkin(from);
    const btVector3 grow(skin, skin, skin);
    m.broadphase.rayTest(from, from + ToBt(dir) * length, v, -grow, grow);
    // The tree walk yields hits in no useful order. Sorting by distance, then by id, puts the
    // nearest first and keeps equal distances in a repeatable order.
    std::sort(hits.begin(), hits.end(), [](const RayVisitor::Hit& a, const RayVisitor::Hit& b) {
        return a.t < b.t || (a.t == b.t && a.entry->id < b.entry->id);
    });
    out.reserve(hits.size());
    for (const auto& h : hits) {
        RaycastHit hit;
        FillHit(hit, *h.entry, origin + dir * h.t, h.normal, h.t);
        out.push_back(hit);
    }
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    // Writing the test as !(radius >= 0) refuses NaN along with negative values; infinity needs
    // the separate isfinite check. `hit` is not touched on this path.
    if (!ValidVector(origin) || !(radius >= 0) || !std::isfinite(radius) || !PrepareCast(direction, maxDistance, dir))
        return false;
    // A sphere this small, zero included, is cast as a plain ray. The visitor also takes radius 0
    // to mean a ray, so a sweep always runs with a radius above zero.
    if (radius < 1e-5f) return Raycast(origin, direction, &hit, maxDistance, mask, triggers);
    SyncTransforms();
    Impl& m = *_impl;
    const btVector3 from = ToBt(origin);
    const btScalar length = m.ReachLength(from, maxDistance, radius);
    if (length <= 0) return false;
    RayVisitor v(from, ToBt(dir), length);
    v.filter = MakeFilter(mask, triggers, _queriesHitTriggers);
    v.radius = radius;
    // Growing the boxes by the radius lets the walk follow the sphere's center as a ray. With
    // radius 0.5, a center passing 0.4 above a box would miss the box itself but crosses the grown
    // one, and the exact sweep then decides.
    const btScalar reach = radius + SurfaceSkin(from);
    const btVector3 grow(reach, reach, reach);
    m.broadphase.rayTest(from, from + ToBt(dir) * length, v, -grow, grow);
    if (!v.best.entry) return false;
    // The point comes from the sweep, since a sphere touches beside its center line and origin +
    // dir * t would not lie on the surface.
    FillHit(hit, *v.best.entry, FromBt(v.best.point), v.best.normal, v.best.t);
    return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                                 std::vector<Collider*>& out) {
    // Cleared before the checks, so refused input leaves an empty list and not the results of an
    // earlier call.
    out.clear();
    if (!ValidVector(center) || !(radius >= 0) || !std::isfinite(radius)) return;
    SyncTransforms();
    Impl& m = *_impl;
    // The scratch list belongs to the world and keeps its capacity between calls. It is emptied
    // again at the end, so that it holds no pointers to entries that may be freed later.
    std::vector<ColliderEntry*>& found = m.overlapScratch;
    found.clear();
    SphereVisitor v;
    v.filter = MakeFilter(mask, triggers, _queriesHitTriggers);
    v.center = ToBt(center);
    v.radius = radius;
    v.found = &found;
    const btVector3 r(radius, radius, radius);
    m.broadphase.aabbTest(v.center - r, v.center + r, v);
    SortUniqueById(found);
    out.reserve(found.size());
    for (ColliderEntry* e : found) out.push_back(e->collider);
    found.clear();
}

Bounds PhysicsWorld::ColliderBounds(const Collider& c) {
    SyncTransforms();
    const ColliderEntry* e = c._entry;
    // A collider that is unregistered, or registered but not in the world after the sync, gets
    // default Bounds; its shape is not read.
    if (!e || !e->inWorld) return {};
    btVector3 mn, mx;
    e->shape->getAabb(e->object.getWorldTransform(), mn, mx);
    Bounds b;
    b.SetMinMax(FromBt(mn), FromBt(mx));
    return b;
}

}  // namespace engine
