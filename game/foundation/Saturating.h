#pragma once
// Integer sums for counters and balances that must never overflow (signed overflow is
// undefined): the result sticks at the int limits instead.
#include <cstdint>
#include <limits>

namespace game {

constexpr int SaturateToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

constexpr int SaturatingAdd(int a, int b) { return SaturateToInt(static_cast<int64_t>(a) + b); }
constexpr int SaturatingSub(int a, int b) { return SaturateToInt(static_cast<int64_t>(a) - b); }

}  // namespace game
