#pragma once
// The one turning rule of enemies: toward the look rotation along a direction (world up), at
// most speed x frame time degrees per frame, snapping when already (nearly) there.
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace game {

struct EnemyTurning {
    static void TurnTowards(engine::Transform& t, const engine::Vector3& direction, float degreesPerSecond);
    // The same for a local rotation toward a given local target.
    static engine::Quaternion Step(const engine::Quaternion& current, const engine::Quaternion& target,
                                   float degreesPerSecond);
};

}  // namespace game
