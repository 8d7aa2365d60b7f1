#pragma once
// Reads a texture at the texel centres of another size's grid, a row at a time, as RGBA floats
// (a single-channel texture as (r, 0, 0, 1)). It gives what Texture::Sample would at each
// centre, at a fraction of the cost, so passes that read a texture once per texel go through it.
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

private:
    const float* SourceRow(int sy, int keep);  // keeps the cached row `keep`
    void Interpolate(const float* a, const float* b, float t);
    void BoxRow(int y);

    const Texture& _source;
    int _width;
    int _height;
    enum class Mode { Same, Point, Bilinear, Box } _mode;
    std::vector<int> _x0, _x1;  // per grid column: the source columns it reads
    std::vector<float> _tx;     // and the weight of the second
    std::vector<float> _slots[2];
    std::vector<float> _mixed;  // two source rows mixed down the column
    int _slotRow[2] = {-1, -1};
    std::vector<float> _out;
};

}  // namespace engine
