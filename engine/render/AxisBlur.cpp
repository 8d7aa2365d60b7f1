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
    const size_t stride = horizontal ? static_cast<size_t>(ch) : rowStride;
    std::vector<float> out(rowStride);
    for (int y = 0; y < h; ++y) {
        const float* row = texels.data() + static_cast<size_t>(y) * rowStride;
        std::fill(out.begin(), out.end(), 0.0f);
        for (const Reach& r : reach) {
            for (int x = 0; x < w; ++x) {
                const int p = horizontal ? x : y;
                const int a = std::clamp(p + r.whole, 0, extent - 1) - p;
                const int b = std::clamp(p + r.whole + 1, 0, extent - 1) - p;
                const float* base = row + static_cast<size_t>(x) * static_cast<size_t>(ch);
                const float* ta = base + static_cast<ptrdiff_t>(a) * static_cast<ptrdiff_t>(stride);
                const float* tb = base + static_cast<ptrdiff_t>(b) * static_cast<ptrdiff_t>(stride);
                float* o = out.data() + static_cast<size_t>(x) * static_cast<size_t>(ch);
                for (int c = 0; c < ch; ++c) o[c] += (ta[c] + (tb[c] - ta[c]) * r.fraction) * r.weight;
            }
        }
        uint8_t* dst = destination.Row(y);
        for (size_t i = 0; i < rowStride; ++i) dst[i] = Texture::ToByte(out[i]);
    }
}

}  // namespace engine
