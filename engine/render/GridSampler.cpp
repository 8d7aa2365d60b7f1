/*
 * Reads a texture as if it had been resized to a given grid, one row at a time: as RGBA floats, as
 * one channel in floats, or as RGBA in 128ths of a byte step. The constructor picks a mode and
 * works out once which source columns each grid column reads; a row call then finds its source
 * rows and combines them. Bilinear and point modes share one path and keep converted source rows
 * between calls, which pays off when rows are asked for in order. Returned pointers lead into the
 * sampler's own buffers, so a later call can overwrite what an earlier one gave.
 */
#include "engine/render/GridSampler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Writes four floats per texel whatever the channel count, so out must hold 4 x width. A single
// channel becomes (r, 0, 0, 1), as in ChannelValue.
void ToFloats(const Texture& t, int y, float* out) {
    const uint8_t* p = t.Row(y);
    const int w = t.width();
    if (t.channels() == 1) {
        for (int x = 0; x < w; ++x) {
            out[4 * x] = Texture::ToFloat(p[x]);
            out[4 * x + 1] = 0.0f;
            out[4 * x + 2] = 0.0f;
            out[4 * x + 3] = 1.0f;
        }
        return;
    }
    Texture::ToFloats(p, out, t.RowBytes());
}

// Channel `channel` of texel x of a row as Row gives it (a single channel reads as (r, 0, 0, 1)).
float ChannelValue(const Texture& t, const uint8_t* row, int x, int channel) {
    if (t.channels() == 4) return Texture::ToFloat(row[4 * static_cast<size_t>(x) + static_cast<size_t>(channel)]);
    if (channel == 0) return Texture::ToFloat(row[x]);
    return channel == 3 ? 1.0f : 0.0f;
}

// The source texels [first, last) under grid texel i of n on a side of `size` source texels.
void Footprint(int i, int n, int size, int& first, int& last) {
    // Neighbouring footprints share their edge, so when shrinking no texel is skipped or counted
    // twice: 8 texels on a grid of 3 split into [0, 2), [2, 5) and [5, 8). The product is taken in
    // 64 bits so that large sides cannot overflow it.
    first = static_cast<int>(static_cast<long long>(i) * size / n);
    last = static_cast<int>((static_cast<long long>(i) + 1) * size / n);
    // When enlarging, a footprint can come out empty (texel 0 of 4 over 2 texels gives [0, 0)); it
    // is widened to one texel so the area divided by is never zero.
    if (last <= first) last = first + 1;
    first = std::min(first, size - 1);
    last = std::min(last, size);
}

}  // namespace

// One pool per thread, without locks: memory taken from it has to be given back on the same
// thread, before that thread ends.
std::pmr::memory_resource* GridSampler::Buffers() {
    // Pools blocks up to 4 MiB (rows of images far beyond a phone's screen).
    thread_local std::pmr::unsynchronized_pool_resource pool(std::pmr::pool_options{0, size_t{1} << 22});
    return &pool;
}

