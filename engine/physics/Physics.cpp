/*
 * Forwards scene queries and settings to the PhysicsWorld that is current at the moment of the
 * call, so no world is kept here between calls. ComputePenetration is the exception: it builds two
 * temporary shapes at the poses it is given and runs Bullet's closest-point test on them directly,
 * without asking the world. The only state held here is a per-thread list that
 * OverlapSphereNonAlloc reuses.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit asks only for yes or no: the world still looks for the closest collider but
    // skips filling in a result.
    return PhysicsWorld::Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers, out);
    return out;
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, LayerMask layerMask,
                            QueryTriggerInteraction triggers) {
    PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers, results);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider* results[], int bufferSize,
                                   LayerMask layerMask, QueryTriggerInteraction triggers) {
    // A null buffer or a size of zero or less returns before the query runs, so the world is not
    // synced either.
    if (!results || bufferSize <= 0) return 0;
    thread_local std::vector<Collider*> found;  // kept between calls: no allocation once grown
    PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers, found);
    // The world has cleared and refilled the list, so nothing from an earlier call is left in it.
    // With 10 colliders found and a buffer of 4, the first 4 in creation order are copied and 4 is
    // returned; slots past the returned count keep their old contents.
    const int n = std::min(bufferSize, static_cast<int>(found.size()));
    std::copy_n(found.begin(), n, results);
    return n;
}

bool Physics::ComputePenetration(const Collider& colliderA, const Vector3& positionA, const Quaternion& rotationA,
                                 const Collider& colliderB, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
    // Both outputs are reset before any early return, which is what lets a false result come with
    // a zero direction and distance.
    direction = Vector3(0.0f);
    distance = 0.0f;
    // Turns a collider and a pose into a Bullet transform and passes back the scale for its shape.
    // The shape gets absolute scales because a size cannot be negative, but the centre offset uses
    // the signed scale so that a mirrored collider stays on its mirrored side. With centre x = 1
    // and scale x = -2, the shape is built for scale 2 and sits at x = -2 before rotation. The
    // rotation is normalised first, since a quaternion of another length would distort the offset.
    auto place = [](const Collider& c, const Vector3& p, const Quaternion& q, Vector3& scale) {
        const Quaternion r = glm::normalize(q);
        scale = c.transform()->lossyScale();
        scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
        return ToBt(p + r * (c.center() * c.transform()->lossyScale()), r);
    };
    Vector3 scaleA, scaleB;
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = place(colliderA, positionA, rotationA, scaleA);
    input.m_transformB = place(colliderB, positionB, rotationB, scaleB);
    const auto shapeA = colliderA.CreateShape(scaleA);
    const auto shapeB = colliderB.CreateShape(scaleB);
    // Nearly sharp boxes here (the world's boxes round their edges more, for the solver); a
    // zero margin would leave EPA degenerate on aligned boxes.
    for (btCollisionShape* s : {shapeA.get(), shapeB.get()})
        if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) s->setMargin(std::min<btScalar>(s->getMargin(), 1e-3f));
    // These are plain pointers into shapeA and shapeB, which must stay alive until the detector
    // has run.
    auto* convexA = static_cast<const btConvexShape*>(shapeA.get());
    auto* convexB = static_cast<const btConvexShape*>(shapeB.get());

    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(convexA, convexB, &simplex, &epa);
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // The normal points from B towards A: the way out for A.
    if (!result.m_hasResult || !(result.m_distance < 0)) return false;
    const btVector3 n = result.m_normalOnBInWorld;
    // Normalising a vector of almost no length would divide by nearly zero, so without a usable
    // normal the answer is no overlap.
    if (n.fuzzyZero()) return false;
    direction = FromBt(n.normalized());
    // A signed distance of -0.25 becomes 0.25: moving A by direction times distance brings the
    // shapes to touching.
    distance = -result.m_distance;
    return true;
}

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Current().SetGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Current().SetQueriesHitTriggers(hit); }
void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

}  // namespace engine
