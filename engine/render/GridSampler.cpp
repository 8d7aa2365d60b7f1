#include "engine/render/GridSampler.h"

#include <algorithm>

namespace engine {
namespace {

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
    for (int i = 0; i < 4 * w; ++i) out[i] = Texture::ToFloat(p[i]);
}

// The source texels [first, last) under grid texel i of n on a side of `size` source texels.
void Footprint(int i, int n, int size, int& first, int& last) {
    first = static_cast<int>(static_cast<long long>(i) * size / n);
    last = static_cast<int>((static_cast<long long>(i) + 1) * size / n);
    if (last <= first) last = first + 1;
    first = std::min(first, size - 1);
    last = std::min(last, size);
}

}  // namespace

GridSampler::GridSampler(const Texture& source, int width, int height, Filter filter)
    : _source(source), _width(std::max(1, width)), _height(std::max(1, height)) {
    if (_width == source.width() && _height == source.height()) _mode = Mode::Same;
    else if (filter == Filter::Box) _mode = Mode::Box;
    else if (filter == Filter::Texture && source.filterMode() == FilterMode::Point) _mode = Mode::Point;
    else _mode = Mode::Bilinear;
    _out.assign(static_cast<size_t>(_width) * 4, 0.0f);
    for (auto& s : _slots) s.assign(static_cast<size_t>(source.width()) * 4, 0.0f);
    if (_mode == Mode::Same || _mode == Mode::Box) return;
    _mixed.assign(static_cast<size_t>(source.width()) * 4, 0.0f);
    _x0.resize(static_cast<size_t>(_width));
    _x1.resize(static_cast<size_t>(_width));
    _tx.resize(static_cast<size_t>(_width));
    for (int x = 0; x < _width; ++x) {
        float fx = Texture::TexelCoordinate((static_cast<float>(x) + 0.5f) / static_cast<float>(_width), source.width());
        if (_mode == Mode::Point) fx = static_cast<float>(static_cast<int>(fx + 0.5f));
        const int x0 = static_cast<int>(fx);
        _x0[static_cast<size_t>(x)] = 4 * x0;
        _x1[static_cast<size_t>(x)] = 4 * std::min(x0 + 1, source.width() - 1);
        _tx[static_cast<size_t>(x)] = fx - static_cast<float>(x0);
    }
}

const float* GridSampler::SourceRow(int sy, int keep) {
    for (int s = 0; s < 2; ++s)
        if (_slotRow[s] == sy) return _slots[s].data();
    const int slot = _slotRow[0] == keep ? 1 : 0;
    ToFloats(_source, sy, _slots[slot].data());
    _slotRow[slot] = sy;
    return _slots[slot].data();
}

void GridSampler::Interpolate(const float* a, const float* b, float t) {
    // Down the column first, over the source row (one contiguous run), then along the row.
    float* m = _mixed.data();
    const size_t n = _mixed.size();
    for (size_t i = 0; i < n; ++i) m[i] = a[i] + (b[i] - a[i]) * t;
    for (int x = 0; x < _width; ++x) {
        const float* p0 = m + _x0[static_cast<size_t>(x)];
        const float* p1 = m + _x1[static_cast<size_t>(x)];
        const float tx = _tx[static_cast<size_t>(x)];
        float* o = &_out[4 * static_cast<size_t>(x)];
        for (size_t c = 0; c < 4; ++c) o[c] = p0[c] + (p1[c] - p0[c]) * tx;
    }
}

void GridSampler::BoxRow(int y) {
    int y0 = 0, y1 = 0;
    Footprint(y, _height, _source.height(), y0, y1);
    std::vector<float>& sum = _slots[0];
    _slotRow[0] = _slotRow[1] = -1;  // the slots hold sums now, not rows
    std::fill(sum.begin(), sum.end(), 0.0f);
    std::vector<float>& row = _slots[1];
    for (int sy = y0; sy < y1; ++sy) {
        ToFloats(_source, sy, row.data());
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += row[i];
    }
    for (int x = 0; x < _width; ++x) {
        int x0 = 0, x1 = 0;
        Footprint(x, _width, _source.width(), x0, x1);
        float acc[4] = {0, 0, 0, 0};
        for (int sx = x0; sx < x1; ++sx)
            for (int c = 0; c < 4; ++c) acc[c] += sum[4 * static_cast<size_t>(sx) + static_cast<size_t>(c)];
        const float k = 1.0f / static_cast<float>((x1 - x0) * (y1 - y0));
        for (int c = 0; c < 4; ++c) _out[4 * static_cast<size_t>(x) + static_cast<size_t>(c)] = acc[c] * k;
    }
}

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
            float fy = Texture::TexelCoordinate((static_cast<float>(y) + 0.5f) / static_cast<float>(_height), _source.height());
            if (_mode == Mode::Point) fy = static_cast<float>(static_cast<int>(fy + 0.5f));
            const int y0 = static_cast<int>(fy);
            const int y1 = std::min(y0 + 1, _source.height() - 1);
            const float* a = SourceRow(y0, y1);
            const float* b = SourceRow(y1, y0);
            Interpolate(a, b, fy - static_cast<float>(y0));
            return _out.data();
        }
    }
    return _out.data();
}

}  // namespace engine
