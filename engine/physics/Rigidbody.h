#pragma once
// A simulated body. Its colliders are those on its object and on descendants up to the next
// Rigidbody; their shapes form one compound. The body's origin is the transform's position and
// its centre of mass stays there; the inertia comes from the colliders' shapes and mass.
//
// Units: metres, kilograms, seconds; angular velocity in radians per second (world axes).
// Changes take effect at once (a body switched from kinematic to dynamic takes an impulse in
// the same frame). Dynamic bodies write their pose to the transform after each fixed step;
// moving the transform by code teleports the body (its velocity is kept).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

namespace detail {
struct BodyEntry;
}

// Force: continuous, mass-dependent (N). Acceleration: continuous, ignores mass (m/s²).
// Impulse: instant, mass-dependent (N·s). VelocityChange: instant, ignores mass (m/s).
// Torque modes read the same with the inertia tensor in place of the mass.
ENGINE_ENUM(ForceMode, int, Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5);

// Freezes movement along or rotation about world axes. Values match the editor engine's.
ENGINE_ENUM(RigidbodyConstraints, int, None = 0, FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8,
            FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64, FreezePosition = 14,
            FreezeRotation = 112, FreezeAll = 126);

template <>
inline constexpr bool EnumIsFlags<RigidbodyConstraints> = true;

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

class Rigidbody final : public Behaviour {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);  // kept above zero
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Linear drag: each step scales the velocity by 1 / (1 + drag * dt).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);

    // The body's pose in the simulation (the transform's pose while it is not simulated).
    Vector3 position() const;
    Quaternion rotation() const;

    // Forces on kinematic bodies, or bodies not in the simulation, are ignored.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Moves a kinematic body to the pose during the next fixed step, so it pushes what it meets;
    // a dynamic body is teleported there at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vector3 _velocity{0.0f};         // while not simulated
    Vector3 _angularVelocity{0.0f};  // while not simulated
    detail::BodyEntry* _body = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
