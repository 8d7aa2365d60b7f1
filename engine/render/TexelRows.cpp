/*
 * Turns float factors, offsets and colour matrices into 16-bit integers, then applies them to rows
 * of bytes with SSE2 loops and one-texel forms for what the vector steps leave over. Scaling,
 * mixing and adding go through ToFactors and fall back to float arithmetic when it refuses a
 * value. Colour matrices go through ToColourMatrix before TransformRgb, and ToDisplacements makes
 * offsets for ReadDisplaced. Vector and scalar forms have to stay bit for bit alike, or a texel's
 * result would depend on its place in the row. The only state kept between calls is the factor
 * buffer, one per thread.
 */
#include "engine/render/TexelRows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Factors are fractions in 65536ths; FactorOne stands for 1 and leaves a value as it was.
constexpr uint16_t FactorOne = 65535;

// The scalar forms: the tails of the vector loops, and every texel where SSE2 is missing.
// Each gives exactly what its vector loop gives.
uint16_t MulHigh(uint32_t a, uint32_t b) { return static_cast<uint16_t>((a * b) >> 16); }
// The byte is widened to 256ths of a step, multiplied, and rounded by adding half a step. For v =
// 200 and f = 32768 (a half): 51200 becomes 25600, and (25600 + 128) >> 8 = 100. With FactorOne
// the product falls one 256th short, which the rounding makes good, so v comes back unchanged.
uint8_t Scale(uint8_t v, uint16_t f) { return static_cast<uint8_t>((MulHigh(v << 8, f) + 128u) >> 8); }
// `colour` is already in 256ths of a step. For v = 100, a quarter (f = 16384) and white (65280):
// 19199 + 16320 + 128 = 35647, and >> 8 gives 139, where the exact mix is 138.75. The two weights
// add up to 65535, so the sum with its rounding stays below 65536.
uint8_t Mix(uint8_t v, uint16_t f, uint16_t colour) {
    return static_cast<uint8_t>((MulHigh(v << 8, FactorOne - f) + MulHigh(colour, f) + 128u) >> 8);
}
// Doubling turns the 128ths of `add` into 256ths to match v << 8. For v = 250, add = 1280 (ten
// steps) and a half: 64000 + 1280 + 128 = 65408, giving 255. Larger sums are held at 65535 and so
// end at 255 instead of wrapping.
uint8_t AddScaled(uint8_t v, uint16_t add, uint16_t f) {
    return static_cast<uint8_t>(std::min(65535u, (v << 8) + MulHigh(2u * add, f) + 128u) >> 8);
}

// Factors of one row, kept between calls.
uint16_t* RowFactors(int texels) {
    // One buffer per thread lets threads work rows at the same time without a lock. The next call
    // on the same thread may move or overwrite it, so the pointer is good for one row operation
    // only.
    thread_local std::vector<uint16_t> factors;
    factors.resize(static_cast<size_t>(std::max(1, texels)));
    return factors.data();
}

// The float forms, for rows whose factors leave 0..1.
void ScaleInFloats(const uint8_t* in, const float* k, uint8_t* out, int texels) {
    // Each byte is read before its own place is written, so `in` and `out` may be the same row
    // here too.
    for (int x = 0; x < texels; ++x) {
        for (int c = 0; c < 3; ++c) out[4 * x + c] = Texture::ToByte(Texture::ToFloat(in[4 * x + c]) * k[x]);
        out[4 * x + 3] = in[4 * x + 3];
    }
}

#if defined(__SSE2__)
// Factors f0 f1 f2 f3 spread over the four channels of two texels each (alpha lanes zero).
struct Spread {
    __m128i first, second;
};
// Reads exactly four factors (8 bytes). The two unpacks turn f0 f1 f2 f3 into f0 f0 f0 f0 f1 f1 f1
// f1 and the same for f2 and f3, after which the mask clears lanes 3 and 7. Callers choose what
// alpha gets: ScaleRgb fills those lanes with FactorOne, while MixRgb wants the zero.
inline Spread SpreadFactors(const uint16_t* factors) {
    const __m128i rgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i f = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(factors));
    const __m128i pairs = _mm_unpacklo_epi16(f, f);
    return {_mm_and_si128(_mm_unpacklo_epi32(pairs, pairs), rgb), _mm_and_si128(_mm_unpackhi_epi32(pairs, pairs), rgb)};
}
inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// The addition is a plain 16-bit one, so v has to stay at or below 65407 or it would wrap to a
// dark value.
inline __m128i Round8(__m128i v) { return _mm_srli_epi16(_mm_add_epi16(v, _mm_set1_epi16(128)), 8); }
inline __m128i AlphaLanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
#endif

