#pragma once
// The small pieces the routines of ZeltLibrary share: the clamped interpolation of the tween
// step, the frame times, and the progress arithmetic that turns a duration of zero or less
// into a jump to the end rather than a division by zero.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Types.h"

namespace game::zelt {

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// a + clamp(t, 0, 1) * (b - a), exactly b from t = 1 on (a + (b - a) may miss b by a rounding,
// and a routine that waits for its value to reach b would never end).
template <class V>
V Lerp(const V& a, const V& b, float t) {
    return t >= 1.0f ? b : a + (b - a) * Clamp01(t);
}

inline float ScaledDelta() { return engine::Time::deltaTime(); }
inline float UnscaledDelta() { return engine::Time::unscaledDeltaTime(); }

// 1 / duration; a duration of zero or less (or NaN) jumps to the end instead of dividing by zero.
inline float Multiplier(float duration) {
    return duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
}
// ratio + frame time * multiplier, where a paused frame of a zero duration (0 * inf) counts as done.
inline float Advance(float ratio, float frameTime, float multiplier) {
    const float next = ratio + frameTime * multiplier;
    return std::isnan(next) ? std::numeric_limits<float>::infinity() : next;
}
// The share of the whole that one frame covers; a frame of an instant routine covers all of it.
inline float Share(float frameTime, float multiplier) {
    const float share = frameTime * multiplier;
    return std::isfinite(share) ? share : 1.0f;
}
// A duration so short that the routine has no frames to spread its work over.
inline bool Instant(float duration) { return !std::isfinite(Multiplier(duration)); }

// A component the routine needs on its target object; its absence is a missing reference.
template <class T>
T& Need(const engine::Ref<engine::GameObject>& g, std::string_view what) {
    T* c = g->GetComponent<T>();
    if (!c)
        throw engine::MissingReferenceException(std::string("there is no ") + std::string(what) + " on '" + g->name() +
                                                "'");
    return *c;
}

}  // namespace game::zelt
