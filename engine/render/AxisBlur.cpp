#include "engine/render/AxisBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Texture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Where a tap reads along its axis: whole texels plus the weight of the next one.
struct Reach {
    int whole;
    float fraction;
    float weight;
};

void SampledBlur(const Texture& source, Texture& destination, Vector2 step, std::span<const BlurTap> taps) {
    const int w = destination.width(), h = destination.height();
    const Vector2 uvStep(step.x / static_cast<float>(source.width()), step.y / static_cast<float>(source.height()));
    for (int y = 0; y < h; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            Vector4 acc(0.0f);
            for (const BlurTap& t : taps) acc += source.Sample(u + uvStep.x * t.offset, v + uvStep.y * t.offset) * t.weight;
            destination.Store(x, y, acc);
        }
    }
}

// A read of whole texels at `offset` along the axis, its weight in 65536ths.
struct FixedTap {
    int offset;
    uint16_t weight;
};

// The reaches merged into one weight per whole texel, by offset; false when a weight cannot
// be held in 0..1 (negative, above one, NaN), which the float path then takes.
bool MergeReaches(const std::vector<Reach>& reach, std::vector<FixedTap>& taps) {
    thread_local std::vector<std::pair<int, float>> byTexel;
    byTexel.clear();
    const auto add = [](int offset, float weight) {
        if (weight == 0.0f) return;
        auto it = std::lower_bound(byTexel.begin(), byTexel.end(), offset,
                                   [](const std::pair<int, float>& e, int o) { return e.first < o; });
        if (it != byTexel.end() && it->first == offset) it->second += weight;
        else byTexel.insert(it, {offset, weight});
    };
    for (const Reach& r : reach) {
        const float w1 = r.weight * r.fraction, w0 = r.weight - w1;
        add(r.whole, w0);
        add(r.whole + 1, w1);
    }
    taps.clear();
    for (const auto& [offset, weight] : byTexel) {
        if (!(weight >= 0.0f && weight <= 1.0f)) return false;
        taps.push_back({offset, static_cast<uint16_t>(std::min(weight * 65536.0f + 0.5f, 65535.0f))});
    }
    return true;
}

// Taps as the blur reads them: values are held as 128ths of a step (x << 7), so that two of
// them add without overflow; a pair of taps at -d and +d with one weight is added first and
// multiplied once. Each product is the sum's share in 256ths of a step, rounded down.
struct TapGroup {
    int offset;       // whole texels
    int pairOffset;   // the partner's, when paired
    bool paired;
    uint16_t weight;  // 65536ths; a pair's the two weights added (its sum of values counts each once)
};

void GroupTaps(const std::vector<FixedTap>& taps, std::vector<TapGroup>& groups) {
    groups.clear();
    thread_local std::vector<char> used;
    used.assign(taps.size(), 0);
    for (size_t k = 0; k < taps.size(); ++k) {
        if (used[k]) continue;
        used[k] = 1;
        TapGroup g{taps[k].offset, taps[k].offset, false, taps[k].weight};
        // Partners at -d and +d whose weights the float arithmetic left a 65536th apart still
        // pair, sharing their sum: the total weight stays.
        for (size_t m = k + 1; m < taps.size() && taps[k].offset < 0; ++m) {
            const uint32_t sum = static_cast<uint32_t>(taps[k].weight) + taps[m].weight;
            if (!used[m] && taps[m].offset == -taps[k].offset && std::abs(taps[k].weight - taps[m].weight) <= 1 && sum <= 65535) {
                used[m] = 1;
                g = {taps[k].offset, taps[m].offset, true, static_cast<uint16_t>(sum)};
                break;
            }
        }
        groups.push_back(g);
    }
}

uint16_t MulHigh(uint32_t a, uint32_t b) { return static_cast<uint16_t>((a * b) >> 16); }

// One value: `a` and `b` the group's reads (b unused unless paired), in 128ths.
inline uint16_t GroupShare(const TapGroup& g, uint16_t a, uint16_t b) {
    return MulHigh(static_cast<uint32_t>(a) + (g.paired ? b : a), g.weight);
}

// Every product rounds down: the start adds back half a 256th per group on average, plus
// half a step for rounding. Sums are held at 65535 (255).
uint16_t StartOf(const std::vector<TapGroup>& groups) { return static_cast<uint16_t>(128 + groups.size() / 2); }
uint16_t AddShare(uint16_t sum, uint16_t share) { return static_cast<uint16_t>(std::min(65535, sum + share)); }

// A group's two reads for the row being made.
struct Reads {
    const uint16_t* a;
    const uint16_t* b;
};

#if defined(__SSE2__)
struct Lanes {
    __m128i v;  // a group's weight in every lane
};