// Each k (0..1) as a factor; false, with `factors` unfinished, when a k is outside 0..1 or NaN.
bool ToFactors(const float* k, uint16_t* factors, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(65536.0f),
                 half = _mm_set1_ps(0.5f), top = _mm_set1_ps(65535.0f);
    const __m128i bias = _mm_set1_epi32(32768), flip = _mm_set1_epi16(-32768);
    for (; i + 8 <= n; i += 8) {
        const __m128 a = _mm_loadu_ps(k + i), b = _mm_loadu_ps(k + i + 4);
        // Ordered comparisons are false for NaN, so a NaN lane fails the mask test just as a value
        // outside the range does.
        const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(a, zero), _mm_cmple_ps(a, one)),
                                         _mm_and_ps(_mm_cmpge_ps(b, zero), _mm_cmple_ps(b, one)));
        if (_mm_movemask_ps(inside) != 0xF) return false;
        // 0..65535 through the signed pack: shifted down by 32768 and back.
        const __m128i fa = _mm_sub_epi32(_mm_cvttps_epi32(_mm_min_ps(_mm_add_ps(_mm_mul_ps(a, scale), half), top)), bias);
        const __m128i fb = _mm_sub_epi32(_mm_cvttps_epi32(_mm_min_ps(_mm_add_ps(_mm_mul_ps(b, scale), half), top)), bias);
        // SSE2 has no unsigned pack from 32 to 16 bits, and the signed one would hold 65535 at
        // 32767. With the bias taken off, 65535 goes in as 32767 and the flip of the top bit makes
        // it 65535 again.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(factors + i), _mm_xor_si128(_mm_packs_epi32(fa, fb), flip));
    }
#endif
    for (; i < n; ++i) {
        if (!(k[i] >= 0.0f && k[i] <= 1.0f)) return false;
        // Adding a half before the cut rounds to the nearest: 0.25 gives 16384. For k = 1 the sum
        // is 65536.5, which the minimum brings down to FactorOne so that it fits 16 bits.
        factors[i] = static_cast<uint16_t>(std::min(k[i] * 65536.0f + 0.5f, 65535.0f));
    }
    return true;
}

}  // namespace

void ScaleRgb(const uint8_t* in, const float* k, uint8_t* out, int texels) {
    uint16_t* factors = RowFactors(texels);
    if (!ToFactors(k, factors, texels)) {
        ScaleInFloats(in, k, out, texels);
        return;
    }
    // A row left as it is (nothing darkened) is a copy.
    uint16_t all = FactorOne;
    // The AND keeps all its bits only if every factor is 65535, so one darkened texel is enough to
    // send the row on to the multiply loops.
    for (int x = 0; x < texels; ++x) all &= factors[x];
    if (all == FactorOne) {
        if (out != in) std::memcpy(out, in, 4 * static_cast<size_t>(texels));
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= texels; x += 4) {
        const __m128i px = Load(in + 4 * x);
        const Spread f = SpreadFactors(factors + x);
        // Unpacking with zero as the first operand puts each byte in the high half of its lane,
        // which is the v << 8 of Scale. Alpha is multiplied by FactorOne and comes through the
        // rounding unchanged.
        const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, px), _mm_or_si128(f.first, AlphaLanes()));
        const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, px), _mm_or_si128(f.second, AlphaLanes()));
        Store(out + 4 * x, _mm_packus_epi16(Round8(lo), Round8(hi)));
    }
#endif
    for (; x < texels; ++x) {
        const uint8_t* p = in + 4 * x;
        uint8_t* o = out + 4 * x;
        for (int c = 0; c < 3; ++c) o[c] = Scale(p[c], factors[x]);
        o[3] = p[3];
    }
}

