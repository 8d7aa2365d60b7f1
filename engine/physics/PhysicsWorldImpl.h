#pragma once
// The physics world's inside, shared by its files (world and bodies, triggers, queries): the
// Bullet world, the collider and body entries, and the small helpers they all use.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace physics_detail {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FromBt;
using detail::ObjectEntry;
using detail::ToBt;

// Slow bodies fall asleep after two seconds below these (m/s, rad/s).
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

// The latest own change of any transform from t up to its root.
inline uint64_t WorldStamp(const Transform* t) {
    // A parent's move counts as the child's: with stamps 5 on the child and 9 on its parent the
    // result is 9, so a sync last done at 7 picks the child up.
    uint64_t stamp = 0;
    for (; t; t = t->parent()) stamp = std::max(stamp, t->PoseStamp());
    return stamp;
}

// Mirroring is dropped: (-2, 1, 1) becomes (2, 1, 1), so shapes get no negative sizes and a
// flipped sign alone causes no rebuild.
inline Vector3 AbsScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

inline bool NearlySame(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // lets through differences of roughly 0.003 rad.
    return std::fabs(qa.dot(qb)) > 1.0f - eps;
}

// Calls visit(entry) for each collider a broadphase entry stands for: the lone collider of its
// object, or each member of an object with several.
template <class Visit>
inline void ForEachMember(const btCollisionObject* o, Visit&& visit) {
    if (!o) return;
    if (o->getUserIndex() == detail::kColliderObject) {
        visit(*static_cast<ColliderEntry*>(o->getUserPointer()));
    } else if (o->getUserIndex() == detail::kObjectProxy) {
        for (ColliderEntry* e : static_cast<const ObjectEntry*>(o->getUserPointer())->members)
            if (e) visit(*e);
    }
}

// Which colliders a query may report.
struct QueryFilter {
    LayerMask mask;
    bool hitTriggers = true;

    bool Accepts(const ColliderEntry& e) const {
        const Collider& c = *e.collider;
        if (!mask.Contains(c.gameObject()->layer())) return false;
        return hitTriggers || !c.isTrigger();
    }
};