GridSampler::GridSampler(const Texture& source, int width, int height, Filter filter)
    : _source(source), _width(std::max(1, width)), _height(std::max(1, height)) {
    // Equal sizes win over whichever filter was asked for, as each grid texel is then exactly one
    // source texel.
    if (_width == source.width() && _height == source.height()) _mode = Mode::Same;
    else if (filter == Filter::Box) _mode = Mode::Box;
    else if (filter == Filter::Texture && source.filterMode() == FilterMode::Point) _mode = Mode::Point;
    else _mode = Mode::Bilinear;
    _out.assign(static_cast<size_t>(_width) * 4, 0.0f);
    // Same mode leaves the column tables empty, so its paths must not read _x0, _x1 or _tx.
    if (_mode == Mode::Same) return;
    _x0.resize(static_cast<size_t>(_width));
    _x1.resize(static_cast<size_t>(_width));
    if (_mode == Mode::Box) {
        // The source columns [_x0, _x1) under each grid column; Half when they are 2x, 2x + 1.
        bool half = true;
        for (int x = 0; x < _width; ++x) {
            Footprint(x, _width, source.width(), _x0[static_cast<size_t>(x)], _x1[static_cast<size_t>(x)]);
            half = half && _x0[static_cast<size_t>(x)] == 2 * x && _x1[static_cast<size_t>(x)] == 2 * x + 2;
        }
        _columns = half ? Columns::Half : Columns::Any;
        return;
    }
    // Each slot holds a whole source row in RGBA floats, since Interpolate blends down the column
    // before it picks out grid columns.
    for (auto& s : _rgba.slots) s.assign(static_cast<size_t>(source.width()) * 4, 0.0f);
    _mixed.assign(static_cast<size_t>(source.width()) * 4, 0.0f);
    _tx.resize(static_cast<size_t>(_width));
    for (int x = 0; x < _width; ++x) {
        float fx = Texture::TexelCoordinate((static_cast<float>(x) + 0.5f) / static_cast<float>(_width), source.width());
        // Rounding to a whole texel makes the weight below 0, so the bilinear code returns that
        // texel unchanged and point mode needs no loop of its own.
        if (_mode == Mode::Point) fx = static_cast<float>(static_cast<int>(fx + 0.5f));
        const int x0 = static_cast<int>(fx);
        _x0[static_cast<size_t>(x)] = x0;
        // The last texel has no right neighbour and is paired with itself. FixedResampledRow looks
        // for this case before it reads two texels at once.
        _x1[static_cast<size_t>(x)] = std::min(x0 + 1, source.width() - 1);
        _tx[static_cast<size_t>(x)] = fx - static_cast<float>(x0);
    }
    // Half: column x reads texels 2x and 2x + 1. Twice: columns 2i + 1 and 2i + 2 read texels
    // i and i + 1 (the first and any last column as they may).
    bool half = true, twice = true;
    for (int x = 0; x < _width; ++x) {
        const int x0 = _x0[static_cast<size_t>(x)], x1 = _x1[static_cast<size_t>(x)];
        half = half && x0 == 2 * x && x1 == 2 * x + 1;
        // Only the paired columns are checked. For 4 texels on a grid of 8 those are 1 to 6,
        // reading texels 0 and 1, 1 and 2, then 2 and 3; columns 0 and 7 are always read through
        // the tables.
        if (x >= 1 && x <= 2 * ((_width - 1) / 2)) twice = twice && x0 == (x - 1) / 2 && x1 == x0 + 1;
    }
    _columns = half ? Columns::Half : twice ? Columns::Double : Columns::Any;
}

GridSampler::Between GridSampler::RowsFor(int y) const {
    float fy = Texture::TexelCoordinate((static_cast<float>(y) + 0.5f) / static_cast<float>(_height), _source.height());
    // Rounds as the constructor does for columns, which leaves a row weight of 0.
    if (_mode == Mode::Point) fy = static_cast<float>(static_cast<int>(fy + 0.5f));
    const int y0 = static_cast<int>(fy);
    return {y0, std::min(y0 + 1, _source.height() - 1), fy - static_cast<float>(y0)};
}

std::pair<int, int> GridSampler::SourceRowsOf(int y) const {
    y = std::clamp(y, 0, _height - 1);
    if (_mode == Mode::Same) return {y, y};
    const Between r = RowsFor(y);
    return {r.y0, r.y1};
}

// `keep` names the other row of the pair. Row holds pointers to both at once, so fetching the
// second must not reuse the slot of the first. Moving from rows 4 and 5 to 5 and 6 converts only
// row 6.
const float* GridSampler::SourceRow(int sy, int keep) {
    if (const float* held = _rgba.Held(sy)) return held;
    float* row = _rgba.Claim(sy, keep);
    ToFloats(_source, sy, row);
    return row;
}

void GridSampler::Interpolate(const float* a, const float* b, float t) {
    // Down the column first, over the source row (one contiguous run), then along the row.
    float* m = _mixed.data();
    const size_t n = _mixed.size();
    // With a = 0.2, b = 0.6 and t = 0.25 this gives 0.3; at t = 0 it gives a.
    for (size_t i = 0; i < n; ++i) m[i] = a[i] + (b[i] - a[i]) * t;
    for (int x = 0; x < _width; ++x) {
        const float* p0 = m + 4 * static_cast<size_t>(_x0[static_cast<size_t>(x)]);
        const float* p1 = m + 4 * static_cast<size_t>(_x1[static_cast<size_t>(x)]);
        const float tx = _tx[static_cast<size_t>(x)];
        float* o = &_out[4 * static_cast<size_t>(x)];
        for (size_t c = 0; c < 4; ++c) o[c] = p0[c] + (p1[c] - p0[c]) * tx;
    }
}

