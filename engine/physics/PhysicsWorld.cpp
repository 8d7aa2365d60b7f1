#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FromBt;
using detail::ToBt;

namespace {

// Slow bodies fall asleep after two seconds below these (m/s, rad/s).
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

// The latest own change of any transform from t up to its root.
uint64_t WorldStamp(const Transform* t) {
    uint64_t stamp = 0;
    for (; t; t = t->parent()) stamp = std::max(stamp, t->PoseStamp());
    return stamp;
}

Vector3 AbsScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

bool NearlySame(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(qa.dot(qb)) > 1.0f - eps;
}

ColliderEntry* EntryOf(const btCollisionObject* o) {
    if (!o || o->getUserIndex() != detail::kColliderObject) return nullptr;
    return static_cast<ColliderEntry*>(o->getUserPointer());
}

// Which colliders a query may report.
struct QueryFilter {
    LayerMask mask;
    bool hitTriggers = true;

    bool Accepts(const btCollisionObject* o) const {
        const ColliderEntry* e = EntryOf(o);
        if (!e) return false;
        const Collider& c = *e->collider;
        if (!mask.Contains(c.gameObject()->layer())) return false;
        return hitTriggers || !c.isTrigger();
    }
};

// --- Exact ray and sphere tests of the collider shapes, in the shape's local frame -----------

// Where a ray from outside the shape first meets it: t along the unit direction d (at most
// maxT) and the surface normal. A ray that starts inside or on the surface reports nothing.
bool RayBox(const btVector3& h, const btVector3& o, const btVector3& d, btScalar maxT, btScalar& t, btVector3& n) {
    btScalar tmin = 0, tmax = maxT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] <= -h[i] || o[i] >= h[i]) return false;
            continue;
        }
        const btScalar inv = 1.0f / d[i];
        btScalar t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        btScalar s = -1;  // moving up the axis, the ray enters through the lower face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            side = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;  // starts inside
    t = tmin;
    n = btVector3(0, 0, 0);
    n[axis] = side;
    return true;
}

bool RaySphere(const btVector3& center, btScalar r, const btVector3& o, const btVector3& d, btScalar maxT, btScalar& t,
               btVector3& n) {
    const btVector3 oc = o - center;
    const btScalar c = oc.length2() - r * r;
    if (c <= 0) return false;  // starts inside
    const btScalar b = oc.dot(d);
    const btScalar disc = b * b - c;
    if (b >= 0 || disc < 0) return false;
    const btScalar hit = -b - std::sqrt(disc);
    if (hit > maxT) return false;
    t = std::max<btScalar>(hit, 0);
    n = (oc + d * t) / r;
    return true;
}

bool RayCapsule(int axis, btScalar halfHeight, btScalar r, const btVector3& o, const btVector3& d, btScalar maxT,
                btScalar& t, btVector3& n) {
    btVector3 onAxis(0, 0, 0);
    onAxis[axis] = std::clamp(o[axis], -halfHeight, halfHeight);
    if ((o - onAxis).length2() <= r * r) return false;  // starts inside
    bool found = false;
    // The side: an infinite cylinder, kept where it lies between the caps.
    btVector3 op = o, dp = d;
    op[axis] = 0;
    dp[axis] = 0;
    const btScalar a = dp.length2();
    if (a > 1e-12f) {
        const btScalar b = op.dot(dp), c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar hit = (-b - std::sqrt(disc)) / a;
            const btScalar along = o[axis] + d[axis] * hit;
            if (hit >= 0 && hit <= maxT && std::fabs(along) <= halfHeight) {
                t = hit;
                n = (op + dp * hit) / r;
                found = true;
            }
        }
    }
    // The caps: the first meeting of the pieces is the first meeting of the capsule.
    for (btScalar sign : {-1.0f, 1.0f}) {
        btVector3 c(0, 0, 0);
        c[axis] = sign * halfHeight;
        btScalar hit;
        btVector3 normal;
        if (RaySphere(c, r, o, d, found ? t : maxT, hit, normal) && (!found || hit < t)) {
            t = hit;
            n = normal;
            found = true;
        }
    }
    return found;
}

// A ray in world space against a collider; the distance and world normal of its first hit.
bool RayCollider(const ColliderEntry& e, const btVector3& from, const btVector3& dir, btScalar maxT, btScalar& t,
                 btVector3& normal) {
    const btTransform& tr = e.object.getWorldTransform();
    const btVector3 o = tr.invXform(from);
    const btVector3 d = tr.getBasis().transpose() * dir;
    btVector3 n;
    bool hit = false;
    const btCollisionShape& s = *e.shape;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin(), o, d, maxT, t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape&>(s).getRadius(), o, d, maxT, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            hit = RayCapsule(c.getUpAxis(), c.getHalfHeight(), c.getRadius(), o, d, maxT, t, n);
            break;
        }
        default: return false;
    }
    if (hit) normal = tr.getBasis() * n;
    return hit;
}

