#pragma once
// Reads a texture at the texel centres of another size's grid, a row at a time, as RGBA floats
// (a single-channel texture as (r, 0, 0, 1)). It gives what Texture::Sample would at each
// centre, at a fraction of the cost, so passes that read a texture once per texel go through it.
#include <cstdint>
#include <memory_resource>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class GridSampler {
public:
    enum class Filter {
        Texture,   // the texture's own filter mode
        Bilinear,
        Box,       // the average of every source texel under each grid texel (for shrinking)
    };

    GridSampler(const Texture& source, int width, int height, Filter filter = Filter::Texture);

    int width() const { return _width; }
    int height() const { return _height; }
    // 4 x width() floats for grid row y (clamped to the grid); valid until the next call.
    const float* Row(int y);
    // The next two read along the source rows first, so that each is read once however many
    // grid rows it serves; valid until the next call of the same kind.
    // width() floats: one channel (0 red .. 3 alpha) of Row(y), equal to it within float
    // rounding.
    const float* ChannelRow(int y, int channel);
    // 4 x width() values: Row(y) in 128ths of a step (0..32640), interpolated in fixed point
    // with weights in 128ths; within a step of Row(y) x 255.
    const uint16_t* FixedRow(int y);

    // The source rows Row(y) and ChannelRow(y) read: the two it falls between (one twice where
    // it falls on one). Not for Box.
    std::pair<int, int> SourceRowsOf(int y) const;

    // Where every sampler's buffers come from and go back to (one pool per thread), so that a
    // steady render allocates nothing; passes may take their own row buffers from it too.
    static std::pmr::memory_resource* Buffers();

private:
    template <class T>
    using Buffer = std::pmr::vector<T>;

    // Two source rows in some form, so that neighbouring grid rows reuse them.
    template <class T>
    struct RowPair {
        Buffer<T> slots[2] = {Buffer<T>(Buffers()), Buffer<T>(Buffers())};
        int rows[2] = {-1, -1};
        T* Held(int sy) {
            for (int s = 0; s < 2; ++s)
                if (rows[s] == sy) return slots[s].data();
            return nullptr;
        }
        // A slot for row sy, sparing the one holding `keep`.
        T* Claim(int sy, int keep) {
            const int s = rows[0] == keep ? 1 : 0;
            rows[s] = sy;
            return slots[s].data();
        }
    };
    // The source rows a grid row falls between, and the weight of the second.
    struct Between {
        int y0, y1;
        float t;
    };
    Between RowsFor(int y) const;
    const float* SourceRow(int sy, int keep);
    void Interpolate(const float* a, const float* b, float t);
    void BoxRow(int y);
    const float* ResampledRow(int sy, int keep, int channel);
    const uint16_t* FixedResampledRow(int sy, int keep);
    void FixedColumn(const uint8_t* row, int x, uint16_t* out) const;  // one column of it

    const Texture& _source;
    int _width;
    int _height;
    enum class Mode { Same, Point, Bilinear, Box } _mode;
    Buffer<int> _x0{Buffers()}, _x1{Buffers()};  // per grid column: the source texels it reads
    Buffer<float> _tx{Buffers()};                 // and the weight of the second (Box: 1 / (255 x area))
    // A pattern _x0 and _x1 follow: a grid half the source's width (Box: two texels a column)
    // or twice it.
    enum class Columns { Any, Half, Double } _columns = Columns::Any;
    int _boxRows = 0;      // the row count Box's _tx was made for
    RowPair<float> _rgba;  // source rows as floats
    Buffer<float> _mixed{Buffers()};  // two source rows mixed down the column
    Buffer<float> _out{Buffers()};
    RowPair<float> _alongX;  // one channel of source rows resampled along x
    int _alongXChannel = -1;
    Buffer<float> _sourceChannel{Buffers()};  // the channel of one source row
    Buffer<float> _channel{Buffers()};
    RowPair<uint16_t> _fixedAlongX;             // source rows resampled along x in fixed point
    Buffer<uint32_t> _fixedWeights{Buffers()};  // per column: 128 - t, and t above it
    Buffer<uint16_t> _fixedOut{Buffers()};
    Buffer<uint32_t> _sums{Buffers()};          // BoxRow's column sums
    Buffer<uint16_t> _narrowSums{Buffers()};    // the same for up to 257 rows
};

}  // namespace engine