void GridSampler::BoxRow(int y) {
    int y0 = 0, y1 = 0;
    Footprint(y, _height, _source.height(), y0, y1);
    // 1 / (255 x area) per column, for this many rows (kept while the count stays).
    if (_boxRows != y1 - y0) {
        // Footprint heights can differ from row to row (5 rows on a grid of 2 split into 2 and 3),
        // hence the check. In box mode _tx holds these scales, not blend weights: a 2 x 2
        // footprint gets 1/1020, and four bytes of 255 sum to 1020, giving 1.
        _boxRows = y1 - y0;
        _tx.resize(static_cast<size_t>(_width));
        for (int x = 0; x < _width; ++x)
            _tx[static_cast<size_t>(x)] =
                1.0f / (255.0f * static_cast<float>((_x1[static_cast<size_t>(x)] - _x0[static_cast<size_t>(x)]) * _boxRows));
    }
    // Whole-number sums down the footprint's rows (exact; 16 bits hold 257 rows of bytes),
    // then across each grid texel's columns, turned into a mean once.
    const size_t n = _source.RowBytes();
    _sums.resize(n);
    uint32_t* sums = _sums.data();
    // 257 x 255 is 65535, the largest value 16 bits hold; taller footprints take the 32-bit sums.
    const bool narrow = y1 - y0 <= 257;
    if (narrow) {
        _narrowSums.resize(n);
        uint16_t* s16 = _narrowSums.data();
        const uint8_t* first = _source.Row(y0);
        // Held inside the footprint: with a single row this is the first row again, and the branch
        // below then leaves it out of the sum.
        const uint8_t* second = _source.Row(std::min(y0 + 1, y1 - 1));
        // The first one or two rows are assigned, not added, so the buffer needs no clearing; the
        // loop after them starts at the third row.
        if (y1 - y0 >= 2)
            for (size_t i = 0; i < n; ++i) s16[i] = static_cast<uint16_t>(first[i] + second[i]);
        else
            for (size_t i = 0; i < n; ++i) s16[i] = first[i];
        for (int sy = y0 + 2; sy < y1; ++sy) {
            const uint8_t* p = _source.Row(sy);
            for (size_t i = 0; i < n; ++i) s16[i] = static_cast<uint16_t>(s16[i] + p[i]);
        }
    } else {
        std::fill(sums, sums + n, 0u);
        for (int sy = y0; sy < y1; ++sy) {
            const uint8_t* p = _source.Row(sy);
            for (size_t i = 0; i < n; ++i) sums[i] += p[i];
        }
    }
    const auto sum = [&](size_t i) -> uint32_t { return narrow ? _narrowSums[i] : sums[i]; };
    const bool rgba = _source.channels() == 4;
    int x = 0;
#if defined(__SSE2__)
    if (rgba && narrow) {
        // A texel's four channels in the lanes of one register.
        const __m128i zero = _mm_setzero_si128();
        const uint16_t* s16 = _narrowSums.data();
        // 2 columns x 128 rows x 255 is 65280 and still fits 16 bits; with 129 rows it would be
        // 65790 and wrap.
        if (_columns == Columns::Half && y1 - y0 <= 128) {
            // Two columns a grid texel (their sum still fits 16 bits): two grid texels a step.
            for (; x + 2 <= _width; x += 2) {
                // Grid texel x starts at source texel 2x, which is 8 values in. Shifting by 8
                // bytes lays the second texel over the first, so the low four lanes of the sum
                // hold the channel totals, and the unpack with zero widens them to 32 bits for the
                // float conversion.
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s16 + 8 * static_cast<size_t>(x)));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s16 + 8 * static_cast<size_t>(x) + 8));
                const __m128i sa = _mm_unpacklo_epi16(_mm_add_epi16(a, _mm_srli_si128(a, 8)), zero);
                const __m128i sb = _mm_unpacklo_epi16(_mm_add_epi16(b, _mm_srli_si128(b, 8)), zero);
                _mm_storeu_ps(&_out[4 * static_cast<size_t>(x)], _mm_mul_ps(_mm_cvtepi32_ps(sa), _mm_set1_ps(_tx[static_cast<size_t>(x)])));
                _mm_storeu_ps(&_out[4 * static_cast<size_t>(x) + 4], _mm_mul_ps(_mm_cvtepi32_ps(sb), _mm_set1_ps(_tx[static_cast<size_t>(x) + 1])));
            }
        }
        // Takes the odd last column after the paired loop, or all columns when that loop did not
        // run. Each load reads just four 16-bit sums, so the last texel does not read past the
        // buffer.
        for (; x < _width; ++x) {
            const size_t i = static_cast<size_t>(x);
            __m128i acc = zero;
            for (int sx = _x0[i]; sx < _x1[i]; ++sx)
                acc = _mm_add_epi32(acc, _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s16 + 4 * static_cast<size_t>(sx))), zero));
            _mm_storeu_ps(&_out[4 * i], _mm_mul_ps(_mm_cvtepi32_ps(acc), _mm_set1_ps(_tx[i])));
        }
    }
