/*
 * Two separate sources of randomness sit side by side here. The numeric, vector and rotation
 * helpers draw from one shared Mersenne Twister, so each draw shifts what the next caller gets,
 * and reseeding with the same number replays the same sequence. The Os helpers read kernel bytes
 * through OsBytes instead, so no seed affects them and they leave that sequence untouched.
 */
#include "engine/core/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <cmath>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

void OsBytes(unsigned char* out, size_t n) {
    // The kernel's source itself (random_device may answer from the CPU instead).
    while (n > 0) {
        // The kernel may hand back fewer bytes than asked, so the loop moves on by what arrived
        // and asks for the rest.
        const ssize_t got = ::getrandom(out, n, 0);
        if (got < 0) {
            // A signal interrupted the call before any bytes came; other errors throw, so no
            // caller goes on with a half-filled buffer.
            if (errno == EINTR) continue;
            throw std::runtime_error("the operating system's random source failed");
        }
        out += got;
        n -= static_cast<size_t>(got);
    }
}
}  // namespace

void Random::InitState(uint64_t seed) { Gen().seed(seed); }

void Random::SeedFromOs() {
    std::random_device rd;
    // Two 32-bit draws fill the 64-bit seed; the cast must come before the shift, or the high half
    // would be lost.
    Gen().seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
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
    // Equal slices of height cover equal areas of a sphere, so a uniform z spreads points evenly.
    const float z = Range(-1.0f, 1.0f);
    const float a = Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so a draw of 0.125 becomes radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
    const float a = Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    const float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

Quaternion Random::rotation() {
    // Uniform random rotation (Shoemake).
    const float u1 = value(), u2 = Range(0.0f, 6.2831853f), u3 = Range(0.0f, 6.2831853f);
    // The squares of a and b sum to 1, which keeps the quaternion at unit length.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

std::string Random::OsRandomHex(int bytes) {
    if (bytes <= 0) return {};
    std::string raw(static_cast<size_t>(bytes), '\0');
    OsBytes(reinterpret_cast<unsigned char*>(raw.data()), raw.size());
    std::string out;
    out.reserve(raw.size() * 2);
    // Reading as unsigned char keeps bytes from 0x80 up at two digits, without a minus sign.
    for (unsigned char c : raw) out += fmt::format("{:02x}", c);
    return out;
}

std::string Random::OsRandomString(int length, std::string_view alphabet) {
    if (length <= 0 || alphabet.empty() || alphabet.size() > 256) return {};
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so every
    // character is equally likely (no modulo bias).
    const unsigned limit = 256u - 256u % static_cast<unsigned>(alphabet.size());
    std::string out;
    out.reserve(static_cast<size_t>(length));
    unsigned char buffer[64];
    while (out.size() < static_cast<size_t>(length)) {
        OsBytes(buffer, sizeof buffer);
        for (unsigned char b : buffer) {
            // With 62 characters the limit is 248, so bytes 248 to 255 are skipped.
            if (b >= limit) continue;
            out += alphabet[b % alphabet.size()];
            if (out.size() == static_cast<size_t>(length)) break;
        }
    }
    return out;
}

std::string Random::OsUuid() {
    unsigned char b[16];
    OsBytes(b, sizeof b);
    // The high half becomes the version digit: 0xAB turns into 0x4B.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // The top two bits become binary 10, the UUID variant: 0xFF turns into 0xBF.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                       b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

}  // namespace engine
