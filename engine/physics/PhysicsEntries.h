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
inline constexpr int kColliderObject = 1;  // stands for one collider (its entry is the user pointer)
inline constexpr int kBodyObject = 2;
inline constexpr int kObjectProxy = 3;  // stands for the colliders of an object with several
inline constexpr int kSolidProxy = 4;   // the static solid colliders of one game object, for bodies

// Broadphase groups: static solids collide with dynamic bodies; the entries that stand for an
// object's colliders collide with nothing and are only visited by queries and triggers.
inline constexpr int kDynamicGroup = 1;
inline constexpr int kStaticGroup = 2;
inline constexpr int kKinematicGroup = 4;
inline constexpr int kQueryGroup = 64;

struct BodyEntry;
struct ObjectEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    uint64_t id = 0;    // the collider's instance id: creation order
    size_t index = 0;   // slot in the world's collider list
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale{0.0f};  // lossy scale the shape was built for
    // The collider's shape at its pose, for the exact tests of queries and triggers. It is not
    // in the world itself: its object's entry stands for it there.
    btCollisionObject object;
    BodyEntry* owner = nullptr;  // the body the collider belongs to
    size_t bodySlot = 0;         // its place in the body's colliders
    btTransform localToBody = btTransform::getIdentity();
    ObjectEntry* group = nullptr;  // its object's entry while it is in the world
    size_t slot = 0;               // its place in the group's members
    btTransform localToObject = btTransform::getIdentity();
    bool inWorld = false;  // a member of its object's entry
    bool solid = false;    // static and not a trigger: bodies hit it
    bool trigger = false;  // isTrigger as last synced
    bool dirty = true;     // shape or membership must be rebuilt at the next sync
    bool queued = false;   // on the world's list of dirty entries
};

// The colliders of one game object as the Bullet world sees them: one broadphase entry for all
// of them (queries and triggers test the members one by one) and one static object holding the
// solid ones for bodies to hit. However many colliders an object has, the world keeps two
// entries for it, so their sync is linear in their number.
struct ObjectEntry {
    const void* key = nullptr;            // the game object, as the world's table knows it (never read)
    std::vector<ColliderEntry*> members;  // in id order; a member that left is null until the next sync
    size_t liveMembers = 0;
    btCompoundShape queryShape{false};  // no tree of children: built in one pass, tested in one
    btCollisionObject query;  // the lone member's own shape, or queryShape when there are several
    btCompoundShape solidShape{false};
    btCollisionObject solid;  // the lone solid member's own shape, or solidShape when there are several
    size_t solids = 0;                   // members bodies hit
    ColliderEntry* loneSolid = nullptr;  // the one, when there is one
    bool queryInWorld = false;
    bool solidInWorld = false;
    bool queryDirty = true;  // members, their shapes or places changed: the broadphase shape is rebuilt
    bool solidDirty = true;  // the same for the solid members: the solid object is rebuilt
    bool queued = false;     // on the world's list of entries to bring up to date
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    size_t index = 0;  // slot in the world's body list
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Those it owns, in creation order once tidied; one that left is null until then.
    std::vector<ColliderEntry*> colliders;
    bool collidersUntidy = false;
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
