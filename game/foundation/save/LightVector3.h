/*
 * Stores a vector in short form: the three-argument constructor rounds, while direct writes to the
 * fields and loaded values are taken as they are.
 */
#pragma once
// A compact stored vector: components rounded to two decimals, halves to even.
#include "engine/math/Types.h"
#include "engine/text/NumberFormat.h"

namespace game {

struct LightVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    LightVector3() = default;
    LightVector3(float x_, float y_, float z_) : x(Round2(x_)), y(Round2(y_)), z(Round2(z_)) {}

    static LightVector3 zero() { return {}; }
    engine::Vector3 ToVector3() const { return {x, y, z}; }

    friend bool operator==(const LightVector3&, const LightVector3&) = default;

    template <class A>
    void Serialize(A& a) {
        a("x", x);
        a("y", y);
        a("z", z);
    }

private:
    // Works in double and narrows at the end: 0.125 gives 0.12 and 0.375 gives 0.38.
    static float Round2(float v) { return static_cast<float>(engine::RoundHalfEven(static_cast<double>(v), 2)); }
};

}  // namespace game
