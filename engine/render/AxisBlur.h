#pragma once
// One direction of a separable blur: each destination texel is the weighted sum of source
// texels at offset x step (in texels) from it, read bilinearly and clamped at the edges.
// Axis-aligned steps between like textures take a fast path: in fixed point, within a step of
// the float sum, where every texel's merged weight lies in 0..1 (else in floats); any other
// step (NaN included) reads through Texture::Sample.
#include <span>

#include "engine/math/Types.h"

namespace engine {

class Texture;

struct BlurTap {
    float offset;  // in steps
    float weight;
};

void BlurAlongAxis(const Texture& source, Texture& destination, Vector2 stepTexels, std::span<const BlurTap> taps);

}  // namespace engine