void MixRgb(const uint8_t* in, const float* k, const Vector4& colour, uint8_t* out, int texels) {
    uint16_t* factors = RowFactors(texels);
    const float tint[3] = {colour.x, colour.y, colour.z};
    // A NaN component fails this test as well. Checking the tint first matters because shade below
    // has to fit 16 unsigned bits.
    const bool inside = std::all_of(tint, tint + 3, [](float c) { return c >= 0.0f && c <= 1.0f; });
    if (!inside || !ToFactors(k, factors, texels)) {
        for (int x = 0; x < texels; ++x) {
            for (int c = 0; c < 3; ++c) {
                const float p = Texture::ToFloat(in[4 * x + c]);
                out[4 * x + c] = Texture::ToByte(p + (tint[c] - p) * k[x]);
            }
            out[4 * x + 3] = in[4 * x + 3];
        }
        return;
    }
    uint16_t shade[3];  // the colour in 256ths of a step
    // 65280 is 255 x 256, so a tint of 1 becomes byte 255 with no fraction and 0.5 becomes 32640,
    // or 127.5 steps.
    for (int c = 0; c < 3; ++c) shade[c] = static_cast<uint16_t>(tint[c] * 65280.0f + 0.5f);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tintLanes = _mm_set_epi16(0, static_cast<int16_t>(shade[2]), static_cast<int16_t>(shade[1]),
                                            static_cast<int16_t>(shade[0]), 0, static_cast<int16_t>(shade[2]),
                                            static_cast<int16_t>(shade[1]), static_cast<int16_t>(shade[0]));
    const __m128i ones = _mm_set1_epi16(-1);
    const auto mix = [&](__m128i v, __m128i f) {
        // Flipping all bits of f is the FactorOne - f of Mix. In the alpha lanes f is 0, so alpha
        // has weight 65535 and a tint of 0 added, and keeps its value.
        return Round8(_mm_add_epi16(_mm_mulhi_epu16(v, _mm_xor_si128(f, ones)), _mm_mulhi_epu16(tintLanes, f)));
    };
    for (; x + 4 <= texels; x += 4) {
        const __m128i px = Load(in + 4 * x);
        const Spread f = SpreadFactors(factors + x);
        Store(out + 4 * x, _mm_packus_epi16(mix(_mm_unpacklo_epi8(zero, px), f.first), mix(_mm_unpackhi_epi8(zero, px), f.second)));
    }
#endif
    for (; x < texels; ++x) {
        const uint8_t* p = in + 4 * x;
        uint8_t* o = out + 4 * x;
        for (int c = 0; c < 3; ++c) o[c] = Mix(p[c], factors[x], shade[c]);
        o[3] = p[3];
    }
}