// A sphere in world space touches or overlaps a collider.
bool SphereTouches(const ColliderEntry& e, const btVector3& center, btScalar radius) {
    const btVector3 p = e.object.getWorldTransform().invXform(center);
    const btCollisionShape& s = *e.shape;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            btVector3 q(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z()));
            return (p - q).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(s).getRadius() + radius;
            return p.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            btVector3 q = p;
            q[c.getUpAxis()] -= std::clamp(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
            const btScalar r = c.getRadius() + radius;
            return q.length2() <= r * r;
        }
        default: return false;
    }
}

// A sphere of radius r swept from `from` along the unit dir: where it first touches the collider
// (the ray against the collider grown by r). A sphere that overlaps it at the start reports nothing.
bool SweepCollider(const ColliderEntry& e, const btVector3& from, const btVector3& dir, btScalar r, btScalar maxT,
                   btScalar& t, btVector3& normal, btVector3& point) {
    const btTransform& tr = e.object.getWorldTransform();
    const btVector3 o = tr.invXform(from);
    const btVector3 d = tr.getBasis().transpose() * dir;
    const btCollisionShape& s = *e.shape;
    btVector3 n, contact;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            auto closest = [&](const btVector3& p) {
                return btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                                 std::clamp(p.z(), -h.z(), h.z()));
            };
            if ((o - closest(o)).length2() < r * r) return false;  // overlapping at the start
            // The grown box: three boxes, each grown along one axis, and the twelve edges as capsules.
            bool found = false;
            btScalar tt;
            btVector3 nn;
            for (int i = 0; i < 3; ++i) {
                btVector3 hi = h;
                hi[i] += r;
                if (RayBox(hi, o, d, found ? t : maxT, tt, nn) && (!found || tt < t)) {
                    t = tt;
                    n = nn;
                    found = true;
                }
            }
            for (int k = 0; k < 3; ++k) {
                const int a = (k + 1) % 3, b = (k + 2) % 3;
                for (btScalar sa : {-1.0f, 1.0f})
                    for (btScalar sb : {-1.0f, 1.0f}) {
                        btVector3 c(0, 0, 0);
                        c[a] = sa * h[a];
                        c[b] = sb * h[b];
                        if (RayCapsule(k, h[k], r, o - c, d, found ? t : maxT, tt, nn) && (!found || tt < t)) {
                            t = tt;
                            n = nn;
                            found = true;
                        }
                    }
            }
            if (!found) return false;
            const btVector3 center = o + d * t;
            contact = closest(center);
            const btVector3 away = center - contact;
            if (away.length2() > 1e-12f) n = away.normalized();
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape&>(s).getRadius();
            if (!RaySphere(btVector3(0, 0, 0), radius + r, o, d, maxT, t, n)) return false;
            contact = n * radius;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            if (!RayCapsule(c.getUpAxis(), c.getHalfHeight(), c.getRadius() + r, o, d, maxT, t, n)) return false;
            contact = o + d * t - n * r;
            break;
        }
        default: return false;
    }
    normal = tr.getBasis() * n;
    point = tr * contact;
    return true;
}

// The colliders whose boxes a ray crosses (Bullet's tree walk; the shape tests are ours).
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
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.Accepts(o)) return true;
        auto* e = static_cast<ColliderEntry*>(o->getUserPointer());
        const btScalar limit = (!all && best.entry) ? best.t : m_lambda_max;
        btScalar t;
        btVector3 n, p(0, 0, 0);
        const bool hit = radius > 0 ? SweepCollider(*e, from, dir, radius, limit, t, n, p) : RayCollider(*e, from, dir, limit, t, n);
        if (!hit) return true;
        if (all) hits->push_back({t, e, n, p});
        else if (!best.entry || t < best.t || (t == best.t && e->id < best.entry->id)) best = {t, e, n, p};
        return true;
    }
};

struct SphereVisitor final : btBroadphaseAabbCallback {
    QueryFilter filter;
    btVector3 center;
    btScalar radius;
    std::vector<ColliderEntry*>* found;

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.Accepts(o)) return true;
        auto* e = static_cast<ColliderEntry*>(o->getUserPointer());
        if (SphereTouches(*e, center, radius)) found->push_back(e);
        return true;
    }
};

// Colliders whose shapes touch or overlap an object (trigger overlaps).
struct Touching final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    QueryFilter filter;
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;  // closest points of shapes that are apart
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        if (ColliderEntry* e = EntryOf(other))
            if (found.empty() || found.back() != e) found.push_back(e);
        return 0;
    }
};

