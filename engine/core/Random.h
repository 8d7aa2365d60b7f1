#pragma once
// The engine's random generator: seeded from the operating system unless a seed is given.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static void SeedFromOs();

    static int Range(int minInclusive, int maxExclusive);  // min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1, both ends included
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

    // Keys that must never repeat (idempotence keys): straight from the operating system.
    static std::string OsRandomHex(int bytes);
    static std::string OsUuid();  // random (version 4) UUID text
    // `length` characters, each drawn independently and uniformly from `alphabet` (at most
    // 256 characters; none: empty) with the operating system's source.
    static std::string OsRandomString(int length, std::string_view alphabet);
};

}  // namespace engine