void AddScaledRgb(const uint8_t* in, const uint16_t* add, float k, uint8_t* out, int texels) {
    uint16_t factor = 0;
    // One factor serves the whole row, so it is converted once through the same range check. A k
    // above 1 or below 0, or a NaN, takes the float loop, where 32640 in `add` stands for 1.0.
    if (!ToFactors(&k, &factor, 1)) {
        for (int x = 0; x < texels; ++x) {
            for (int c = 0; c < 3; ++c) {
                const float glow = static_cast<float>(add[4 * x + c]) * (1.0f / (255.0f * 128.0f));
                out[4 * x + c] = Texture::ToByte(Texture::ToFloat(in[4 * x + c]) + glow * k);
            }
            out[4 * x + 3] = in[4 * x + 3];
        }
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i f = _mm_set1_epi16(static_cast<int16_t>(factor));
    const auto sum = [&](__m128i v, const uint16_t* a) {
        const __m128i g = _mm_andnot_si128(AlphaLanes(), _mm_loadu_si128(reinterpret_cast<const __m128i*>(a)));
        // g + g stays in 16 bits because `add` goes no higher than 32640, which doubles to 65280.
        // The saturating additions that follow do the work of the minimum in AddScaled.
        const __m128i addend = _mm_mulhi_epu16(_mm_add_epi16(g, g), f);
        return _mm_srli_epi16(_mm_adds_epu16(_mm_adds_epu16(v, addend), half), 8);
    };
    for (; x + 4 <= texels; x += 4) {
        const __m128i px = Load(in + 4 * x);
        Store(out + 4 * x, _mm_packus_epi16(sum(_mm_unpacklo_epi8(zero, px), add + 4 * x),
                                            sum(_mm_unpackhi_epi8(zero, px), add + 4 * x + 8)));
    }
#endif
    for (; x < texels; ++x) {
        const uint8_t* p = in + 4 * x;
        uint8_t* o = out + 4 * x;
        for (int c = 0; c < 3; ++c) o[c] = AddScaled(p[c], add[4 * x + c], factor);
        o[3] = p[3];
    }
}

// Splits the row into runs of texels that share a whole-texel offset, handles long runs with
// `eight` and the rest with `one`. `dx`, `dy` and `out` hold one entry per texel of the source's
// width. The image has to be at least 2 x 2, since both forms read a texel and its right and lower
// neighbours.
void ReadDisplaced(const Texture& source, int channel, int y, const int16_t* dx, const int16_t* dy, uint8_t* out) {
    const int w = source.width(), h = source.height();
    const size_t stride = source.RowBytes();
    const uint8_t* image = source.data() + channel;
    // One texel: the position held inside, its texels' corner held one short of the last
    // column and row (the last is then read at full weight).
    const auto one = [&](int x) {
        const int px = std::clamp(x * 128 + dx[x], 0, (w - 1) * 128), py = std::clamp(y * 128 + dy[x], 0, (h - 1) * 128);
        // Shifting right by 7 takes the whole texel, and the rest is the weight. In a row 640
        // wide, a read at column 639 gives x0 = 638 and tx = 128, so p[4] counts fully and no byte
        // past the row is touched.
        const int x0 = std::min(px >> 7, w - 2), y0 = std::min(py >> 7, h - 2);
        const int tx = px - x0 * 128, ty = py - y0 * 128;
        const uint8_t* p = image + static_cast<size_t>(y0) * stride + 4 * static_cast<size_t>(x0);
        const int a = p[0] * (128 - tx) + p[4] * tx;
        const int b = p[stride] * (128 - tx) + p[stride + 4] * tx;
        // a and b are in 128ths of a step. With a = 12800 (100), b = 25600 (200) and ty = 64, the
        // shifted product is 3200, doubled 6400, and (19200 + 64) >> 7 = 150. Doubling after the
        // shift drops the same low bit as the 16-bit multiply in `eight`, so the two agree.
        out[x] = static_cast<uint8_t>(std::clamp((a + 2 * (((b - a) * (ty << 8)) >> 16) + 64) >> 7, 0, 255));
    };
#if defined(__SSE2__)
    // Runs of texels whose reads share one whole-texel offset (the offsets change slowly, so
    // runs are long) are read eight texels a step as they lie; each run's last step overlaps
    // the one before, and runs shorter than a step, or reaching outside, go one by one.
    const __m128i low = _mm_set1_epi32(0xFF), fraction = _mm_set1_epi16(127), whole = _mm_set1_epi16(128);
    const __m128i half = _mm_set1_epi16(64), zero = _mm_setzero_si128();
    const __m128i shift = _mm_cvtsi32_si128(8 * channel);
    const auto load = [](const int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const auto channelOf = [&](const uint8_t* p) {  // the channel of 8 texels from p, as 16-bit lanes
        const __m128i a = _mm_and_si128(_mm_srl_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), shift), low);
        const __m128i b = _mm_and_si128(_mm_srl_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), shift), low);
        return _mm_packs_epi32(a, b);
    };
    // Eight texels from x, all reading at whole offset (sx, sy).
    const auto eight = [&](int x, int sx, int sy) {
        const int x0 = x + sx, y0 = y + sy;
        // Nine texels are read from each of two rows, x0 to x0 + 8 and y0 to y0 + 1, and all must
        // lie inside. Near the edges `one` takes over, because it can hold each position
        // separately.
        if (x0 < 0 || x0 + 8 > w - 1 || y0 < 0 || y0 + 1 > h - 1) {
            for (int i = x; i < x + 8; ++i) one(i);
            return;
        }
        const uint8_t* p = image - channel + static_cast<size_t>(y0) * stride + 4 * static_cast<size_t>(x0);
        // Masking with 127 goes with the rounding down of >> 7, for negative moves too: -1 is
        // whole offset -1 and fraction 127, which is -128 + 127.
        const __m128i tx = _mm_and_si128(load(dx + x), fraction), ty = _mm_and_si128(load(dy + x), fraction);
        const __m128i rx = _mm_sub_epi16(whole, tx);
        // Each row's texels x0 .. x0 + 7, and x0 + 1 .. x0 + 8 as the same lanes moved down one
        // with the ninth texel put in the top lane.
        const auto along = [&](const uint8_t* q) {
            const __m128i first = channelOf(q);
            const __m128i next = _mm_insert_epi16(_mm_srli_si128(first, 2), q[32 + channel], 7);
            // The weights add up to 128, so a lane reaches at most 255 x 128 = 32640 and stays
            // positive as a signed 16-bit number. The signed difference and multiply below depend
            // on that.
            return _mm_add_epi16(_mm_mullo_epi16(first, rx), _mm_mullo_epi16(next, tx));
        };
        // Down the column in 16 bits: the high half of (b - a) x ty / 256, doubled.
        const __m128i a = along(p), b = along(p + stride);
        // ty is at most 127 here, so ty << 8 is at most 32512 and fits a signed lane. A weight of
        // 128 would turn negative, but it arises only at the held edge, which `one` handles.
        const __m128i step = _mm_mulhi_epi16(_mm_sub_epi16(b, a), _mm_slli_epi16(ty, 8));
        const __m128i v = _mm_srai_epi16(_mm_add_epi16(_mm_add_epi16(a, _mm_add_epi16(step, step)), half), 7);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(v, zero));
    };
    for (int x = 0; x < w;) {
        const int sx = dx[x] >> 7, sy = dy[x] >> 7;
        const __m128i kx = _mm_set1_epi16(static_cast<int16_t>(sx)), ky = _mm_set1_epi16(static_cast<int16_t>(sy));
        int end = x + 1;
        for (;;) {
            // With fewer than eight entries left, a vector load would read past dx and dy, so the
            // end of the row is compared entry by entry.
            if (end + 8 > w) {
                while (end < w && dx[end] >> 7 == sx && dy[end] >> 7 == sy) ++end;
                break;
            }
            const __m128i same = _mm_and_si128(_mm_cmpeq_epi16(_mm_srai_epi16(load(dx + end), 7), kx),
                                               _mm_cmpeq_epi16(_mm_srai_epi16(load(dy + end), 7), ky));
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(same));
            if (mask != 0xFFFFu) {
                // The mask has two bits per lane, so the count of low ones is halved. A mask of
                // 0xFF3F has six of them, and the run grows by three texels.
                end += std::countr_one(mask) / 2;
                break;
            }
            end += 8;
        }
        if (end - x < 8) {
            for (int i = x; i < end; ++i) one(i);
        } else {
            int b = x;
            for (; b + 8 <= end; b += 8) eight(b, sx, sy);
            // A run of 20 from x = 0 is done at 0 and 8, then once more at 12. Texels 12 to 15 are
            // written twice with the same values, and nothing beyond the run is written.
            if (b < end) eight(end - 8, sx, sy);
        }
        x = end;
    }