void SortUniqueById(std::vector<ColliderEntry*>& v) {
    std::sort(v.begin(), v.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Volume of a collider shape, to share a body's mass among its colliders.
btScalar ShapeVolume(const btCollisionShape& s) {
    constexpr btScalar pi = 3.14159265f;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            return 8 * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape&>(s).getRadius();
            return 4.0f / 3.0f * pi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            btScalar r = c.getRadius();
            return pi * r * r * 2 * c.getHalfHeight() + 4.0f / 3.0f * pi * r * r * r;
        }
        default: {
            btVector3 mn, mx;
            s.getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 d = mx - mn;
            return d.x() * d.y() * d.z();
        }
    }
}

// Wakes the dynamic bodies whose boxes touch a region (a static solid moved or went away).
struct WakeBodies final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == detail::kBodyObject && !o->isStaticOrKinematicObject()) o->activate(true);
        return true;
    }
};

bool ValidVector(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// ---------------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    struct Pair {
        uint64_t a, b;  // collider ids, a < b
        // Which sides got their enter (and so are owed an exit).
        bool enteredA = false, enteredB = false;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    // What the sync scans, side by side with `colliders`: a compact list keeps the scan cheap.
    struct Watch {
        const GameObject* go;
        ColliderEntry* entry;
    };
    std::vector<Watch> watch;
    std::vector<ColliderEntry*> dirtyList;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<uint64_t, ColliderEntry*> byId;
    std::unordered_map<const GameObject*, BodyEntry*> bodyByObject;
    std::vector<Pair> pairs;  // sorted by (a, b)
    // Pairs that ended in the running trigger update, their exits not yet delivered: a
    // collider that leaves the world meanwhile takes its own with it, while it is alive.
    struct Closing {
        uint64_t a, b;
        Ref<Collider> ca, cb;
        bool enteredA, enteredB;
        bool done = false;
    };
    std::vector<Closing> closing;
    uint64_t syncedVersion = 0;
    bool structureDirty = false;
    bool ownersDirty = false;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // freed once compounds are rebuilt
    std::vector<ColliderEntry*> overlapScratch;

    Impl() {
        world.setForceUpdateAllAabbs(false);  // static objects are updated when they move
    }

    void MarkDirty(ColliderEntry& e) {
        e.dirty = true;
        if (!e.queued) {
            e.queued = true;
            dirtyList.push_back(&e);
        }
        structureDirty = true;
    }

    BodyEntry* FindOwner(const Transform* t) const {
        if (bodyByObject.empty()) return nullptr;
        for (; t; t = t->parent()) {
            auto it = bodyByObject.find(t->gameObject());
            if (it != bodyByObject.end()) return it->second;
        }
        return nullptr;
    }

    std::vector<Pair>::iterator FindPair(uint64_t a, uint64_t b) {
        if (a > b) std::swap(a, b);
        auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair{a, b},
                                   [](const Pair& p, const std::pair<uint64_t, uint64_t>& k) {
                                       return p.a < k.first || (p.a == k.first && p.b < k.second);
                                   });
        return (it != pairs.end() && it->a == a && it->b == b) ? it : pairs.end();
    }

    void WakeAround(const btCollisionObject& o) {
        btVector3 mn, mx;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
        const btVector3 pad(0.05f, 0.05f, 0.05f);
        WakeBodies cb;
        broadphase.aabbTest(mn - pad, mx + pad, cb);
    }

    void RemoveFromWorld(ColliderEntry& e) {
        if (!e.inWorld) return;
        if (e.solid) WakeAround(e.object);  // what rested on it must fall
        world.removeCollisionObject(&e.object);
        e.inWorld = false;
    }

    void AddToWorld(ColliderEntry& e) {
        e.solid = !e.owner && !e.trigger;
        // Static objects are not simulated; their boxes change only when they move.
        e.object.forceActivationState(ISLAND_SLEEPING);
        if (e.solid) world.addCollisionObject(&e.object, detail::kStaticGroup, detail::kDynamicGroup);
        else world.addCollisionObject(&e.object, detail::kQueryGroup, 0);
        e.inWorld = true;
    }

    void Detach(ColliderEntry& e) {
        if (!e.owner) return;
        auto& list = e.owner->colliders;
        list.erase(std::remove(list.begin(), list.end(), &e), list.end());
        e.owner->compoundDirty = true;
        e.owner = nullptr;
    }

    void Attach(ColliderEntry& e, BodyEntry& b) {
        auto& list = b.colliders;
        list.insert(std::upper_bound(list.begin(), list.end(), &e,
                                     [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; }),
                    &e);
        e.owner = &b;
        b.compoundDirty = true;
    }

    void SyncCollider(ColliderEntry& e) {
        Collider& c = *e.collider;
        const Transform* t = c.transform();
        const Vector3 scale = AbsScale(t->lossyScale());
        const btTransform pose = ToBt(t->TransformPoint(c.center()), t->rotation());
        const bool trigger = c.isTrigger();
        BodyEntry* owner = FindOwner(t);

        const bool rebuildShape = e.dirty || !e.shape || scale != e.shapeScale;
        const bool solid = !owner && !trigger;
        if (rebuildShape || solid != e.solid) RemoveFromWorld(e);
        if (rebuildShape) {
            if (e.shape) retiredShapes.push_back(std::move(e.shape));
            e.shape = c.CreateShape(scale);
            e.shapeScale = scale;
            e.object.setCollisionShape(e.shape.get());
            if (e.owner) e.owner->compoundDirty = true;
        }
        if (trigger != e.trigger && e.owner) e.owner->compoundDirty = true;
        e.trigger = trigger;
        if (owner != e.owner) {
            Detach(e);
            if (owner) Attach(e, *owner);
        }
        if (owner) {
            const btTransform local = owner->body->getWorldTransform().inverse() * pose;
            if (!NearlySame(local, e.localToBody)) {
                e.localToBody = local;
                if (!trigger) owner->compoundDirty = true;
            }
        }
        const bool movedSolid = e.inWorld && e.solid && !NearlySame(pose, e.object.getWorldTransform());
        if (movedSolid) WakeAround(e.object);
        e.object.setWorldTransform(pose);
        if (e.inWorld) world.updateSingleAabb(&e.object);
        else AddToWorld(e);
        if (movedSolid || (e.solid && rebuildShape)) WakeAround(e.object);
        e.dirty = false;
    }

    // A body's inertia about its origin, from its solid colliders (off-axis terms dropped).
    btVector3 Inertia(const BodyEntry& b, btScalar mass) const {
        btScalar volume = 0;
        for (const ColliderEntry* e : b.colliders)
            if (!e->trigger) volume += ShapeVolume(*e->shape);
        if (volume <= 0) return btVector3(1, 1, 1) * (mass / 6.0f);  // no shape: a unit box
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (const ColliderEntry* e : b.colliders) {
            if (e->trigger) continue;
            const btScalar m = mass * ShapeVolume(*e->shape) / volume;
            btVector3 local;
            e->shape->calculateLocalInertia(m, local);
            const btMatrix3x3& r = e->localToBody.getBasis();
            btMatrix3x3 rotated = r.scaled(local) * r.transpose();
            const btVector3 d = e->localToBody.getOrigin();
            const btScalar d2 = d.length2();
            btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                              -d.y() * d.x(), d2 - d.y() * d.y(), -d.y() * d.z(),  //
                              -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
            for (int i = 0; i < 3; ++i) sum[i] += rotated[i] + shift[i] * m;
        }
        btVector3 inertia(sum[0][0], sum[1][1], sum[2][2]);
        for (int i = 0; i < 3; ++i)
            if (!(inertia[i] > 0)) inertia[i] = mass / 6.0f;
        return inertia;
    }

    void ApplyMass(BodyEntry& b) {
        const Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (rb.isKinematic()) body.setMassProps(0, btVector3(0, 0, 0));
        else body.setMassProps(rb.mass(), Inertia(b, rb.mass()));
        body.updateInertiaTensor();
    }

    void ApplyGravity(BodyEntry& b, const Vector3& g) {
        const Rigidbody& rb = *b.rb;
        b.body->setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(g) : btVector3(0, 0, 0));
    }

    void ApplyFactors(BodyEntry& b) {
        const RigidbodyConstraints k = b.rb->constraints();
        auto free = [&](RigidbodyConstraints f) { return HasAny(k, f) ? 0.0f : 1.0f; };
        b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                          free(RigidbodyConstraints::FreezePositionY),
                                          free(RigidbodyConstraints::FreezePositionZ)));
        b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                           free(RigidbodyConstraints::FreezeRotationY),
                                           free(RigidbodyConstraints::FreezeRotationZ)));
        b.body->setLinearVelocity(b.body->getLinearVelocity() * b.body->getLinearFactor());
        b.body->setAngularVelocity(b.body->getAngularVelocity() * b.body->getAngularFactor());
    }

    void AddBody(BodyEntry& b) {
        if (b.kinematic) world.addRigidBody(b.body.get(), detail::kKinematicGroup, detail::kDynamicGroup);
        else
            world.addRigidBody(b.body.get(), detail::kDynamicGroup,
                               detail::kDynamicGroup | detail::kStaticGroup | detail::kKinematicGroup);
    }

    // Flags, mass and activation for the body's current type.
    void ApplyType(BodyEntry& b, const Vector3& g) {
        btRigidBody& body = *b.body;
        b.kinematic = b.rb->isKinematic();
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        ApplyMass(b);
        ApplyGravity(b, g);
        if (b.kinematic) {
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
    }

    void RebuildCompound(BodyEntry& b) {
        btCompoundShape& compound = *b.compound;
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (ColliderEntry* e : b.colliders)
            if (!e->trigger) compound.addChildShape(e->localToBody, e->shape.get());
        compound.recalculateLocalAabb();
        ApplyMass(b);
        if (btBroadphaseProxy* proxy = b.body->getBroadphaseHandle()) {
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
            world.updateSingleAabb(b.body.get());
        }
        b.compoundDirty = false;
    }

    // The body follows its transform (moved by code): a teleport, velocity kept.
    void TeleportToTransform(BodyEntry& b) {
        const Transform* t = b.rb->transform();
        const btTransform pose = ToBt(t->position(), t->rotation());
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.written = pose;
        if (!b.kinematic) b.body->activate(true);
        world.updateSingleAabb(b.body.get());
    }

    // After a body moved: its colliders' query objects follow.
    void MoveColliders(BodyEntry& b) {
        const btTransform& pose = b.body->getWorldTransform();
        for (ColliderEntry* e : b.colliders) {
            if (!e->inWorld) continue;
            e->object.setWorldTransform(pose * e->localToBody);
            world.updateSingleAabb(&e->object);
        }
    }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) { _impl->world.setGravity(ToBt(_gravity)); }

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *_impl;
    for (auto& e : m.colliders) {
        m.RemoveFromWorld(*e);
        e->collider->_entry = nullptr;
    }
    for (auto& b : m.bodies) {
        m.world.removeRigidBody(b->body.get());
        b->rb->_body = nullptr;
    }
    m.colliders.clear();
    m.bodies.clear();
}

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().System<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!ValidVector(g)) {
        Log::Error("Physics gravity must be finite");
        return;
    }
    _gravity = g;
    _impl->world.setGravity(ToBt(g));
    for (auto& b : _impl->bodies) _impl->ApplyGravity(*b, g);
}

