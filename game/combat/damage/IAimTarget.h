#pragma once
// What the player's targeting can aim at.
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace game {

class IAimTarget {
public:
    virtual ~IAimTarget() = default;
    // The target's moving transform; null for a bare aim point.
    virtual engine::Transform* Transform() const = 0;
    // The point to shoot at and to measure distance and angle to.
    virtual engine::Vector3 WorldPosition() const = 0;
    virtual bool IsAlive() const = 0;
    // False for a bare aim point, which weapons treat as always in range.
    virtual bool IsWorldObject() const = 0;
};

}  // namespace game
