#pragma once
// Base of the collider components. A collider takes part in physics while it is enabled and
// its object is active; disabling it takes it out of queries and triggers at once.
//
// Sizes scale with the transform's lossy scale; `center` is in the transform's local space.
// A collider belongs to the nearest Rigidbody on its own object or an ancestor (the body moves
// all of them as one compound); without one it is static and moves only when code moves it.
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Geometry.h"
#include "engine/math/Types.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderEntry;
}

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& center);

    // The nearest active and enabled Rigidbody on this object or an ancestor; null when static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as physics sees it now; empty while it is not in the
    // world (disabled, inactive object).
    Bounds bounds() const;

    void Fields(FieldVisitor& v) override;

protected:
    Collider() = default;
    // Subclasses call this after changing their dimensions.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Physics;
    // The collider's shape for a transform of this lossy scale, centred on the collider's origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const = 0;

    bool _isTrigger = false;
    Vector3 _center{0.0f};
    detail::ColliderEntry* _entry = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