#else
    for (int x = 0; x < w; ++x) one(x);
#endif
}

void MergeRedBlue(const uint8_t* in, const uint8_t* red, const uint8_t* blue, uint8_t* out, int texels) {
    int x = 0;
#if defined(__SSE2__)
    // In memory order the mask keeps bytes 1 and 3 of each texel, green and alpha, and leaves
    // zeros where red and blue are ORed in.
    const __m128i zero = _mm_setzero_si128(), greenAlpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    for (; x + 16 <= texels; x += 16) {
        // Red and blue interleaved as 16-bit pairs lie where they go in the texels.
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + x));
        const __m128i rb[2] = {_mm_unpacklo_epi8(r, zero), _mm_unpackhi_epi8(r, zero)};
        const __m128i bb[2] = {_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero)};
        for (int half = 0; half < 2; ++half) {
            const __m128i pairs[2] = {_mm_unpacklo_epi16(rb[half], bb[half]), _mm_unpackhi_epi16(rb[half], bb[half])};
            for (int q = 0; q < 2; ++q) {
                // The byte offset of the four texels in hand: for x = 16, half = 1 and q = 1 it is
                // 4 x (16 + 8 + 4) = 112.
                const size_t at = 4 * (static_cast<size_t>(x) + 8 * static_cast<size_t>(half) + 4 * static_cast<size_t>(q));
                const __m128i texels4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
                Store(out + at, _mm_or_si128(_mm_and_si128(texels4, greenAlpha), pairs[q]));
            }
        }
    }
#endif
    for (; x < texels; ++x) {
        out[4 * x] = red[x];
        out[4 * x + 1] = in[4 * x + 1];
        out[4 * x + 2] = blue[x];
        out[4 * x + 3] = in[4 * x + 3];
    }
}

