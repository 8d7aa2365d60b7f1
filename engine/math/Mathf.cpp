/*
 * Scalar interpolation, angle, smoothing and rounding helpers. The angle functions use Repeat to
 * find the shortest turn, then work on plain numbers, so their results may lie outside 0..360.
 */
#include "engine/math/Mathf.h"

namespace engine::Mathf {

// Also works with a above b: from 10 to 0, the value 2.5 gives 0.75.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    // Over half a turn, the other way is shorter. From 350 to 10, delta is 20, and t = 0.5 gives
    // 360.
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

// A negative maxDelta moves away from target.
float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, target is returned as given: 350 towards 10 yields 10 with maxDelta 30, but
    // 355 with maxDelta 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    // Critically damped spring, with exp(-x) replaced by its cheap rational approximation.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // target is replaced below, but the overshoot test needs the real one.
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed: with maxSpeed 10 and smoothTime 0.5, a gap of 20 acts
    // like 5.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the target: land on it and stop.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor makes negatives wrap upwards, so -30 with length 360 gives 330. The clamp absorbs
    // rounding error, so length itself can be returned.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// With length 3, t = 4 gives 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// The tolerance is relative; against 0 it shrinks to a few denormals, so 1e-6 does not match 0.
bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float RoundHalfEven(float f) { return std::nearbyint(f); }

int SafeToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable; every float below it in magnitude truncates into range.
    constexpr float limit = 2147483648.0f;
    if (f >= limit) return std::numeric_limits<int>::max();
    // Strictly below, because -2^31 itself fits in an int.
    if (f < -limit) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// Rounding comes before the truncating cast, so FloorToInt(-1.5f) is -2, not -1.
int RoundToInt(float f) { return SafeToInt(std::nearbyint(f)); }
int FloorToInt(float f) { return SafeToInt(std::floor(f)); }
int CeilToInt(float f) { return SafeToInt(std::ceil(f)); }

}  // namespace engine::Mathf
