#pragma once
// A set of layers as 32 bits (bit n is layer n). Converts from int as the editor engine's
// masks do, so `1 << layer` and serialised integers work where a mask is expected.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/LayerMaskField.h"

namespace engine {

class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : _bits(static_cast<uint32_t>(bits)) {}  // NOLINT: implicit on purpose
    // Editor fields hold masks as LayerMaskField; both convert freely.
    constexpr LayerMask(LayerMaskField field) : _bits(static_cast<uint32_t>(field.value)) {}  // NOLINT
    constexpr operator LayerMaskField() const { return LayerMaskField(static_cast<int32_t>(_bits)); }  // NOLINT

    static const LayerMask Everything;
    static const LayerMask None;
    // Every layer but "Ignore Raycast": the default of ray and sphere casts.
    static const LayerMask DefaultRaycastLayers;

    constexpr int value() const { return static_cast<int>(_bits); }
    constexpr uint32_t bits() const { return _bits; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((_bits >> layer) & 1u) != 0; }

    // The mask of one layer; empty for an index outside 0..31.
    static constexpr LayerMask Layer(int layer) {
        return layer >= 0 && layer < 32 ? FromBits(1u << layer) : LayerMask{};
    }
    static constexpr LayerMask FromBits(uint32_t bits) {
        LayerMask m;
        m._bits = bits;
        return m;
    }

    // Name lookups through the project's layer table (see Layers).
    static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    static std::string LayerToName(int layer);       // "" when unnamed or out of range
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return FromBits(a._bits | b._bits); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return FromBits(a._bits & b._bits); }
    constexpr LayerMask operator~() const { return FromBits(~_bits); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a._bits == b._bits; }

private:
    uint32_t _bits = 0;
};

inline constexpr LayerMask LayerMask::Everything = LayerMask::FromBits(0xFFFFFFFFu);
inline constexpr LayerMask LayerMask::None = LayerMask::FromBits(0u);
inline constexpr LayerMask LayerMask::DefaultRaycastLayers = LayerMask::FromBits(~(1u << 2));

}  // namespace engine
