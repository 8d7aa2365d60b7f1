#pragma once
// Value types of the engine's maths. Conventions: left-handed, y up, +z forward,
// angles in degrees at every public boundary, 32-bit floats.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
// glm::quat is constructed as (w, x, y, z); use engine::Quat(x, y, z, w) for the x-first order.
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

inline Quaternion Quat(float x, float y, float z, float w) { return Quaternion(w, x, y, z); }
inline const Quaternion QuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
}  // namespace Vec3

namespace Vec2 {
inline constexpr Vector2 zero{0.0f, 0.0f};
inline constexpr Vector2 one{1.0f, 1.0f};
inline constexpr Vector2 up{0.0f, 1.0f};
inline constexpr Vector2 right{1.0f, 0.0f};
}  // namespace Vec2

// RGBA colour with float channels (not clamped, as in the editor's HDR colours).
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    friend constexpr bool operator==(const Color&, const Color&) = default;
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

}  // namespace engine