// The limit of 250 keeps 250 x 128 = 32000 inside int16_t in both directions. `minus` is the
// negated result and not a second rounding, so the two are exact mirrors of each other.
void ToDisplacements(const float* moves, int16_t* plus, int16_t* minus, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(128.0f);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        // Converted rounding to the nearest (the default mode), as the form below does.
        const __m128i lo = _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(moves + i), scale));
        const __m128i hi = _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(moves + i + 4), scale));
        const __m128i v = _mm_packs_epi32(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(plus + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(minus + i), _mm_sub_epi16(zero, v));
    }
#endif
    for (; i < n; ++i) {
        // Rounded to the nearest, halves to even, by adding and taking away 1.5 x 2^23.
        const int v = static_cast<int>((moves[i] * 128.0f + 12582912.0f) - 12582912.0f);
        plus[i] = static_cast<int16_t>(v);
        minus[i] = static_cast<int16_t>(-v);
    }
}

bool ToColourMatrix(const float matrix[3][3], const float offset[3], ColourMatrix& fixed) {
    // The finest scale that holds every coefficient and offset in 16 bits (at least 2^-9, so
    // that the rounding half falls on whole 256ths).
    for (int shift = 15; shift >= 9; --shift) {
        // A coefficient of 1 would need 32768 at shift 15, one too many, so an identity matrix
        // lands on shift 14 as 16384. At the last shift, 9, coefficients up to just under 64 still
        // fit. A NaN makes the comparison false at each shift and ends in the false return.
        const float scale = static_cast<float>(1 << shift);
        bool fits = true;
        for (int i = 0; i < 3 && fits; ++i) {
            for (int j = 0; j < 3 && fits; ++j) fits = std::fabs(matrix[i][j] * scale) <= 32767.0f;
            fits = fits && std::fabs(offset[i] * scale / 256.0f) <= 32000.0f;
        }
        if (!fits) continue;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) fixed.m[i][j] = static_cast<int16_t>(std::lround(matrix[i][j] * scale));
            // The added term is half of a step once multiplied by 256: at shift 14 it is 32, and
            // 32 x 256 = 8192 is half of 16384. Keeping offsets within 32000 leaves room for it in
            // 16 bits.
            fixed.offset[i] = static_cast<int16_t>(std::lround(offset[i] * scale / 256.0f) + (1 << (shift - 9)));
        }
        fixed.shift = shift;
        return true;
    }
    return false;
}

