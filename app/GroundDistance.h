#pragma once
// Distance over the ground (height ignored), as the runner's players judge how far a place is.
#include <cmath>

#include "engine/math/Types.h"

namespace heli_app {

inline float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace heli_app
