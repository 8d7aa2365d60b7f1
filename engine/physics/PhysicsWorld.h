#pragma once
// The runtime's physics world: owns the Bullet world, the colliders' and bodies' Bullet
// objects, and the trigger pairs. Reached as Runtime::Current().System<PhysicsWorld>().
//
// Each fixed step (OnFixedStep, after the FixedUpdate hooks): transforms moved by code go into
// the world, the world steps by exactly the fixed delta, simulated bodies write their poses to
// their transforms, then trigger enters and exits are delivered.
//
// Triggers: a pair is a trigger collider overlapping any other collider (trigger or not) that
// is not on the same body. A rigidbody on either side is not required: static trigger volumes
// report static colliders too. Enter and exit go to the enabled behaviours of both sides (each
// side is the collider's object and, when different, its rigidbody's object), pairs in order of
// collider creation, the older collider's side first; exits of a step before its enters. When a
// collider leaves the world (disabled, its object deactivated or destroyed, the collider
// destroyed) its exits are delivered at once, while it is still alive: first to the other side,
// then to its own side if that object is still active and not being destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Geometry.h"
#include "engine/math/Types.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();

    Vector3 gravity() const { return _gravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    // Brings colliders and bodies whose transforms changed since the last sync into the world.
    void SyncTransforms();

    // Queries (Physics forwards here; see Physics.h for their rules).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       LayerMask mask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                    LayerMask mask, QueryTriggerInteraction triggers);
    void OverlapSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out);

    // Counts for tests and benchmarks.
    size_t ColliderCount() const;
    size_t BodyCount() const;
    size_t TriggerPairCount() const;
    // Bullet objects in the world: each body, and two for each object with colliders.
    size_t WorldObjectCount() const;
    uint64_t StepCount() const { return _steps; }

    void OnFixedStep(float fixedDelta) override;
    void OnComponentDestroyed(Component& c) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Register(Collider& c);
    void Unregister(Collider& c) { Remove(c, true); }
    void Drop(Collider& c) { Remove(c, false); }  // out without trigger exits (collider half destroyed)
    void Remove(Collider& c, bool deliverExits);
    void ColliderChanged(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void BodyTypeChanged(Rigidbody& rb);
    void BodyMassChanged(Rigidbody& rb);
    void BodyConstraintsChanged(Rigidbody& rb);
    Bounds ColliderBounds(const Collider& c);
    void UpdateTriggers();
    void DeliverTrigger(Collider& self, Collider& other, bool enter);

    std::unique_ptr<Impl> _impl;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
    uint64_t _steps = 0;
};

}  // namespace engine
