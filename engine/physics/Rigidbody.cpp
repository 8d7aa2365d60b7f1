/*
 * Lets game code set up and drive a Bullet body. The fields here keep the settings, while the
 * simulated state sits in an entry that _body points to between registering on enable and
 * unregistering on disable or destruction. Setters store the value first and then tell the physics
 * world, which reads it back from this object. Without an entry, pose and velocity reads fall back
 * to the transform and the stored velocities, and forces and move targets are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
// Null when no runtime is current or it has no physics world, so the destructor and OnDisable can
// still run then and simply skip unregistering.
PhysicsWorld* World() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindSystem<PhysicsWorld>() : nullptr;
}
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// True means the value was rejected and logged, so callers return at once. One NaN or infinite
// component is enough.
bool Refuse(const Vector3& v, const char* what) {
    if (Finite(v)) return false;
    Log::Errorf("Rigidbody.{}: the value must be finite", what);
    return true;
}
}  // namespace

ENGINE_COMPONENT(Rigidbody);

void Rigidbody::Fields(FieldVisitor& v) {
    v("mass", _mass);
    v("drag", _drag);
    v("angularDrag", _angularDrag);
    v("useGravity", _useGravity);
    v("isKinematic", _isKinematic);
    // A set of flags: stored as its number.
    int constraints = static_cast<int>(_constraints);
    v("constraints", constraints);
    // Copied back because a visitor that loads data writes to the local int, not to the field.
    _constraints = static_cast<RigidbodyConstraints>(constraints);
}

Rigidbody::~Rigidbody() {
    if (_body)
        if (PhysicsWorld* w = World()) w->Unregister(*this);
}

void Rigidbody::OnEnable() {
    // Values read from files skip the setters' checks.
    if (!std::isfinite(_mass)) _mass = 1.0f;
    // The finite check has to come first: std::max(NaN, 1e-7f) returns its first argument, so a
    // NaN mass would pass through here.
    _mass = std::max(_mass, 1e-7f);
    // Written as a negated >= so that NaN, for which each comparison is false, becomes 0 along
    // with negative values.
    if (!(_drag >= 0)) _drag = 0;
    if (!(_angularDrag >= 0)) _angularDrag = 0;
    PhysicsWorld::Current().Register(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = World()) w->Unregister(*this);
}

// NaN and infinity leave the old mass in place; zero and negative values become 1e-7.
void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass)) return;
    _mass = std::max(mass, 1e-7f);
    if (_body) World()->BodyMassChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    // Stored before the call below, since the world is handed only this object and has to find the
    // new value in it.
    _isKinematic = kinematic;
    if (_body) World()->BodyTypeChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    // Switching gravity goes through the same world update as a change of mass.
    if (_body) World()->BodyMassChanged(*this);
}

// Negative drag becomes 0 and a non-finite value keeps the old one. The world is not told, unlike
// with mass or constraints.
void Rigidbody::SetDrag(float drag) { _drag = std::isfinite(drag) ? std::max(drag, 0.0f) : _drag; }
void Rigidbody::SetAngularDrag(float drag) { _angularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : _angularDrag; }

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (_body) World()->BodyConstraintsChanged(*this);
}

Vector3 Rigidbody::velocity() const { return _body ? FromBt(_body->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Refuse(v, "velocity")) return;
    _velocity = v;
    if (!_body || _isKinematic) return;
    btRigidBody& b = *_body->body;
    // The product is per axis, so an axis with factor 0 gets no velocity: (3, 4, 0) with factor
    // (1, 0, 1) becomes (3, 0, 0).
    b.setLinearVelocity(ToBt(v) * b.getLinearFactor());
    // Only a real velocity wakes the body; setting zero on a sleeping one lets it sleep on.
    if (!b.getLinearVelocity().fuzzyZero()) b.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return _body ? FromBt(_body->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Refuse(w, "angularVelocity")) return;
    _angularVelocity = w;
    if (!_body || _isKinematic) return;
    btRigidBody& b = *_body->body;
    b.setAngularVelocity(ToBt(w) * b.getAngularFactor());
    if (!b.getAngularVelocity().fuzzyZero()) b.activate(true);
}

Vector3 Rigidbody::position() const {
    return _body ? FromBt(_body->body->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return _body ? FromBt(_body->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // The finite check comes last, so a bad value given to an ignored body logs nothing.
    if (!_body || _isKinematic || Refuse(force, "AddForce")) return;
    btRigidBody& b = *_body->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(f); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s² on 4 kg is a
        // force of 12, which gives 3 again.
        case ForceMode::Acceleration: b.applyCentralForce(f * _mass); break;
        case ForceMode::Impulse: b.applyCentralImpulse(f); break;
        // Bullet applies the linear factor itself in the force and impulse calls but not in
        // setLinearVelocity, so it is applied here.
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_body || _isKinematic || Refuse(torque, "AddTorque")) return;
    World()->SyncTransforms();  // the inertia follows the colliders
    btRigidBody& b = *_body->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        // Summed in the entry instead of applied here: as a torque it would first have to be
        // multiplied by the inertia tensor.
        case ForceMode::Acceleration: _body->angularAcceleration += t; break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
    b.activate(true);
}

// Only records the target; the pose does not change here, and a second call before the target is
// used replaces the first.
void Rigidbody::MovePosition(const Vector3& position) {
    if (!_body || Refuse(position, "MovePosition")) return;
    _body->targetPosition = position;
    _body->hasTargetPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!_body) return;
    const float len2 = rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w;
    // A NaN or infinite component makes the squared length non-finite, so one test covers all
    // four. The lower limit rejects lengths under 1e-6, which cannot be normalized reliably.
    if (!std::isfinite(len2) || len2 < 1e-12f) {
        Log::Error("Rigidbody.MoveRotation: the rotation must be a finite, non-zero quaternion");
        return;
    }
    // Normalized here, so callers may pass any length: (0, 0, 0, 2) has len2 4 and is stored as
    // (0, 0, 0, 1).
    _body->targetRotation = rotation / std::sqrt(len2);
    _body->hasTargetRotation = true;
}

bool Rigidbody::IsSleeping() const { return _body && _body->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (_body && !_isKinematic) _body->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!_body || _isKinematic) return;
    btRigidBody& b = *_body->body;
    // Both velocities are cleared so that a later wake starts from rest instead of resuming the
    // old motion.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
