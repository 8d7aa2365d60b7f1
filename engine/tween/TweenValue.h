#pragma once
// How a tween reads and writes its value: the start is read when the tween starts (after
// its delay); each update writes the value at the eased progress. Values are reused by the
// tween manager (see TweenManager::MakeValue), so a value type keeps its state in members
// that assignment replaces whole.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Types.h"

namespace engine::detail {

class TweenValue {
public:
    TweenValue() = default;
    TweenValue(const TweenValue&) = default;
    TweenValue& operator=(const TweenValue&) = default;
    virtual ~TweenValue() = default;
    // Called when its tween has ended: drops what the value holds (getters, setters) and says
    // whether the tween manager may keep the object for a later tween of the same type.
    virtual bool Clear() { return false; }
    // Reads the start value; a relative end becomes start + end.
    virtual void Start(bool relative) = 0;
    // Writes the value at eased progress `e` (may leave 0..1) after `increments` whole
    // incremental loops.
    virtual void Apply(float e, int increments) = 0;
};

// Interpolation per value type. Quaternions slerp along the shortest path; a relative
// rotation is applied after the start one.
template <class T>
struct TweenMath {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Relative(const T& start, const T& by) { return start + by; }
    static T Increment(const T& v, const T& start, const T& end, int k) {
        return k ? v + (end - start) * static_cast<float>(k) : v;
    }
};

template <>
struct TweenMath<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, t); }
    static Quaternion Relative(const Quaternion& start, const Quaternion& by) { return Normalize(start * by); }
    // The whole-loop rotation (end after start) applied k times.
    static Quaternion Increment(const Quaternion& v, const Quaternion& start, const Quaternion& end, int k) {
        if (k <= 0) return v;
        Quaternion step = Normalize(end * Inverse(start));
        if (step.w < 0.0f) step = -step;
        const float w = std::min(1.0f, step.w);
        const float half = std::acos(w);
        const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
        if (s < 1e-7f) return v;
        const double turns = std::fmod(static_cast<double>(half) * k, 6.283185307179586);
        const float a = static_cast<float>(turns);
        const Quaternion power(std::cos(a), step.x / s * std::sin(a), step.y / s * std::sin(a), step.z / s * std::sin(a));
        return Normalize(power * v);
    }
};

template <class T>
class GetterSetterValue final : public TweenValue {
public:
    GetterSetterValue(std::function<T()> getter, std::function<void(T)> setter, const T& end)
        : _get(std::move(getter)), _set(std::move(setter)), _endSetting(end), _end(end) {}

    bool Clear() override {
        _get = nullptr;
        _set = nullptr;
        return true;
    }
    void Start(bool relative) override {
        _start = _get();
        _end = relative ? TweenMath<T>::Relative(_start, _endSetting) : _endSetting;
    }
    void Apply(float e, int increments) override {
        _set(TweenMath<T>::Increment(TweenMath<T>::Lerp(_start, _end, e), _start, _end, increments));
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _endSetting;
    T _start{};
    T _end;
};

}  // namespace engine::detail
