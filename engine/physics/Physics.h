#pragma once
// Scene queries and global physics settings of the current runtime's PhysicsWorld.
//
// Every query first brings transforms moved by code into the world, so it sees this frame's
// poses. Triggers: QueryTriggerInteraction::UseGlobal follows queriesHitTriggers(), which is
// true by default (triggers included); projectiles pass Ignore. Rays and sphere casts that
// start inside a collider do not report it, unless they start on its surface (or a hair
// under it) heading in: that is a hit at distance 0, so a mover whose step ended on a surface
// hits it with the next step. A ray that ends exactly on a surface hits it. A disabled collider or an inactive object is never
// reported. Directions need not be unit length; a zero direction or negative distance finds nothing.
#include <limits>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Geometry.h"
#include "engine/math/Types.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

ENGINE_ENUM(QueryTriggerInteraction, int, UseGlobal = 0, Ignore = 1, Collide = 2);

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        LayerMask layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first (equal distances in collider creation order).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              LayerMask layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere; the first collider it would touch. Colliders the sphere already overlaps
    // at the origin are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask layerMask = LayerMask::DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, in collider creation order; a fresh list per call.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask layerMask = LayerMask::Everything,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `results` (cleared first): a list the caller keeps allocates nothing once grown.
    static void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                              LayerMask layerMask = LayerMask::Everything,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's buffer: the first bufferSize of that order; returns how many it wrote.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, Collider* results[], int bufferSize,
                                     LayerMask layerMask = LayerMask::Everything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Two colliders' shapes placed at the given poses (the poses of their transforms; centre and
    // scale from the colliders). When they overlap: true, `direction` the unit vector to move A
    // out of B and `distance` how far. Otherwise false with a zero direction and distance.
    static bool ComputePenetration(const Collider& colliderA, const Vector3& positionA, const Quaternion& rotationA,
                                   const Collider& colliderB, const Vector3& positionB, const Quaternion& rotationB,
                                   Vector3& direction, float& distance);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Brings transforms moved by code into the world now (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace engine
