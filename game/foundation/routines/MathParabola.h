#pragma once
// The arc of a thrown object: the straight line from `start` to `end`, raised by a parabola
// that peaks `height` above it half-way.
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace game {

class MathParabola final : public engine::Behaviour {
public:
    MathParabola() = delete;

    // The line point is taken at t clamped to 0..1, the rise 4 * height * t * (1 - t) at t as
    // given: past 1 the point stays above `end` and sinks below it.
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
    static engine::Vector2 Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t);
};

}  // namespace game
