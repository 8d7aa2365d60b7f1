#pragma once
// A point on the ground that the player aims at by hand; the targeting keeps one and moves it.
#include "game/combat/damage/IAimTarget.h"

namespace game {

class PointAimTarget final : public IAimTarget {
public:
    explicit PointAimTarget(engine::Vector3 position) : _position(position) {}

    engine::Transform* Transform() const override { return nullptr; }
    engine::Vector3 WorldPosition() const override { return _position; }
    void SetPosition(engine::Vector3 position) { _position = position; }
    bool IsAlive() const override { return _isValid; }
    bool IsWorldObject() const override { return false; }
    void Invalidate() { _isValid = false; }

private:
    engine::Vector3 _position;
    bool _isValid = true;
};

}  // namespace game
