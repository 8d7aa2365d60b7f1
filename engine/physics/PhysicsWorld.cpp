// The physics world: colliders and bodies joining and leaving, the sync of moved transforms and the fixed step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) { _impl->world.setGravity(ToBt(_gravity)); }

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *_impl;
    // Everything leaves the Bullet world while its entries and shapes are still alive. The back
    // pointers in colliders and rigidbodies are then cleared, because those components may outlive
    // the entries freed below.
    for (auto& [go, o] : m.objects) m.RemoveEntry(*o);
    for (auto& e : m.colliders) e->collider->_entry = nullptr;
    for (auto& b : m.bodies) {
        m.world.removeRigidBody(b->body.get());
        m.Changed();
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
    // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's own setGravity passes them by and each
    // must be given the new value here.
    for (auto& b : _impl->bodies) _impl->ApplyGravity(*b, g);
}

size_t PhysicsWorld::ColliderCount() const { return _impl->colliders.size(); }
size_t PhysicsWorld::BodyCount() const { return _impl->bodies.size(); }
size_t PhysicsWorld::TriggerPairCount() const { return _impl->pairs.size(); }
size_t PhysicsWorld::WorldObjectCount() const { return static_cast<size_t>(_impl->world.getNumCollisionObjects()); }

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& c) {
    // Registering twice is harmless: an existing entry is kept.
    if (c._entry) return;
    Impl& m = *_impl;
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry* e = owned.get();
    e->collider = &c;
    e->id = c.GetInstanceID();
    // colliders and watch run in parallel: slot i of both belongs to the same entry, whose index
    // is i. Both pushes below, and the removal in Remove, must keep it so.
    e->index = m.colliders.size();
    e->object.setUserIndex(detail::kColliderObject);
    e->object.setUserPointer(e);
    m.colliders.push_back(std::move(owned));
    m.watch.push_back({c.gameObject(), e});
    m.byId[e->id] = e;
    c._entry = e;
    c.transform()->WatchPose();  // its moves (and its ancestors') now call for a sync
    m.MarkDirty(*e);  // built and added at the next sync
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c._entry) return;
    _impl->MarkDirty(*c._entry);
}

