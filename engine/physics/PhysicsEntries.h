#pragma once
// The Bullet side of colliders and bodies, shared by the physics sources only (game code never
// includes this header).
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;

namespace detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Bullet objects carry one of these in their user index.
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

// Broadphase groups: static solids collide with dynamic bodies; query-only objects (triggers,
// the colliders of bodies) collide with nothing and are only visited by queries.
inline constexpr int kDynamicGroup = 1;
inline constexpr int kStaticGroup = 2;
inline constexpr int kKinematicGroup = 4;
inline constexpr int kQueryGroup = 64;

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    uint64_t id = 0;    // the collider's instance id: creation order
    size_t index = 0;   // slot in the world's collider list
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale{0.0f};  // lossy scale the shape was built for
    // Seen by queries and triggers; for a static solid collider also the object bodies hit.
    btCollisionObject object;
    BodyEntry* owner = nullptr;  // the body the collider belongs to
    btTransform localToBody = btTransform::getIdentity();
    bool inWorld = false;
    bool solid = false;    // in the world as a static collision object
    bool trigger = false;  // isTrigger as last synced
    bool dirty = true;     // shape or membership must be rebuilt at the next sync
    bool queued = false;   // on the world's list of dirty entries
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    size_t index = 0;  // slot in the world's body list
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> colliders;  // those it owns, in creation order
    btTransform written = btTransform::getIdentity();  // the pose last written to the transform
    btVector3 angularAcceleration{0, 0, 0};              // AddTorque(Acceleration) until the next step
    bool compoundDirty = true;
    bool kinematic = false;  // as added to the world
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    Vector3 targetPosition{0.0f};
    Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace detail
}  // namespace engine
