/*
 * Turns a rotation toward a target by a capped angle per frame.
 */
#include "game/battle/enemies/EnemyTurning.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

engine::Quaternion EnemyTurning::Step(const engine::Quaternion& current, const engine::Quaternion& target,
                                      float degreesPerSecond) {
    const float angle = engine::Angle(current, target);
    // The absolute dot product is used because q and -q are the same rotation. Returning here also
    // keeps a zero angle out of the division below.
    if (std::abs(engine::Dot(current, target)) > 0.999999f || angle == 0.0f) return target;
    const float step = degreesPerSecond * engine::Time::deltaTime();
    // At 180 degrees per second, a 0.02 s frame allows 3.6 degrees, which is 0.04 of a 90 degree
    // gap. Min stops it overshooting.
    return engine::Slerp(current, target, engine::Mathf::Min(1.0f, step / angle));
}

void EnemyTurning::TurnTowards(engine::Transform& t, const engine::Vector3& direction, float degreesPerSecond) {
    t.SetRotation(Step(t.rotation(), engine::LookRotation(direction, engine::Vec3::up), degreesPerSecond));
}

}  // namespace game