// Where an object's colliders sit: its transform's position and rotation.
inline btTransform ObjectFrame(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// Volume of a collider shape, to share a body's mass among its colliders.
inline btScalar ShapeVolume(const btCollisionShape& s) {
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
            // A cylinder plus two half spheres. Radius 0.5 and half height 0.5 give about 0.785 +
            // 0.524 = 1.309.
            return pi * r * r * 2 * c.getHalfHeight() + 4.0f / 3.0f * pi * r * r * r;
        }
        default: {
            // Other shapes count with their bounding box, which is enough for a mass share but
            // larger than the true volume of a rounded or slanted shape.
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

inline bool ValidVector(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Colliders in id order, each once: queries and trigger updates report a deterministic order.
inline void SortUniqueById(std::vector<ColliderEntry*>& v) {
    // Sorting by id puts repeats of one entry side by side, which std::unique needs; this relies
    // on ids being distinct between entries.
    std::sort(v.begin(), v.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    using BodyEntry = detail::BodyEntry;
    using ColliderEntry = detail::ColliderEntry;
    using ObjectEntry = detail::ObjectEntry;

    struct Pair {
        uint64_t a, b;  // collider ids, a < b
        // Which sides got their enter (and so are owed an exit).
        bool enteredA = false, enteredB = false;
    };

    // Declaration order matters: each Bullet part is built from those above it, and destruction
    // runs in reverse, so the world goes before the solver, broadphase and dispatcher it uses.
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
    std::vector<uint64_t> dirtyList;  // ids: an entry that leaves meanwhile is simply not found
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<uint64_t, ColliderEntry*> byId;
    // One entry per game object with colliders in the world (an entry left empty goes at the
    // next update), and those to bring up to date.
    std::unordered_map<const GameObject*, std::unique_ptr<ObjectEntry>> objects;
    std::vector<ObjectEntry*> objectQueue;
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
    // Transform changes stamped up to this version are already in the world; only later stamps
    // count as moves.
    uint64_t syncedVersion = 0;
    // The broadphase's bounds as of the last change to it: rays between changes reuse them.
    bool boundsKnown = false;
    btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    bool structureDirty = false;
    // Set when a body joins or leaves, since that can change the owner of colliders that did not
    // move.
    bool ownersDirty = false;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // freed once compounds are rebuilt
    std::vector<ColliderEntry*> overlapScratch;

    Impl() {
        // Bullet then refreshes boxes of active objects only. Collider objects are kept asleep, so
        // whoever moves one must call updateSingleAabb itself.
        world.setForceUpdateAllAabbs(false);  // static objects are updated when they move
    }

    void Changed() { boundsKnown = false; }

    void Bounds(btVector3& mn, btVector3& mx) {
        if (!boundsKnown) {
            broadphase.getBroadphaseAabb(boundsMin, boundsMax);
            boundsKnown = true;
        }
        mn = boundsMin;
        mx = boundsMax;
    }

    // How far a ray may usefully go: to the far side of everything in the world.
    btScalar ReachLength(const btVector3& origin, float maxDistance, float pad) {
        btVector3 mn, mx;
        Bounds(mn, mx);
        btVector3 far;
        // Takes the farther face on each axis. From the origin with bounds -1 to 3, far is (3, 3,
        // 3), its length about 5.2, and the reach 6.2 with no pad. An infinite maxDistance thus
        // becomes a finite ray, while a maxDistance of 4 stays 4.
        for (int i = 0; i < 3; ++i) far[i] = std::max(std::fabs(origin[i] - mn[i]), std::fabs(origin[i] - mx[i]));
        const btScalar reach = far.length() + pad + 1.0f;
        return std::min<btScalar>(maxDistance, reach);
    }

    void MarkDirty(ColliderEntry& e) {
        e.dirty = true;
        if (!e.queued) {
            e.queued = true;
            dirtyList.push_back(e.id);
        }
        structureDirty = true;
    }

    BodyEntry* FindOwner(const Transform* t) const {
        if (bodyByObject.empty()) return nullptr;
        // The search starts at the collider's own object, so the nearest body wins; null means the
        // collider is static.
        for (; t; t = t->parent()) {
            auto it = bodyByObject.find(t->gameObject());
            if (it != bodyByObject.end()) return it->second;
        }
        return nullptr;
    }

    std::vector<Pair>::iterator FindPair(uint64_t a, uint64_t b) {
        // Pairs are stored with the smaller id first, so a lookup of (9, 4) searches for (4, 9). A
        // missing pair gives pairs.end().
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
        // The margin also catches bodies that rest on the object with a small gap between the
        // boxes.
        const btVector3 pad(0.05f, 0.05f, 0.05f);
        physics_detail::WakeBodies cb;
        broadphase.aabbTest(mn - pad, mx + pad, cb);
    }

    // --- Object entries: the members of an object, its broadphase entry and its solids ----

    ObjectEntry& GroupFor(const GameObject* go) {
        std::unique_ptr<ObjectEntry>& slot = objects[go];
        if (!slot) {
            slot = std::make_unique<ObjectEntry>();
            slot->key = go;
            slot->query.setCollisionShape(&slot->queryShape);
            slot->solid.setUserIndex(detail::kSolidProxy);
            slot->solid.setUserPointer(slot.get());
        }
        return *slot;
    }

    void Queue(ObjectEntry& o) {
        if (o.queued) return;
        o.queued = true;
        objectQueue.push_back(&o);
    }

    void Join(ColliderEntry& e, ObjectEntry& o) {
        e.group = &o;
        e.slot = o.members.size();
        o.members.push_back(&e);
        ++o.liveMembers;
        e.inWorld = true;
        o.queryDirty = true;
        if (e.solid) o.solidDirty = true;
        Queue(o);
    }

    // Out of queries at once; the entry's shapes follow at the next update.
    void Leave(ColliderEntry& e) {
        if (!e.inWorld) return;
        ObjectEntry& o = *e.group;
        o.members[e.slot] = nullptr;
        --o.liveMembers;
        o.queryDirty = true;
        if (e.solid) o.solidDirty = true;
        Queue(o);
        e.inWorld = false;
        e.group = nullptr;
        structureDirty = true;
    }

    void RemoveSolid(ObjectEntry& o) {
        if (!o.solidInWorld) return;
        WakeAround(o.solid);  // what rested on it must fall
        world.removeCollisionObject(&o.solid);
        o.solidInWorld = false;
        Changed();
    }

    void RemoveEntry(ObjectEntry& o) {
        RemoveSolid(o);
        if (o.queryInWorld) world.removeCollisionObject(&o.query);
        o.queryInWorld = false;
        Changed();
    }

    static void FillCompound(btCompoundShape& compound, const std::vector<ColliderEntry*>& members, bool solidOnly) {
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (ColliderEntry* m : members)
            if (!solidOnly || m->solid) compound.addChildShape(m->localToObject, m->shape.get());
        compound.recalculateLocalAabb();
    }

    // Brings one object's entries in line with its members: one pass over them. A lone collider
    // (or lone solid) stands for itself with its own shape and pose, as if it had no object
    // entry; several share a compound placed at the object.
    void UpdateGroup(ObjectEntry& o) {
        o.queued = false;
        if (o.liveMembers != o.members.size()) std::erase(o.members, nullptr);
        if (o.members.empty()) {
            RemoveEntry(o);
            return;  // the entry itself goes after the update (see FlushGroups)
        }
        if (o.queryDirty) {
            const auto byId = [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; };
            if (!std::is_sorted(o.members.begin(), o.members.end(), byId))
                std::sort(o.members.begin(), o.members.end(), byId);
            for (size_t i = 0; i < o.members.size(); ++i) o.members[i]->slot = i;
            if (o.members.size() > 1) {
                FillCompound(o.queryShape, o.members, false);
                o.query.setCollisionShape(&o.queryShape);
                o.query.setUserIndex(detail::kObjectProxy);
                o.query.setUserPointer(&o);
            } else {
                o.query.setCollisionShape(o.members.front()->shape.get());
                o.query.setUserIndex(detail::kColliderObject);
                o.query.setUserPointer(o.members.front());
            }
        }
        if (o.queryDirty || o.solidDirty) {
            o.solids = 0;
            for (ColliderEntry* m : o.members)
                if (m->solid && ++o.solids == 1) o.loneSolid = m;
        }
        const ColliderEntry& first = *o.members.front();
        const btTransform frame = o.members.size() > 1 || o.solids > 1
                                      ? physics_detail::ObjectFrame(*first.collider->transform())
                                      : first.object.getWorldTransform();
        o.query.setWorldTransform(o.members.size() > 1 ? frame : first.object.getWorldTransform());
        if (o.queryInWorld) {
            world.updateSingleAabb(&o.query);
        } else {
            // Not simulated: its box changes only when it is updated here.
            o.query.forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(&o.query, detail::kQueryGroup, 0);
            o.queryInWorld = true;
        }
        Changed();

        if (o.solidDirty) {
            RemoveSolid(o);
            if (o.solids > 1) FillCompound(o.solidShape, o.members, true);
        }
        if (o.solids > 0) {
            const btTransform& pose = o.solids == 1 ? o.loneSolid->object.getWorldTransform() : frame;
            if (!o.solidInWorld) {
                o.solid.setCollisionShape(o.solids == 1 ? o.loneSolid->shape.get() : &o.solidShape);
                o.solid.setWorldTransform(pose);
                o.solid.forceActivationState(ISLAND_SLEEPING);
                world.addCollisionObject(&o.solid, detail::kStaticGroup, detail::kDynamicGroup);
                o.solidInWorld = true;
                WakeAround(o.solid);
            } else if (!physics_detail::NearlySame(pose, o.solid.getWorldTransform())) {
                WakeAround(o.solid);
                o.solid.setWorldTransform(pose);
                world.updateSingleAabb(&o.solid);
                WakeAround(o.solid);
            } else {
                o.solid.setWorldTransform(pose);
                world.updateSingleAabb(&o.solid);
            }
        }
        o.queryDirty = o.solidDirty = false;
    }

    // Updates the queued objects; those left without members go.
    void FlushGroups() {
        for (ObjectEntry* o : objectQueue) UpdateGroup(*o);
        for (ObjectEntry* o : objectQueue)
            if (o->members.empty()) objects.erase(static_cast<const GameObject*>(o->key));
        objectQueue.clear();
    }

    // --- Bodies and their colliders ---------------------------------------------------------

    void Detach(ColliderEntry& e) {
        if (!e.owner) return;
        e.owner->colliders[e.bodySlot] = nullptr;
        e.owner->collidersUntidy = true;
        e.owner->compoundDirty = true;
        e.owner = nullptr;
    }

    void Attach(ColliderEntry& e, BodyEntry& b) {
        if (!b.colliders.empty() && b.colliders.back() && b.colliders.back()->id > e.id) b.collidersUntidy = true;
        e.bodySlot = b.colliders.size();
        b.colliders.push_back(&e);
        e.owner = &b;
        b.compoundDirty = true;
    }

    // The body's colliders without gaps, in creation order.
    static void Tidy(BodyEntry& b) {
        if (!b.collidersUntidy) return;
        std::erase(b.colliders, nullptr);
        std::sort(b.colliders.begin(), b.colliders.end(),
                  [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
        for (size_t i = 0; i < b.colliders.size(); ++i) b.colliders[i]->bodySlot = i;
        b.collidersUntidy = false;
    }

    void SyncCollider(ColliderEntry& e) {
        Collider& c = *e.collider;
        const Transform* t = c.transform();
        const Vector3 scale = physics_detail::AbsScale(t->lossyScale());
        const btTransform pose = detail::ToBt(t->TransformPoint(c.center()), t->rotation());
        const bool trigger = c.isTrigger();
        BodyEntry* owner = FindOwner(t);
        ObjectEntry& group = e.group ? *e.group : GroupFor(c.gameObject());

        const bool rebuildShape = e.dirty || !e.shape || scale != e.shapeScale;
        const bool solid = !owner && !trigger;
        if (rebuildShape) {
            if (e.shape) retiredShapes.push_back(std::move(e.shape));
            e.shape = c.CreateShape(scale);
            e.shapeScale = scale;
            e.object.setCollisionShape(e.shape.get());
            if (e.owner) e.owner->compoundDirty = true;
            group.queryDirty = true;
        }
        if (rebuildShape || solid != e.solid) group.solidDirty = group.solidDirty || solid || e.solid;
        e.solid = solid;
        if (trigger != e.trigger && e.owner) e.owner->compoundDirty = true;
        e.trigger = trigger;
        if (owner != e.owner) {
            Detach(e);
            if (owner) Attach(e, *owner);
        }
        if (owner) {
            const btTransform local = owner->body->getWorldTransform().inverse() * pose;
            if (!physics_detail::NearlySame(local, e.localToBody)) {
                e.localToBody = local;
                if (!trigger) owner->compoundDirty = true;
            }
        }
        const btTransform local = physics_detail::ObjectFrame(*t).inverse() * pose;
        if (!physics_detail::NearlySame(local, e.localToObject)) {
            e.localToObject = local;
            group.queryDirty = true;
            if (solid) group.solidDirty = true;
        }
        e.object.setWorldTransform(pose);
        if (!e.inWorld) Join(e, group);
        else Queue(group);
        e.dirty = false;
    }

    // A body's inertia about its origin, from its solid colliders (off-axis terms dropped).
    // The colliders are tidy (see ApplyMass).
    btVector3 Inertia(const BodyEntry& b, btScalar mass) const {
        btScalar volume = 0;
        for (const ColliderEntry* e : b.colliders)
            if (!e->trigger) volume += physics_detail::ShapeVolume(*e->shape);
        if (volume <= 0) return btVector3(1, 1, 1) * (mass / 6.0f);  // no shape: a unit box
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (const ColliderEntry* e : b.colliders) {
            if (e->trigger) continue;
            // Mass is shared by volume: for mass 8 and volumes 1 and 3 the shares are 2 and 6.
            const btScalar m = mass * physics_detail::ShapeVolume(*e->shape) / volume;
            btVector3 local;
            e->shape->calculateLocalInertia(m, local);
            const btMatrix3x3& r = e->localToBody.getBasis();
            // Turns the shape's own diagonal inertia into the body's axes, as R * I *
            // transpose(R).
            btMatrix3x3 rotated = r.scaled(local) * r.transpose();
            const btVector3 d = e->localToBody.getOrigin();
            const btScalar d2 = d.length2();
            // The parallel axis term for a shape away from the body's origin. Mass 2 at (0, 3, 0)
            // adds 18 about x and z and nothing about y.
            btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                              -d.y() * d.x(), d2 - d.y() * d.y(), -d.y() * d.z(),  //
                              -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
            for (int i = 0; i < 3; ++i) sum[i] += rotated[i] + shift[i] * m;
        }
        btVector3 inertia(sum[0][0], sum[1][1], sum[2][2]);
        // Written as a negated comparison so that NaN is replaced as well as zero and negative
        // values.
        for (int i = 0; i < 3; ++i)
            if (!(inertia[i] > 0)) inertia[i] = mass / 6.0f;
        return inertia;
    }

    void ApplyMass(BodyEntry& b) {
        Tidy(b);
        const Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (rb.isKinematic()) body.setMassProps(0, btVector3(0, 0, 0));
        else body.setMassProps(rb.mass(), Inertia(b, rb.mass()));
        body.updateInertiaTensor();
    }

    void ApplyGravity(BodyEntry& b, const Vector3& g) {
        const Rigidbody& rb = *b.rb;
        // The acceleration is stored as a force for the current mass, so the mass must be set
        // first: mass 2 under -9.81 gives -19.62 on y.
        b.body->setGravity(rb.useGravity() && !rb.isKinematic() ? detail::ToBt(g) : btVector3(0, 0, 0));
    }

    void ApplyFactors(BodyEntry& b) {
        const RigidbodyConstraints k = b.rb->constraints();
        // Returns a multiplier, 0 for a frozen axis and 1 for a free one.
        auto free = [&](RigidbodyConstraints f) { return HasAny(k, f) ? 0.0f : 1.0f; };
        b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                          free(RigidbodyConstraints::FreezePositionY),
                                          free(RigidbodyConstraints::FreezePositionZ)));
        b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                           free(RigidbodyConstraints::FreezeRotationY),
                                           free(RigidbodyConstraints::FreezeRotationZ)));
        // The factors restrain later changes only; speed already present along a newly frozen axis
        // has to be removed here.
        b.body->setLinearVelocity(b.body->getLinearVelocity() * b.body->getLinearFactor());
        b.body->setAngularVelocity(b.body->getAngularVelocity() * b.body->getAngularFactor());
    }

    void AddBody(BodyEntry& b) {
        Changed();
        // Kinematic bodies meet dynamic ones only, while dynamic bodies also meet statics and each
        // other. Bullet needs both masks to agree before it forms a pair.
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
            // Bullet skips sleeping bodies when it derives velocities from kinematic moves, so a
            // kinematic body is kept from falling asleep.
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // The forced call is needed because setActivationState does not leave
            // DISABLE_DEACTIVATION, which a formerly kinematic body still has.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
    }

    void RebuildCompound(BodyEntry& b) {
        Tidy(b);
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
        const btTransform pose = detail::ToBt(t->position(), t->rotation());
        b.body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between these two poses; setting
        // both makes the jump carry no speed into contacts.
        b.body->setInterpolationWorldTransform(pose);
        b.written = pose;
        if (!b.kinematic) b.body->activate(true);
        world.updateSingleAabb(b.body.get());
    }

    // After a body moved: its colliders follow, and their objects' entries at the next flush.
    void MoveColliders(BodyEntry& b) {
        const btTransform& pose = b.body->getWorldTransform();
        for (ColliderEntry* e : b.colliders) {
            if (!e || !e->inWorld) continue;
            e->object.setWorldTransform(pose * e->localToBody);
            Queue(*e->group);
        }
    }
};

}  // namespace engine
