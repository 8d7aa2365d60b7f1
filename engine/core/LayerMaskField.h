#pragma once
// A set of physics layers as stored in an editor field: one bit per layer (bit n = layer n).
// Files write it as a number or as a list of layer names.
#include <cstdint>

namespace engine {

struct LayerMaskField {
    int32_t value = 0;

    constexpr LayerMaskField() = default;
    constexpr LayerMaskField(int32_t bits) : value(bits) {}  // NOLINT: a mask is its bits
    constexpr operator int32_t() const { return value; }    // NOLINT

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(value) >> layer & 1u) != 0;
    }
    static constexpr LayerMaskField Everything() { return LayerMaskField(-1); }
};

}  // namespace engine