// Works in two stages: first the collider leaves every table and its entry is freed, then the exit
// callbacks run. Callbacks can run game code that changes the world again, so they must find the
// tables consistent.
void PhysicsWorld::Remove(Collider& c, bool deliverExits) {
    Impl& m = *_impl;
    ColliderEntry* e = c._entry;
    if (!e) return;
    m.Leave(*e);
    m.Detach(*e);
    // Compounds may still hold the shape: it goes once they are rebuilt at the next sync.
    if (e->shape) m.retiredShapes.push_back(std::move(e->shape));
    // Lets the next SyncTransforms past its early return even when no transform has moved.
    m.structureDirty = true;

    // Pairs of this collider, to close once it is out of the world.
    struct Exit {
        // A Ref and not a pointer, because an earlier callback may destroy the other collider
        // before its turn.
        Ref<Collider> other;
        bool otherEntered, selfEntered;
    };
    std::vector<Exit> exits;
    std::erase_if(m.pairs, [&](const Impl::Pair& p) {
        if (p.a != e->id && p.b != e->id) return false;
        const bool selfIsA = p.a == e->id;
        // Exits go only to a side that got its enter. For pair {3, 8} with only enteredA set,
        // removing 8 gives selfIsA false, otherEntered true and selfEntered false, so 3 hears of
        // the exit and 8 does not.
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
            // These are exits UpdateTriggers has queued but not yet delivered. Marking them done
            // makes its loop skip them, so each is delivered once, from here.
            x.done = true;
            const bool selfIsA = x.a == e->id;
            exits.push_back({selfIsA ? x.cb : x.ca, selfIsA ? x.enteredB : x.enteredA, selfIsA ? x.enteredA : x.enteredB});
        }

    m.byId.erase(e->id);
    const size_t idx = e->index;
    if (idx + 1 != m.colliders.size()) {
        // Swap and pop: with five colliders, removing slot 1 moves the one in slot 4 there and
        // sets its index to 1. The assignment destroys the removed entry at once, so `e` must not
        // be used from here on.
        m.colliders[idx] = std::move(m.colliders.back());
        m.colliders[idx]->index = idx;
        m.watch[idx] = m.watch.back();
    }
    m.colliders.pop_back();  // frees the entry
    m.watch.pop_back();
    c._entry = nullptr;

    const Ref<Collider> self(&c);
    for (const Exit& x : exits) {
        // A callback may destroy `c` itself; the rest of the exits are then dropped, as `c` can no
        // longer be handed out.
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
    // No tree of children: a body with many colliders is rebuilt in one pass.
    b->compound = std::make_unique<btCompoundShape>(false);
    // A kinematic body gets mass 0, which Bullet treats as immovable by forces. There is no motion
    // state: poses are written to the body and read back from it directly.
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
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // transform. Left at the identity, a body placed far from the origin would seem to have raced
    // there.
    body.setInterpolationWorldTransform(pose);
    b->written = pose;
    m.ApplyType(*b, _gravity);
    m.ApplyFactors(*b);
    if (!b->kinematic) {
        // Restores the velocities Unregister saved. The factors must be applied before this, as
        // they mask the frozen axes: velocity (2, 3, 4) with factor (1, 0, 1) becomes (2, 0, 4).
        body.setLinearVelocity(ToBt(rb._velocity) * body.getLinearFactor());
        body.setAngularVelocity(ToBt(rb._angularVelocity) * body.getAngularFactor());
    }
    m.AddBody(*b);
    rb._body = b;
    rb.transform()->WatchPose();
    m.bodyByObject[rb.gameObject()] = b;
    m.bodies.push_back(std::move(owned));
    // Makes the next sync visit every watched collider, moved or not, since a new body can change
    // which body they belong to.
    m.ownersDirty = true;
    m.structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    Impl& m = *_impl;
    BodyEntry* b = rb._body;
    if (!b) return;
    // Saved so that registering again carries the motion on. A kinematic body's velocity is only
    // derived from its moves, so the stored values are left alone.
    if (!b->kinematic) {
        rb._velocity = FromBt(b->body->getLinearVelocity());
        rb._angularVelocity = FromBt(b->body->getAngularVelocity());
    }
    m.world.removeRigidBody(b->body.get());
    m.Changed();
    for (ColliderEntry* e : b->colliders) {
        // A collider that left the body earlier is a null slot until the list is tidied.
        if (!e) continue;
        e->owner = nullptr;
        m.MarkDirty(*e);  // joins another body or becomes static at the next sync
    }
    b->colliders.clear();
    auto it = m.bodyByObject.find(rb.gameObject());
    // The object may by now map to another body, whose entry must survive.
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
    // The body is taken out and added again because Bullet fixes its collision group and its place
    // among the simulated bodies when it is added.
    m.world.removeRigidBody(b->body.get());
    m.Changed();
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
        // Comes after the mass, because Bullet stores gravity as a force: mass 2 at acceleration
        // 10 is kept as 20.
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
    // Only moves of transforms that carry a collider or a body, or are above one, matter here.
    if (Transform::WatchedPoseVersion() <= m.syncedVersion && !m.structureDirty) return;
    m.Changed();
    // Transforms stamped later than this have moved since the last sync. With 40 here, one stamped
    // 42 is synced and one stamped 40 is not; syncedVersion itself advances only at the very end.
    const uint64_t since = m.syncedVersion;
    for (auto& b : m.bodies)
        if (WorldStamp(b->rb->transform()) > since) m.TeleportToTransform(*b);
    const bool all = m.ownersDirty;
    for (const Impl::Watch& w : m.watch)
        if (all || WorldStamp(w.go->transform()) > since) m.SyncCollider(*w.entry);
    // The list holds ids, not pointers, so an entry freed since it was queued is simply not found.
    // One the loop above already brought up to date is not synced twice.
    for (uint64_t id : m.dirtyList) {
        const auto it = m.byId.find(id);
        if (it == m.byId.end()) continue;  // left the world meanwhile
        it->second->queued = false;
        if (it->second->dirty) m.SyncCollider(*it->second);
    }
    m.dirtyList.clear();
    m.ownersDirty = false;
    m.FlushGroups();
    // Runs after all colliders are synced, so a body with many changed colliders is rebuilt once.
    // Only then may the retired shapes be freed, as the old compounds still pointed to them.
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
            // Starting from the current pose means a target position alone keeps the rotation, and
            // a target rotation alone keeps the position.
            btTransform target = body.getWorldTransform();
            if (b.hasTargetPosition) target.setOrigin(ToBt(b.targetPosition));
            if (b.hasTargetRotation) target.setRotation(ToBt(b.targetRotation));
            body.setWorldTransform(target);  // kinematic: Bullet derives the velocity of this move
            // A dynamic body is teleported instead: both transforms move together, and it is woken
            // so that the step handles it at its new place.
            if (!b.kinematic) {
                body.setInterpolationWorldTransform(target);
                body.activate(true);
            }
        }
        if (b.kinematic || !body.isActive()) continue;
        const Rigidbody& rb = *b.rb;
        if (!b.angularAcceleration.isZero()) {
            // An acceleration of 10 over a step of 0.02 adds 0.2 to the angular velocity, less on
            // axes the factor limits. It is cleared after use, so it acts for one step.
            body.setAngularVelocity(body.getAngularVelocity() + b.angularAcceleration * fixedDelta * body.getAngularFactor());
            b.angularAcceleration.setZero();
        }
        // Dividing by 1 + drag * dt never reverses the motion, however large the drag: drag 5 at
        // 0.02 keeps about 0.91 of the speed, drag 100 keeps a third.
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
        // A dynamic body whose pose equals the last one written is skipped, so resting bodies
        // cause no transform writes. A requested target counts as a move for kinematic bodies too.
        const bool moved = b.hasTargetPosition || b.hasTargetRotation || (!b.kinematic && !(pose == b.written));
        b.hasTargetPosition = b.hasTargetRotation = false;
        b.angularAcceleration.setZero();
        if (!moved) continue;
        b.written = pose;
        b.rb->transform()->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        m.MoveColliders(b);
    }
    m.FlushGroups();
    // Moves past the stamps of the writes above, so the next sync does not take them for moves by
    // code; MoveColliders has already dealt with the colliders.
    m.syncedVersion = Transform::PoseVersion();
    m.Changed();

    // Last, because its callbacks may move transforms or remove colliders. Such moves are stamped
    // after syncedVersion and so are picked up by the next sync.
    UpdateTriggers();
}

}  // namespace engine
