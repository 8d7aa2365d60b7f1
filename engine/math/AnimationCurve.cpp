/*
 * Keeps keyframes sorted by time and blends between the two that surround a requested moment. The
 * constructor and the factories pass through SetKeys, which sorts, while AddKey inserts in place;
 * Evaluate's binary search depends on that order.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

// Keys with equal times are all kept here, unlike in AddKey, and make the value jump at that time.
void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys that share a time keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    _keys = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // The outer tangents shape nothing until a key is added beyond that end.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope),
                           Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

// Equal values with zero tangents stay flat, since h00 + h01 is 1 in Evaluate.
AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN fails both range checks below, and upper_bound would then return end(), which must not
    // be dereferenced.
    if (std::isnan(time)) return _keys.front().value;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;

    // First key strictly after time; the segment is [right - 1, right].
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), Keyframe(time, 0.0f), ByTime);
    // The early returns guarantee a key on each side. With times 0, 1, 1, 2 and time 1, k0 is the
    // second key at 1.
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;

    const float duration = k1.time - k0.time;
    if (!(duration > 0.0f)) return k0.value;
    // An infinite tangent times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float s = (time - k0.time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are per unit of time but s runs 0..1, hence the scaling. Keys (0, 0) and (2, 10)
    // with slope 5 give 5 at time 1.
    const float m0 = k0.outTangent * duration;
    const float m1 = k1.inTangent * duration;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto inserted = _keys.insert(at, key);
    return static_cast<int>(inserted - _keys.begin());
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return false;
    // Later keys move down one index.
    _keys.erase(_keys.begin() + index);
    return true;
}

}  // namespace engine