#endif
    // Continues from wherever x stands: nothing is left if the vector code ran, while
    // single-channel sources, tall footprints and builds without SSE2 do all their columns here.
    for (; x < _width; ++x) {
        const int x0 = _x0[static_cast<size_t>(x)], x1 = _x1[static_cast<size_t>(x)];
        const float k = _tx[static_cast<size_t>(x)];
        float* o = &_out[4 * static_cast<size_t>(x)];
        if (!rgba) {
            uint32_t acc = 0;
            for (int sx = x0; sx < x1; ++sx) acc += sum(static_cast<size_t>(sx));
            o[0] = static_cast<float>(acc) * k;
            o[1] = o[2] = 0.0f;
            o[3] = 1.0f;
            continue;
        }
        uint32_t acc[4] = {0, 0, 0, 0};
        for (int sx = x0; sx < x1; ++sx)
            for (size_t c = 0; c < 4; ++c) acc[c] += sum(4 * static_cast<size_t>(sx) + c);
        for (size_t c = 0; c < 4; ++c) o[c] = static_cast<float>(acc[c]) * k;
    }
}

// Works along the row first, the opposite order to Interpolate, so that the kept row is already at
// grid width and ChannelRow only has to blend two of them. The kept rows belong to one channel,
// and ChannelRow clears them when the channel changes.
const float* GridSampler::ResampledRow(int sy, int keep, int channel) {
    if (const float* held = _alongX.Held(sy)) return held;
    float* out = _alongX.Claim(sy, keep);
    // The channel of the whole source row in floats first (one run), then read at each column.
    const int sw = _source.width();
    _sourceChannel.resize(static_cast<size_t>(sw));
    float* v = _sourceChannel.data();
    const uint8_t* row = _source.Row(sy);
    if (_source.channels() == 4) {
        for (int x = 0; x < sw; ++x) v[x] = Texture::ToFloat(row[4 * x + channel]);
    } else {
        for (int x = 0; x < sw; ++x) v[x] = ChannelValue(_source, row, x, channel);
    }
    const int* x0 = _x0.data();
    const int* x1 = _x1.data();
    const float* t = _tx.data();
    // The same sum, where the columns read follow the pattern of a grid of half or twice the
    // source's width, in loops the compiler vectorises.
    switch (_columns) {
        case Columns::Half:
            for (int x = 0; x < _width; ++x) out[x] = v[2 * x] + (v[2 * x + 1] - v[2 * x]) * t[x];
            return out;
        case Columns::Double: {
            // Column 0 lies outside the pair pattern, so it goes through the tables.
            out[0] = v[x0[0]] + (v[x1[0]] - v[x0[0]]) * t[0];
            const int pairs = (_width - 1) / 2;
            for (int i = 0; i < pairs; ++i) {
                const float a = v[i], d = v[i + 1] - v[i];
                out[2 * i + 1] = a + d * t[2 * i + 1];
                out[2 * i + 2] = a + d * t[2 * i + 2];
            }
            // An even width leaves one column after the pairs: a width of 8 has 3 pairs, covering
            // columns 1 to 6, and column 7 is done here.
            for (int x = 1 + 2 * pairs; x < _width; ++x) out[x] = v[x0[x]] + (v[x1[x]] - v[x0[x]]) * t[x];
            return out;
        }
        case Columns::Any:
            break;
    }
    for (int x = 0; x < _width; ++x) out[x] = v[x0[x]] + (v[x1[x]] - v[x0[x]]) * t[x];
    return out;
}

