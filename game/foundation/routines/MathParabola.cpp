/*
 * Adds a parabolic rise to the y of a point on a straight line, by the same steps in 3D and 2D.
 */
#include "game/foundation/routines/MathParabola.h"

#include <algorithm>

namespace game {

namespace {
// For height 2 the rise is 1.5 at t = 0.25, 2 at 0.5, 0 at 1 and -6 at 1.5.
float Rise(float height, float t) { return 4.0f * height * t * (1.0f - t); }
}  // namespace

engine::Vector3 MathParabola::Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
    engine::Vector3 p = start + std::clamp(t, 0.0f, 1.0f) * (end - start);
    p.y += Rise(height, t);
    return p;
}

engine::Vector2 MathParabola::Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t) {
    engine::Vector2 p = start + std::clamp(t, 0.0f, 1.0f) * (end - start);
    p.y += Rise(height, t);
    return p;
}

}  // namespace game
