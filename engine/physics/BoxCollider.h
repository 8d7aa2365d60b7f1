#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box; terrain and buildings are made of these.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;

    Vector3 size() const { return _size; }
    void SetSize(const Vector3& size);

    void Fields(FieldVisitor& v) override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;

    Vector3 _size{1.0f};
};

}  // namespace engine
