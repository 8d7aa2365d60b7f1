#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (direction 0, 1, 2 = X, Y, Z). `height` is the full length,
// caps included; a height below twice the radius makes a sphere. The radius scales with the
// larger of the two other axes of the lossy scale, the height with the capsule's own axis.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    void SetDirection(int direction);  // 0, 1 or 2; other values are refused (logged)

    void Fields(FieldVisitor& v) override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;

    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