size_t PhysicsWorld::ColliderCount() const { return _impl->colliders.size(); }
size_t PhysicsWorld::BodyCount() const { return _impl->bodies.size(); }
size_t PhysicsWorld::TriggerPairCount() const { return _impl->pairs.size(); }

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& c) {
    if (c._entry) return;
    Impl& m = *_impl;
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry* e = owned.get();
    e->collider = &c;
    e->id = c.GetInstanceID();
    e->index = m.colliders.size();
    e->object.setUserIndex(detail::kColliderObject);
    e->object.setUserPointer(e);
    m.colliders.push_back(std::move(owned));
    m.watch.push_back({c.gameObject(), e});
    m.byId[e->id] = e;
    c._entry = e;
    m.MarkDirty(*e);  // built and added at the next sync
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c._entry) return;
    _impl->MarkDirty(*c._entry);
}

void PhysicsWorld::Remove(Collider& c, bool deliverExits) {
    Impl& m = *_impl;
    ColliderEntry* e = c._entry;
    if (!e) return;
    m.RemoveFromWorld(*e);
    if (BodyEntry* owner = e->owner) {
        m.Detach(*e);
        m.RebuildCompound(*owner);  // the compound must not keep the shape freed below
    }

    // Pairs of this collider, to close once it is out of the world.
    struct Exit {
        Ref<Collider> other;
        bool otherEntered, selfEntered;
    };
    std::vector<Exit> exits;
    std::erase_if(m.pairs, [&](const Impl::Pair& p) {
        if (p.a != e->id && p.b != e->id) return false;
        const bool selfIsA = p.a == e->id;
        if (deliverExits && (p.enteredA || p.enteredB)) {
            auto it = m.byId.find(selfIsA ? p.b : p.a);
            if (it != m.byId.end())
                exits.push_back({Ref<Collider>(it->second->collider), selfIsA ? p.enteredB : p.enteredA,
                                 selfIsA ? p.enteredA : p.enteredB});
        }
        return true;
    });
    if (deliverExits)
        for (Impl::Closing& x : m.closing) {
            if (x.done || (x.a != e->id && x.b != e->id)) continue;
            x.done = true;
            const bool selfIsA = x.a == e->id;
            exits.push_back({selfIsA ? x.cb : x.ca, selfIsA ? x.enteredB : x.enteredA, selfIsA ? x.enteredA : x.enteredB});
        }

    m.byId.erase(e->id);
    if (e->queued) std::erase(m.dirtyList, e);
    const size_t idx = e->index;
    if (idx + 1 != m.colliders.size()) {
        m.colliders[idx] = std::move(m.colliders.back());
        m.colliders[idx]->index = idx;
        m.watch[idx] = m.watch.back();
    }
    m.colliders.pop_back();  // frees the entry and its shape
    m.watch.pop_back();
    c._entry = nullptr;

    const Ref<Collider> self(&c);
    for (const Exit& x : exits) {
        if (!self) break;
        if (Collider* o = x.other.TryGet(); o && x.otherEntered) DeliverTrigger(*o, c, false);
        if (Collider* o = x.other.TryGet(); o && self && x.selfEntered) DeliverTrigger(c, *o, false);
    }
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb._body) return;
    Impl& m = *_impl;
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry* b = owned.get();
    b->rb = &rb;
    b->index = m.bodies.size();
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0.0f : rb.mass(), nullptr, b->compound.get(),
                                                  btVector3(1, 1, 1) * (rb.mass() / 6.0f));
    info.m_linearDamping = 0;  // drag is applied per step, see OnFixedStep
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b->body;
    body.setUserIndex(detail::kBodyObject);
    body.setUserPointer(b);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const Transform* t = rb.transform();
    const btTransform pose = ToBt(t->position(), t->rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b->written = pose;
    m.ApplyType(*b, _gravity);
    m.ApplyFactors(*b);
    if (!b->kinematic) {
        body.setLinearVelocity(ToBt(rb._velocity) * body.getLinearFactor());
        body.setAngularVelocity(ToBt(rb._angularVelocity) * body.getAngularFactor());
    }
    m.AddBody(*b);
    rb._body = b;
    m.bodyByObject[rb.gameObject()] = b;
    m.bodies.push_back(std::move(owned));
    m.ownersDirty = true;
    m.structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    Impl& m = *_impl;
    BodyEntry* b = rb._body;
    if (!b) return;
    if (!b->kinematic) {
        rb._velocity = FromBt(b->body->getLinearVelocity());
        rb._angularVelocity = FromBt(b->body->getAngularVelocity());
    }
    m.world.removeRigidBody(b->body.get());
    for (ColliderEntry* e : b->colliders) {
        e->owner = nullptr;
        m.MarkDirty(*e);  // joins another body or becomes static at the next sync
    }
    b->colliders.clear();
    auto it = m.bodyByObject.find(rb.gameObject());
    if (it != m.bodyByObject.end() && it->second == b) m.bodyByObject.erase(it);
    const size_t idx = b->index;
    if (idx + 1 != m.bodies.size()) {
        m.bodies[idx] = std::move(m.bodies.back());
        m.bodies[idx]->index = idx;
    }
    m.bodies.pop_back();
    rb._body = nullptr;
    m.ownersDirty = true;
    m.structureDirty = true;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& rb) {
    BodyEntry* b = rb._body;
    if (!b) return;
    Impl& m = *_impl;
    const bool wasKinematic = b->kinematic;
    m.world.removeRigidBody(b->body.get());
    m.ApplyType(*b, _gravity);
    if (wasKinematic && !b->kinematic) {
        // Starts at rest: the velocity Bullet derived from kinematic moves is not the body's.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b->body->clearForces();
    m.AddBody(*b);
}

void PhysicsWorld::BodyMassChanged(Rigidbody& rb) {
    if (BodyEntry* b = rb._body) {
        _impl->ApplyMass(*b);
        _impl->ApplyGravity(*b, _gravity);
    }
}

void PhysicsWorld::BodyConstraintsChanged(Rigidbody& rb) {
    if (BodyEntry* b = rb._body) _impl->ApplyFactors(*b);
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        if (col->_entry) Unregister(*col);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        if (rb->_body) Unregister(*rb);
    }
}

