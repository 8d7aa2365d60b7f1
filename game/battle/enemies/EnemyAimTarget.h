#pragma once
// An aim target that forwards to another one and always counts as a world object.
#include <memory>

#include "game/combat/damage/IAimTarget.h"

namespace game {

class EnemyAimTarget final : public IAimTarget {
public:
    explicit EnemyAimTarget(std::shared_ptr<IAimTarget> inner) : _inner(std::move(inner)) {}

    engine::Transform* Transform() const override { return _inner ? _inner->Transform() : nullptr; }
    engine::Vector3 WorldPosition() const override { return _inner ? _inner->WorldPosition() : engine::Vector3(0.0f); }
    bool IsAlive() const override { return _inner && _inner->IsAlive(); }
    bool IsWorldObject() const override { return true; }

private:
    std::shared_ptr<IAimTarget> _inner;
};

}  // namespace game