// One row's values in whole blocks of 32, the pairs before the single taps. Pairs and Singles
// fixed (or -1: as many as `pairs` and `count` say) let the compiler keep every read and weight
// in registers for the common shapes.
template <int Pairs, int Singles>
void BlurBlocks(const Reads* at, const Lanes* weight, size_t pairs, size_t count, uint16_t start, size_t bytes, uint8_t* made) {
    const size_t np = Pairs >= 0 ? static_cast<size_t>(Pairs) : pairs;
    const size_t n = Pairs >= 0 ? static_cast<size_t>(Pairs + Singles) : count;
    for (size_t i = 0; i < bytes; i += 32) {
        __m128i acc[4];
        for (__m128i& a : acc) a = _mm_set1_epi16(static_cast<int16_t>(start));
        for (size_t k = 0; k < np; ++k) {
            const __m128i* pa = reinterpret_cast<const __m128i*>(at[k].a + i);
            const __m128i* pb = reinterpret_cast<const __m128i*>(at[k].b + i);
            for (int j = 0; j < 4; ++j) {
                const __m128i sum = _mm_add_epi16(_mm_loadu_si128(pa + j), _mm_loadu_si128(pb + j));
                acc[j] = _mm_adds_epu16(acc[j], _mm_mulhi_epu16(sum, weight[k].v));
            }
        }
        for (size_t k = np; k < n; ++k) {
            const __m128i* pa = reinterpret_cast<const __m128i*>(at[k].a + i);
            for (int j = 0; j < 4; ++j) {
                const __m128i v = _mm_loadu_si128(pa + j);
                acc[j] = _mm_adds_epu16(acc[j], _mm_mulhi_epu16(_mm_add_epi16(v, v), weight[k].v));
            }
        }
        for (int j = 0; j < 4; j += 2)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(made + i + 8 * static_cast<size_t>(j)),
                             _mm_packus_epi16(_mm_srli_epi16(acc[j], 8), _mm_srli_epi16(acc[j + 1], 8)));
    }
}
#endif

void FixedBlur(const Texture& source, Texture& destination, bool vertical, const std::vector<FixedTap>& taps) {
    const int h = source.height(), ch = source.channels();
    const size_t rowBytes = source.RowBytes();
    thread_local std::vector<TapGroup> groups;
    GroupTaps(taps, groups);
    std::stable_partition(groups.begin(), groups.end(), [](const TapGroup& g) { return g.paired; });
    const size_t pairs = static_cast<size_t>(std::count_if(groups.begin(), groups.end(), [](const TapGroup& g) { return g.paired; }));
    const uint16_t start = StartOf(groups);

    // Source rows in 128ths as the taps need them, each widened by copies of its end texels
    // as far as the taps reach along it (so that every read lands inside) and followed by room
    // for the reads of a last whole block: along the rows, one row at a time; down the
    // columns, a ring of the rows the taps span, each made once as the window passes it.
    constexpr size_t Block = 32;
    const int pad = vertical ? 0 : std::max({0, -taps.front().offset, taps.back().offset});
    const size_t padBytes = static_cast<size_t>(pad) * static_cast<size_t>(ch);
    const size_t stride = rowBytes + 2 * padBytes + Block;
    const int ring = vertical ? taps.back().offset - taps.front().offset + 1 : 1;
    thread_local std::vector<uint16_t> held;
    thread_local std::vector<int> heldRows;
    held.resize(stride * static_cast<size_t>(ring));
    heldRows.assign(static_cast<size_t>(ring), -1);
    const auto heldRow = [&](int y) {
        const size_t slot = static_cast<size_t>(y % ring);
        uint16_t* row = held.data() + slot * stride;
        if (heldRows[slot] == y) return static_cast<const uint16_t*>(row);
        heldRows[slot] = y;
        const uint8_t* in = source.Row(y);
        for (size_t i = 0; i < rowBytes; ++i) row[padBytes + i] = static_cast<uint16_t>(in[i] << 7);
        const size_t texel = static_cast<size_t>(ch);
        for (size_t i = 0; i < padBytes; i += texel) {
            std::copy(row + padBytes, row + padBytes + texel, row + i);
            std::copy(row + padBytes + rowBytes - texel, row + padBytes + rowBytes, row + padBytes + rowBytes + i);
        }
        std::fill(row + padBytes * 2 + rowBytes, row + stride, uint16_t{0});
        return static_cast<const uint16_t*>(row);
    };

    thread_local std::vector<Reads> reads;
    reads.resize(groups.size());
    thread_local std::vector<uint8_t> line;
    line.resize((rowBytes + Block - 1) / Block * Block);
#if defined(__SSE2__)
    thread_local std::vector<Lanes> lanes;
    lanes.clear();
    for (const TapGroup& g : groups) lanes.push_back({_mm_set1_epi16(static_cast<int16_t>(g.weight))});
#endif
    for (int y = 0; y < h; ++y) {
        for (size_t k = 0; k < groups.size(); ++k) {
            const TapGroup& g = groups[k];
            if (vertical) reads[k] = {heldRow(std::clamp(y + g.offset, 0, h - 1)), heldRow(std::clamp(y + g.pairOffset, 0, h - 1))};
            else reads[k] = {heldRow(y) + (pad + g.offset) * ch, heldRow(y) + (pad + g.pairOffset) * ch};
        }
        // Straight into the destination where the last block's overrun still lands inside it
        // (on rows made later); else through a line of its own.
        const bool direct = static_cast<size_t>(h - 1 - y) * rowBytes >= line.size() - rowBytes;
        uint8_t* made = direct ? destination.Row(y) : line.data();
        size_t i = 0;
#if defined(__SSE2__)
        const size_t count = groups.size(), singles = count - pairs;
        if (pairs == 4 && singles == 1) BlurBlocks<4, 1>(reads.data(), lanes.data(), pairs, count, start, line.size(), made);
        else if (pairs == 2 && singles == 1) BlurBlocks<2, 1>(reads.data(), lanes.data(), pairs, count, start, line.size(), made);
        else BlurBlocks<-1, -1>(reads.data(), lanes.data(), pairs, count, start, line.size(), made);
        i = line.size();
#endif
        for (; i < rowBytes; ++i) {
            uint16_t sum = start;
            for (size_t k = 0; k < groups.size(); ++k) sum = AddShare(sum, GroupShare(groups[k], reads[k].a[i], reads[k].b[i]));
            made[i] = static_cast<uint8_t>(sum >> 8);
        }
        if (!direct) std::memcpy(destination.Row(y), line.data(), rowBytes);
    }
}

}  // namespace

