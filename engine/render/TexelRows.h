#pragma once
// Row operations on 8-bit RGBA texels in fixed point, for passes that would otherwise turn
// every byte into a float and back (the costliest part of a full-screen pass on the CPU).
// Results round to the nearest step, within one step of the float arithmetic they stand for
// (halves may round up where the float rounds to even); a factor of exactly 1 (or a mix of 0)
// leaves a texel as it was. Alpha is kept unless said.
#include <cstdint>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

// Both of that format and of one size, so that rows line up texel for texel.
inline bool SameShape(const Texture& a, const Texture& b, RenderTextureFormat format) {
    return a.format() == format && b.format() == format && a.width() == b.width() && a.height() == b.height();
}

// The passes below work a row of RGBA texels (in and out may be the same row). Where a factor
// or colour of the row leaves 0..1 the row is worked in floats instead.

// out = in x k on red, green and blue, one k per texel.
void ScaleRgb(const uint8_t* in, const float* k, uint8_t* out, int texels);

// out = in + (colour - in) x k on red, green and blue, one k per texel.
void MixRgb(const uint8_t* in, const float* k, const Vector4& colour, uint8_t* out, int texels);

// out = in + add x k on red, green and blue; add in 128ths of a step (0..32640), four per texel
// (the fourth is not read), as GridSampler::FixedRow gives them.
void AddScaledRgb(const uint8_t* in, const uint16_t* add, float k, uint8_t* out, int texels);

// out = matrix x (r, g, b) + offset per texel, in steps (so offset 255 is white), in fixed
// point: coefficients in 2^-shift, the offset with the rounding in 256ths of that.
struct ColourMatrix {
    int16_t m[3][3];
    int16_t offset[3];
    int shift;
};
// false when a coefficient or offset is too large to hold (or NaN).
bool ToColourMatrix(const float matrix[3][3], const float offset[3], ColourMatrix& fixed);
void TransformRgb(const uint8_t* in, const ColourMatrix& matrix, uint8_t* out, int texels);
// The whole of `source` into `destination` so; false, having drawn nothing, unless both are
// like-sized RGBA images and the matrix can be held.
bool TransformRgb(const Texture& source, Texture& destination, const float matrix[3][3], const float offset[3]);

// Channel `channel` of an RGBA texture of at least 2 x 2 texels, read bilinearly for each texel
// x of row y at (x + dx[x] / 128, y + dy[x] / 128) held inside the image, with weights in
// 128ths of a texel, as bytes: what Texture::SampleChannel gives there, within a step.
void ReadDisplaced(const Texture& source, int channel, int y, const int16_t* dx, const int16_t* dy, uint8_t* out);
// Moves in texels (each within 250 either way) as ReadDisplaced's 128ths, rounded to the
// nearest: `plus` the moves, `minus` the moves the other way.
void ToDisplacements(const float* moves, int16_t* plus, int16_t* minus, int n);

// out = in with red and blue replaced by one byte each per texel.
void MergeRedBlue(const uint8_t* in, const uint8_t* red, const uint8_t* blue, uint8_t* out, int texels);

}  // namespace engine