void TransformRgb(const uint8_t* in, const ColourMatrix& matrix, uint8_t* out, int texels) {
    int x = 0;
#if defined(__SSE2__)
    // A matrix with nothing off the diagonal needs one multiply-add per channel instead of two, so
    // it gets its own loop.
    const bool diagonal = matrix.m[0][1] == 0 && matrix.m[0][2] == 0 && matrix.m[1][0] == 0 && matrix.m[1][2] == 0 &&
                          matrix.m[2][0] == 0 && matrix.m[2][1] == 0;
    if (diagonal) {
        // Each channel on its own: the bytes as they lie, each with 256 beside it, one
        // multiply-add by (scale, offset) per channel; alpha put back after.
        const __m128i zero = _mm_setzero_si128(), carrier = _mm_set1_epi16(256);
        const __m128i shift = _mm_cvtsi32_si128(matrix.shift);
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i lane = _mm_set_epi16(0, 0, matrix.offset[2], matrix.m[2][2], matrix.offset[1], matrix.m[1][1],
                                           matrix.offset[0], matrix.m[0][0]);
        const auto texel = [&](__m128i values) {  // one texel's four channels, 16-bit, in the low half
            // Per channel this is value x scale + 256 x offset. A scale of 1.5 and an offset of 10
            // are held as 24576 and 672 at shift 14, so 100 gives 2629632 >> 14 = 160.
            return _mm_sra_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(values, carrier), lane), shift);
        };
        for (; x + 4 <= texels; x += 4) {
            const __m128i px = Load(in + 4 * x);
            const __m128i lo = _mm_unpacklo_epi8(px, zero), hi = _mm_unpackhi_epi8(px, zero);
            const __m128i a = _mm_packs_epi32(texel(lo), texel(_mm_srli_si128(lo, 8)));
            const __m128i b = _mm_packs_epi32(texel(hi), texel(_mm_srli_si128(hi, 8)));
            const __m128i made = _mm_packus_epi16(a, b);
            Store(out + 4 * x, _mm_or_si128(_mm_andnot_si128(alpha, made), _mm_and_si128(alpha, px)));
        }
    }
    // Eight texels a step: the channels in 16-bit lanes, each output the sum of two
    // multiply-adds over (r, g) and (b, 256) pairs.
    const __m128i low = _mm_set1_epi32(0xFF), carrier = _mm_set1_epi16(256);
    const __m128i shift = _mm_cvtsi32_si128(matrix.shift);
    // Going through uint16_t keeps a negative `a` from spreading its sign bits over `b` in the
    // upper half.
    const auto pair = [](int16_t a, int16_t b) {
        return _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(static_cast<uint16_t>(a)) |
                                               (static_cast<uint32_t>(static_cast<uint16_t>(b)) << 16)));
    };
    __m128i rg[3], bk[3];
    for (int i = 0; i < 3; ++i) {
        rg[i] = pair(matrix.m[i][0], matrix.m[i][1]);
        bk[i] = pair(matrix.m[i][2], matrix.offset[i]);
    }
    for (; !diagonal && x + 8 <= texels; x += 8) {
        const __m128i p0 = Load(in + 4 * x), p1 = Load(in + 4 * x + 16);
        const auto channel = [&](int bits) {
            return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, bits), low), _mm_and_si128(_mm_srli_epi32(p1, bits), low));
        };
        const __m128i r = channel(0), g = channel(8), b = channel(16), a = channel(24);
        const __m128i rgLo = _mm_unpacklo_epi16(r, g), rgHi = _mm_unpackhi_epi16(r, g);
        const __m128i bkLo = _mm_unpacklo_epi16(b, carrier), bkHi = _mm_unpackhi_epi16(b, carrier);
        __m128i o[3];
        for (int i = 0; i < 3; ++i) {
            const __m128i lo = _mm_sra_epi32(_mm_add_epi32(_mm_madd_epi16(rgLo, rg[i]), _mm_madd_epi16(bkLo, bk[i])), shift);
            const __m128i hi = _mm_sra_epi32(_mm_add_epi32(_mm_madd_epi16(rgHi, rg[i]), _mm_madd_epi16(bkHi, bk[i])), shift);
            o[i] = _mm_packs_epi32(lo, hi);
        }
        // Held to 0..255 by the pack, then interleaved back into texels.
        const __m128i rgBytes = _mm_packus_epi16(o[0], o[1]), baBytes = _mm_packus_epi16(o[2], a);
        const __m128i rgPairs = _mm_unpacklo_epi8(rgBytes, _mm_srli_si128(rgBytes, 8));
        const __m128i baPairs = _mm_unpacklo_epi8(baBytes, _mm_srli_si128(baBytes, 8));
        Store(out + 4 * x, _mm_unpacklo_epi16(rgPairs, baPairs));
        Store(out + 4 * x + 16, _mm_unpackhi_epi16(rgPairs, baPairs));
    }
#endif
    for (; x < texels; ++x) {
        const uint8_t* p = in + 4 * x;
        uint8_t* o = out + 4 * x;
        int v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = (p[0] * matrix.m[i][0] + p[1] * matrix.m[i][1] + p[2] * matrix.m[i][2] + 256 * matrix.offset[i]) >> matrix.shift;
        // Written only after all three sums are made, since `o` may be the same texel as `p` and
        // each sum needs the old red, green and blue. Negative sums shift down to negative values
        // and end at 0.
        for (int i = 0; i < 3; ++i) o[i] = static_cast<uint8_t>(std::clamp(v[i], 0, 255));
        o[3] = p[3];
    }
}

// The matrix is converted once for the whole image. Both checks come before the first row is
// written.
bool TransformRgb(const Texture& source, Texture& destination, const float matrix[3][3], const float offset[3]) {
    ColourMatrix fixed{};
    if (!SameShape(source, destination, RenderTextureFormat::Default) || !ToColourMatrix(matrix, offset, fixed)) return false;
    for (int y = 0; y < destination.height(); ++y) TransformRgb(source.Row(y), fixed, destination.Row(y), destination.width());
    return true;
}

}  // namespace engine
