#pragma once
// Scalar helpers in 32-bit float, degrees for angles. Float-to-int conversions go through
// SafeToInt so a NaN or an out-of-range value never reaches an undefined cast.
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
// The smallest positive (denormal) float, 1.401298e-45.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }

constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
// |INT_MIN| does not fit: it saturates to INT_MAX instead of overflowing.
constexpr int Abs(int v) {
    if (v == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    return v < 0 ? -v : v;
}

// 1 for zero as well as for positive values.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Interpolates along the shorter way round the circle.
float LerpAngle(float a, float b, float t);

float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Shortest signed difference target - current, in -180..180.
float DeltaAngle(float current, float target);
float SmoothStep(float from, float to, float t);

// Critically damped spring towards target; currentVelocity is carried between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);

// t wrapped into 0..length (0 when length is 0).
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);

bool Approximately(float a, float b);

// Nearest integer value, halves to even (std::nearbyint in the default rounding mode).
float RoundHalfEven(float f);
// Truncates toward zero; NaN gives 0, values beyond int's range clamp to its limits.
int SafeToInt(float f);
int RoundToInt(float f);  // halves to even
int FloorToInt(float f);
int CeilToInt(float f);

inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
inline float Round(float f) { return RoundHalfEven(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Sqrt(float f) { return std::sqrt(f); }
inline float Exp(float f) { return std::exp(f); }
inline float Log(float f) { return std::log(f); }
inline float Log10(float f) { return std::log10(f); }
inline float Sin(float rad) { return std::sin(rad); }
inline float Cos(float rad) { return std::cos(rad); }
inline float Tan(float rad) { return std::tan(rad); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }

}  // namespace engine::Mathf
