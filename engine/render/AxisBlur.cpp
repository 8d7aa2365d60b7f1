#include "engine/render/AxisBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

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
    std::vector<Reach> reach;
    reach.reserve(taps.size());
    for (const BlurTap& t : taps) {
        // Clamped to the image: a reach further than the image reads the edge anyway.
        const float at = std::clamp(t.offset * along, -static_cast<float>(extent), static_cast<float>(extent));
        const float whole = std::floor(at);
        reach.push_back({static_cast<int>(whole), at - whole, t.weight});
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