const float* GridSampler::ChannelRow(int y, int channel) {
    y = std::clamp(y, 0, _height - 1);
    channel = std::clamp(channel, 0, 3);
    _channel.resize(static_cast<size_t>(_width));
    float* out = _channel.data();
    if (_mode == Mode::Same) {
        const uint8_t* row = _source.Row(y);
        for (int x = 0; x < _width; ++x) out[x] = ChannelValue(_source, row, x, channel);
        return out;
    }
    if (_mode == Mode::Box) {
        // Box mode computes all four channels and picks one, overwriting the buffer that an
        // earlier Row call returned.
        const float* rgba = Row(y);
        for (int x = 0; x < _width; ++x) out[x] = rgba[4 * static_cast<size_t>(x) + static_cast<size_t>(channel)];
        return out;
    }
    if (channel != _alongXChannel) {
        _alongXChannel = channel;
        // -1 matches no source row, so both slots count as empty and rows of the former channel
        // cannot be taken for the new one. Alternating channels between calls therefore resamples
        // each time.
        _alongX.rows[0] = _alongX.rows[1] = -1;
        for (auto& r : _alongX.slots) r.resize(static_cast<size_t>(_width));
    }
    const Between r = RowsFor(y);
    const float* a = ResampledRow(r.y0, r.y1, channel);
    const float* b = ResampledRow(r.y1, r.y0, channel);
    for (int x = 0; x < _width; ++x) out[x] = a[x] + (b[x] - a[x]) * r.t;
    return out;
}

namespace {

// A weight of 0..1 in 128ths.
uint16_t Weight128(float t) { return static_cast<uint16_t>(std::clamp(t * 128.0f + 0.5f, 0.0f, 128.0f)); }

}  // namespace

// Blends two bytes with weights that add up to 128: 100 and 200 at t = 32 give 100 x 96 + 200 x 32
// = 16000, which is 125 in 128ths. The largest result, 255 x 128 = 32640, fits a signed 16-bit
// lane, so the signed packs below do not saturate.
const uint16_t* GridSampler::FixedResampledRow(int sy, int keep) {
    if (const uint16_t* held = _fixedAlongX.Held(sy)) return held;
    uint16_t* out = _fixedAlongX.Claim(sy, keep);
    const uint8_t* row = _source.Row(sy);
    const uint32_t* weights = _fixedWeights.data();
    int x = 0;
#if defined(__SSE2__)
    if (_source.channels() == 4) {
        // Two texels a step while each reads two neighbours (all but a clamped last column):
        // their eight bytes at once, interleaved channel by channel, then one multiply-add by
        // (128 - t, t) per channel.
        const __m128i zero = _mm_setzero_si128();
        const int* x0 = _x0.data();
        const int* x1 = _x1.data();
        const int last = _source.width() - 1;
        const auto texel = [&](int gx) {
            // Loads eight bytes, the texel at x0 and the one after it. Interleaving sets each
            // channel of the left texel beside the same channel of the right, in the order of the
            // weight word: 128 - t in its low half, t in its high half.
            const __m128i both = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * static_cast<size_t>(x0[gx]))), zero);
            const __m128i pairs = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
            return _mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>(weights[gx])));
        };
        // The eight-byte load is right only if x1 really is the next texel; on the last texel it
        // would also run past the end of the row.
        const auto neighbours = [&](int gx) { return x1[gx] == x0[gx] + 1 && x0[gx] < last; };
        // Below three columns there is no complete pair, and the loops after this branch do the
        // work.
        if (_columns == Columns::Double && _width >= 3) {
            // Columns 2i + 1 and 2i + 2 read the same two texels: one read for both.
            x = 1;
            for (int i = 0; x + 2 <= 1 + 2 * ((_width - 1) / 2); ++i, x += 2) {
                const __m128i both = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * static_cast<size_t>(i))), zero);
                const __m128i pairs = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
                const __m128i first = _mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>(weights[x])));
                const __m128i second = _mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>(weights[x + 1])));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * static_cast<size_t>(x)), _mm_packs_epi32(first, second));
            }
            // Column 0 and any column after the pairs fall outside the pattern and are read
            // through the tables.
            FixedColumn(row, 0, out);
            for (; x < _width; ++x) FixedColumn(row, x, out);
            return out;
        }
        // Stops at the first pair with a clamped column; FixedColumn finishes the row from there.
        for (; x + 2 <= _width && neighbours(x) && neighbours(x + 1); x += 2)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * static_cast<size_t>(x)), _mm_packs_epi32(texel(x), texel(x + 1)));
    }