// ---------------------------------------------------------------------------------------------
// Sync and step

void PhysicsWorld::SyncTransforms() {
    Impl& m = *_impl;
    const uint64_t version = Transform::PoseVersion();
    if (version == m.syncedVersion && !m.structureDirty) return;
    const uint64_t since = m.syncedVersion;
    for (auto& b : m.bodies)
        if (WorldStamp(b->rb->transform()) > since) m.TeleportToTransform(*b);
    const bool all = m.ownersDirty;
    for (const Impl::Watch& w : m.watch)
        if (all || WorldStamp(w.go->transform()) > since) m.SyncCollider(*w.entry);
    for (ColliderEntry* e : m.dirtyList) {
        e->queued = false;
        if (e->dirty) m.SyncCollider(*e);
    }
    m.dirtyList.clear();
    m.ownersDirty = false;
    for (auto& b : m.bodies)
        if (b->compoundDirty) m.RebuildCompound(*b);
    m.retiredShapes.clear();
    m.structureDirty = false;
    m.syncedVersion = Transform::PoseVersion();
}

void PhysicsWorld::OnFixedStep(float fixedDelta) {
    Impl& m = *_impl;
    SyncTransforms();

    for (auto& bp : m.bodies) {
        BodyEntry& b = *bp;
        btRigidBody& body = *b.body;
        if (b.hasTargetPosition || b.hasTargetRotation) {
            btTransform target = body.getWorldTransform();
            if (b.hasTargetPosition) target.setOrigin(ToBt(b.targetPosition));
            if (b.hasTargetRotation) target.setRotation(ToBt(b.targetRotation));
            body.setWorldTransform(target);  // kinematic: Bullet derives the velocity of this move
            if (!b.kinematic) {
                body.setInterpolationWorldTransform(target);
                body.activate(true);
            }
        }
        if (b.kinematic || !body.isActive()) continue;
        const Rigidbody& rb = *b.rb;
        if (!b.angularAcceleration.isZero()) {
            body.setAngularVelocity(body.getAngularVelocity() + b.angularAcceleration * fixedDelta * body.getAngularFactor());
            b.angularAcceleration.setZero();
        }
        if (rb.drag() > 0) body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + rb.drag() * fixedDelta)));
        if (rb.angularDrag() > 0)
            body.setAngularVelocity(body.getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag() * fixedDelta)));
    }

    m.world.stepSimulation(fixedDelta, 0);  // exactly one step of fixedDelta
    ++_steps;

    // Simulated poses go to the transforms; those writes are not moves by code.
    for (auto& bp : m.bodies) {
        BodyEntry& b = *bp;
        const btTransform& pose = b.body->getWorldTransform();
        const bool moved = b.hasTargetPosition || b.hasTargetRotation || (!b.kinematic && !(pose == b.written));
        b.hasTargetPosition = b.hasTargetRotation = false;
        b.angularAcceleration.setZero();
        if (!moved) continue;
        b.written = pose;
        b.rb->transform()->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        m.MoveColliders(b);
    }
    m.syncedVersion = Transform::PoseVersion();

    UpdateTriggers();
}

