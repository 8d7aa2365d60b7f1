#pragma once
// A float curve of keyframes joined by cubic Hermite segments, held flat beyond its ends.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per unit of time)
    float outTangent = 0.0f;  // slope leaving the key; an infinite slope holds the value (step)

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line; its tangents are the slope. Equal times give a single key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends (zero tangents). Equal times give a single key.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 without keys; the first/last value before the first/after the last key.
    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // False (and nothing changes) for an index out of range.
    bool RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace engine