void BlurAlongAxis(const Texture& source, Texture& destination, Vector2 step, std::span<const BlurTap> taps) {
    const bool like = source.width() == destination.width() && source.height() == destination.height() &&
                      source.channels() == destination.channels();
    const bool horizontal = step.y == 0.0f && std::isfinite(step.x);
    const bool vertical = step.x == 0.0f && std::isfinite(step.y);
    if (!like || !(horizontal || vertical) || source.filterMode() != FilterMode::Bilinear) {
        SampledBlur(source, destination, step, taps);
        return;
    }
    const int w = source.width(), h = source.height(), ch = source.channels();
    const float along = horizontal ? step.x : step.y;
    const int extent = horizontal ? w : h;
    thread_local std::vector<Reach> reach;
    reach.clear();
    for (const BlurTap& t : taps) {
        // Clamped to the image: a reach further than the image reads the edge anyway.
        const float at = std::clamp(t.offset * along, -static_cast<float>(extent), static_cast<float>(extent));
        const float whole = std::floor(at);
        reach.push_back({static_cast<int>(whole), at - whole, t.weight});
    }
    thread_local std::vector<FixedTap> fixed;
    if (MergeReaches(reach, fixed) && !fixed.empty() && &source != &destination) {
        FixedBlur(source, destination, vertical, fixed);
        return;
    }
    thread_local std::vector<float> texels;
    texels.resize(source.byteCount());
    const uint8_t* bytes = source.data();
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = Texture::ToFloat(bytes[i]);
    const size_t rowStride = static_cast<size_t>(w) * static_cast<size_t>(ch);
    std::vector<float> out(rowStride);
    const float* all = texels.data();
    for (int y = 0; y < h; ++y) {
        float* o = out.data();
        std::fill(out.begin(), out.end(), 0.0f);
        const float* row = all + static_cast<size_t>(y) * rowStride;
        for (const Reach& r : reach) {
            const float w1 = r.weight * r.fraction, w0 = r.weight - w1;
            if (vertical) {
                // Whole rows: the two the tap falls between, held at the top and bottom.
                const float* a = all + static_cast<size_t>(std::clamp(y + r.whole, 0, h - 1)) * rowStride;
                const float* b = all + static_cast<size_t>(std::clamp(y + r.whole + 1, 0, h - 1)) * rowStride;
                for (size_t i = 0; i < rowStride; ++i) o[i] += a[i] * w0 + b[i] * w1;
                continue;
            }
            // Along the row: the texels whose two reads stay inside it in one run, the rest
            // reading the end texels.
            const int first = std::clamp(-r.whole, 0, w), last = std::clamp(w - 1 - r.whole, first, w);
            const ptrdiff_t shift = static_cast<ptrdiff_t>(r.whole) * ch;
            for (size_t i = static_cast<size_t>(first) * ch; i < static_cast<size_t>(last) * ch; ++i)
                o[i] += row[static_cast<ptrdiff_t>(i) + shift] * w0 + row[static_cast<ptrdiff_t>(i) + shift + ch] * w1;
            const auto edge = [&](int x) {
                const float* ta = row + static_cast<size_t>(std::clamp(x + r.whole, 0, w - 1)) * ch;
                const float* tb = row + static_cast<size_t>(std::clamp(x + r.whole + 1, 0, w - 1)) * ch;
                for (int c = 0; c < ch; ++c) o[static_cast<size_t>(x) * ch + c] += ta[c] * w0 + tb[c] * w1;
            };
            for (int x = 0; x < first; ++x) edge(x);
            for (int x = last; x < w; ++x) edge(x);
        }
        uint8_t* dst = destination.Row(y);
        for (size_t i = 0; i < rowStride; ++i) dst[i] = Texture::ToByte(o[i]);
    }
}

}  // namespace engine