// ---------------------------------------------------------------------------------------------
// Triggers

void PhysicsWorld::UpdateTriggers() {
    Impl& m = *_impl;
    std::vector<Impl::Pair> now;
    for (auto& ep : m.colliders) {
        ColliderEntry& e = *ep;
        if (!e.trigger || !e.inWorld) continue;
        Touching cb;
        cb.self = &e.object;
        cb.filter = QueryFilter{LayerMask::Everything, true};
        m.world.contactTest(&e.object, cb);
        for (ColliderEntry* o : cb.found) {
            if (o == &e || (e.owner && o->owner == e.owner)) continue;  // parts of one body
            now.push_back({std::min(e.id, o->id), std::max(e.id, o->id)});
        }
    }
    auto less = [](const Impl::Pair& x, const Impl::Pair& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); };
    auto same = [](const Impl::Pair& x, const Impl::Pair& y) { return x.a == y.a && x.b == y.b; };
    std::sort(now.begin(), now.end(), less);
    now.erase(std::unique(now.begin(), now.end(), same), now.end());

    // Pairs that ended and pairs that began, each in pair order.
    std::vector<Impl::Closing> exits;
    std::vector<std::pair<uint64_t, uint64_t>> enters;
    {
        size_t i = 0, j = 0;
        while (i < m.pairs.size() || j < now.size()) {
            if (j == now.size() || (i < m.pairs.size() && less(m.pairs[i], now[j]))) {
                const Impl::Pair& p = m.pairs[i++];
                if (p.enteredA || p.enteredB) {
                    auto a = m.byId.find(p.a), b = m.byId.find(p.b);
                    if (a != m.byId.end() && b != m.byId.end())
                        exits.push_back({p.a, p.b, Ref<Collider>(a->second->collider), Ref<Collider>(b->second->collider),
                                         p.enteredA, p.enteredB});
                }
            } else if (i == m.pairs.size() || less(now[j], m.pairs[i])) {
                enters.emplace_back(now[j].a, now[j].b);
                ++j;
            } else {
                now[j].enteredA = m.pairs[i].enteredA;
                now[j].enteredB = m.pairs[i].enteredB;
                ++i;
                ++j;
            }
        }
    }
    m.pairs = std::move(now);

    m.closing = std::move(exits);
    for (size_t i = 0; i < m.closing.size(); ++i) {
        if (m.closing[i].done) continue;  // delivered by its collider leaving the world
        m.closing[i].done = true;
        const Impl::Closing x = m.closing[i];
        if (Collider* ca = x.ca.TryGet(); ca && x.cb && x.enteredA) DeliverTrigger(*ca, *x.cb.Get(), false);
        if (Collider* cb = x.cb.TryGet(); cb && x.ca && x.enteredB) DeliverTrigger(*cb, *x.ca.Get(), false);
    }
    m.closing.clear();
    for (auto& [ida, idb] : enters) {
        // Earlier callbacks may have taken either collider out of the world (its exits are done).
        auto p = m.FindPair(ida, idb);
        if (p == m.pairs.end()) continue;
        p->enteredA = true;
        Collider* ca = m.byId.at(ida)->collider;
        Collider* cb = m.byId.at(idb)->collider;
        DeliverTrigger(*ca, *cb, true);
        p = m.FindPair(ida, idb);
        if (p == m.pairs.end()) continue;
        p->enteredB = true;
        DeliverTrigger(*cb, *ca, true);
    }
}

