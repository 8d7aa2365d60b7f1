#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; its radius scales with the largest axis of the lossy scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;

    float radius() const { return _radius; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;

    float _radius = 0.5f;
};

}  // namespace engine