#endif
    for (; x < _width; ++x) FixedColumn(row, x, out);
    return out;
}

// The one-column form of the blend, fit for any column: where x0 and x1 are the same texel, the
// weights add up to 128 times its value. Going through ChannelValue lets single-channel sources
// read as (r, 0, 0, 1) here too.
void GridSampler::FixedColumn(const uint8_t* row, int x, uint16_t* out) const {
    const size_t i = static_cast<size_t>(x);
    const uint32_t t = _fixedWeights[i] >> 16, rest = _fixedWeights[i] & 0xFFFFu;
    for (int c = 0; c < 4; ++c) {
        const auto value = [&](int sx) { return static_cast<uint32_t>(Texture::ToByte(ChannelValue(_source, row, sx, c))); };
        out[4 * i + static_cast<size_t>(c)] = static_cast<uint16_t>(value(_x0[i]) * rest + value(_x1[i]) * t);
    }
}

const uint16_t* GridSampler::FixedRow(int y) {
    y = std::clamp(y, 0, _height - 1);
    const size_t n = 4 * static_cast<size_t>(_width);
    _fixedOut.resize(n);
    uint16_t* out = _fixedOut.data();
    if (_mode == Mode::Same || _mode == Mode::Box) {
        // Whole texels: the float row, held in 128ths.
        const float* rgba = Row(y);
        // A shift by 7 multiplies by 128, so a byte of 200 is stored as 25600, the same scale as
        // the blended rows.
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint16_t>(Texture::ToByte(rgba[i]) << 7);
        return out;
    }
    // The fixed-point buffers and weights are set up on the first call that needs them. Box mode
    // has returned by now, which matters because its _tx holds scales and not weights.
    if (_fixedAlongX.slots[0].size() != n) {
        for (auto& r : _fixedAlongX.slots) r.resize(n);
        // Per column: (128 - t, t) in 128ths, as the two halves of a word.
        _fixedWeights.resize(static_cast<size_t>(_width));
        for (size_t x = 0; x < _fixedWeights.size(); ++x) {
            const uint32_t t = Weight128(_tx[x]);
            // A weight of 0.25 becomes t = 32, stored as 96 in the low half and 32 in the high
            // half.
            _fixedWeights[x] = (128u - t) | (t << 16);
        }
    }
    const Between r = RowsFor(y);
    const uint16_t* a = FixedResampledRow(r.y0, r.y1);
    const uint16_t* b = FixedResampledRow(r.y1, r.y0);
    // a + (b - a) x t with t in 128ths (at most 127): the product's high half is taken at
    // twice the weight's scale and doubled; held at 0 where rounding down would go below it.
    const int16_t t = static_cast<int16_t>(std::min<uint16_t>(Weight128(r.t), 127) << 8);
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i weight = _mm_set1_epi16(t), zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i step = _mm_mulhi_epi16(_mm_sub_epi16(vb, va), weight);
        // The high half rounds down, so a = 1, b = 0 at half weight gives a step of -1, doubled to
        // -2, and a sum of -1 that is raised to 0. Stored as unsigned, it would otherwise read as
        // 65535.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_max_epi16(_mm_add_epi16(va, _mm_add_epi16(step, step)), zero));
    }
#endif
    // Repeats the vector arithmetic value by value, including the rounding down of negative
    // products, so a result does not depend on which loop made it.
    for (; i < n; ++i) {
        const int step = ((static_cast<int>(b[i]) - static_cast<int>(a[i])) * t) >> 16;
        out[i] = static_cast<uint16_t>(std::max(0, static_cast<int>(a[i]) + 2 * step));
    }
    return out;
}

// The result lies in _out and lasts until the next Row call, or a ChannelRow or FixedRow call that
// goes through Row. A y outside the grid reads the nearest edge row.
const float* GridSampler::Row(int y) {
    y = std::clamp(y, 0, _height - 1);
    switch (_mode) {
        case Mode::Same:
            ToFloats(_source, y, _out.data());
            return _out.data();
        case Mode::Box:
            BoxRow(y);
            return _out.data();
        case Mode::Point:
        case Mode::Bilinear: {
            const Between r = RowsFor(y);
            const float* a = SourceRow(r.y0, r.y1);
            const float* b = SourceRow(r.y1, r.y0);
            Interpolate(a, b, r.t);
            return _out.data();
        }
    }
    return _out.data();
}

}  // namespace engine