// Calls OnTriggerEnter/Exit(other) on the enabled behaviours of `self`'s side: its object and,
// when it is another one, its rigidbody's object. Objects inactive or being destroyed get nothing.
void PhysicsWorld::DeliverTrigger(Collider& self, Collider& other, bool enter) {
    const Ref<Collider> otherRef(&other);
    GameObject* receivers[2] = {self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != receivers[0]) receivers[1] = rb->gameObject();
    std::vector<Ref<Behaviour>> targets;
    for (GameObject* go : receivers) {
        if (!go || !go->IsAlive() || go->IsBeingDestroyed() || !go->activeInHierarchy()) continue;
        targets.clear();
        for (const auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
        for (const Ref<Behaviour>& ref : targets) {
            if (!otherRef) return;  // never hand out a freed collider
            Behaviour* b = ref.TryGet();
            if (!b || !b->isActiveAndEnabled() || go->IsBeingDestroyed()) continue;
            try {
                if (enter) b->OnTriggerEnter(other);
                else b->OnTriggerExit(other);
            } catch (...) {
                Log::CurrentException(fmt::format("{} of {} on '{}'", enter ? "OnTriggerEnter" : "OnTriggerExit",
                                                  b->TypeName(), go->name()));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

// How far a ray may usefully go: to the far side of everything in the world.
btScalar ReachLength(const btBroadphaseInterface& bp, const btVector3& origin, float maxDistance, float pad) {
    btVector3 mn, mx;
    bp.getBroadphaseAabb(mn, mx);
    btVector3 far;
    for (int i = 0; i < 3; ++i) far[i] = std::max(std::fabs(origin[i] - mn[i]), std::fabs(origin[i] - mx[i]));
    const btScalar reach = far.length() + pad + 1.0f;
    return std::min<btScalar>(maxDistance, reach);
}

bool PrepareCast(const Vector3& direction, float maxDistance, Vector3& unit) {
    if (!(maxDistance >= 0) || !ValidVector(direction)) return false;  // NaN distances fail too
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (len < 1e-5f) return false;
    unit = direction / len;
    return true;
}

QueryFilter MakeFilter(LayerMask mask, QueryTriggerInteraction q, bool global) {
    const bool hit = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
    return QueryFilter{mask, hit};
}

void FillHit(RaycastHit& hit, ColliderEntry& e, const Vector3& point, const btVector3& normal, float distance) {
    hit.point = point;
    hit.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    hit.collider = e.collider;
    hit.rigidbody = e.owner ? e.owner->rb : nullptr;
    hit.transform = e.owner ? e.owner->rb->transform() : e.collider->transform();
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    if (!ValidVector(origin) || !PrepareCast(direction, maxDistance, dir)) return false;
    SyncTransforms();
    Impl& m = *_impl;
    const btVector3 from = ToBt(origin);
    const btScalar length = ReachLength(m.broadphase, from, maxDistance, 0);
    if (length <= 0) return false;
    RayVisitor v(from, ToBt(dir), length);
    v.filter = MakeFilter(mask, triggers, _queriesHitTriggers);
    m.broadphase.rayTest(from, from + ToBt(dir) * length, v);
    if (!v.best.entry) return false;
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
    const btScalar length = ReachLength(m.broadphase, from, maxDistance, 0);
    if (length <= 0) return out;
    std::vector<RayVisitor::Hit> hits;
    RayVisitor v(from, ToBt(dir), length);
    v.filter = MakeFilter(mask, triggers, _queriesHitTriggers);
    v.all = true;
    v.hits = &hits;
    m.broadphase.rayTest(from, from + ToBt(dir) * length, v);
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
    if (!ValidVector(origin) || !(radius >= 0) || !std::isfinite(radius) || !PrepareCast(direction, maxDistance, dir))
        return false;
    if (radius < 1e-5f) return Raycast(origin, direction, &hit, maxDistance, mask, triggers);
    SyncTransforms();
    Impl& m = *_impl;
    const btVector3 from = ToBt(origin);
    const btScalar length = ReachLength(m.broadphase, from, maxDistance, radius);
    if (length <= 0) return false;
    RayVisitor v(from, ToBt(dir), length);
    v.filter = MakeFilter(mask, triggers, _queriesHitTriggers);
    v.radius = radius;
    const btVector3 grow(radius, radius, radius);
    m.broadphase.rayTest(from, from + ToBt(dir) * length, v, -grow, grow);
    if (!v.best.entry) return false;
    FillHit(hit, *v.best.entry, FromBt(v.best.point), v.best.normal, v.best.t);
    return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!ValidVector(center) || !(radius >= 0) || !std::isfinite(radius)) return;
    SyncTransforms();
    Impl& m = *_impl;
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
    if (!e || !e->inWorld) return {};
    btVector3 mn, mx;
    e->shape->getAabb(e->object.getWorldTransform(), mn, mx);
    Bounds b;
    b.SetMinMax(FromBt(mn), FromBt(mx));
    return b;
}

}  // namespace engine
