/*
 * Draws game randomness from one shared 64-bit Mersenne Twister, and key material directly from
 * std::random_device. Shapes and rotations are built on value and the float Range, so an added or
 * reordered draw shifts every result after it for a given seed. OsRandomHex and OsUuid bypass the
 * generator, so seeding does not affect them.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <fstream>
#include <random>

#include <fmt/format.h>

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

void OsBytes(unsigned char* out, size_t n) {
    std::random_device rd;  // reads the operating system's source on Linux
    for (size_t i = 0; i < n; i += 4) {
        unsigned int v = rd();
        // Low byte first; the bound on n cuts the last word short, so n = 6 takes four bytes, then
        // two.
        for (size_t k = 0; k < 4 && i + k < n; ++k) out[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
}
}  // namespace

void Random::InitState(uint64_t seed) { Gen().seed(seed); }

void Random::SeedFromOs() {
    std::random_device rd;
    Gen().seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Reversed bounds still give a value between them; NaN bounds give the first.
    if (std::isnan(minInclusive) || std::isnan(maxInclusive) || minInclusive == maxInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    const uint64_t bits = Gen()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

Vector3 Random::onUnitSphere() {
    // Equal steps of z cover equal areas of a sphere, so a uniform z spreads points evenly; z =
    // 0.6 gives a ring of radius 0.8.
    const float z = Range(-1.0f, 1.0f);
    const float a = Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so the cube root keeps the density even: a draw of
// 0.125 gives radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
    const float a = Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius, so a draw of 0.25 must give radius 0.5.
    const float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

Quaternion Random::rotation() {
    // Uniform random rotation (Shoemake).
    const float u1 = value(), u2 = Range(0.0f, 6.2831853f), u3 = Range(0.0f, 6.2831853f);
    // The squares of these two sum to 1, which gives the quaternion unit length.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

std::string Random::OsRandomHex(int bytes) {
    if (bytes <= 0) return {};
    std::string raw(static_cast<size_t>(bytes), '\0');
    OsBytes(reinterpret_cast<unsigned char*>(raw.data()), raw.size());
    std::string out;
    out.reserve(raw.size() * 2);
    for (unsigned char c : raw) out += fmt::format("{:02x}", c);
    return out;
}

std::string Random::OsUuid() {
    unsigned char b[16];
    OsBytes(b, sizeof b);
    // Fixes the version digit to 4 and, in byte 8, the top two bits to 10: 0xFF becomes 0x4F here
    // and 0xBF there.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                       b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

}  // namespace engine
