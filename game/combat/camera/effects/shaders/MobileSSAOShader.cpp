// Ambient occlusion in three passes, from the camera's depth-and-normals texture (alpha:
// linear depth 0 near .. 1 far). 0: for each texel, the share of _SampleCount points on a
// disc of _Radius x 0.1 of the image around it (taken to the nearest texel) that lie nearer
// the camera by more than _Bias and less than _Radius, darkened by _Intensity, into a single
// channel. 1: a small blur along _BlurDir x _BlurSize texels. 2: the source times the
// occlusion (_AOTex), or the occlusion alone in grey with _AOOnly.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/AxisBlur.h"
#include "engine/render/Camera.h"
#include "engine/render/GridSampler.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadeRows.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TexelRows.h"
#include "game/combat/camera/effects/MobileSSAO.h"

namespace game {
namespace {

constexpr int MaxSamples = 16;
constexpr float RadiusToUv = 0.1f;

// Points spread over the unit disc (a golden-angle spiral), the first ones spread widest.
const std::array<engine::Vector2, MaxSamples>& DiscPoints() {
    static const std::array<engine::Vector2, MaxSamples> points = [] {
        std::array<engine::Vector2, MaxSamples> p{};
        for (int i = 0; i < MaxSamples; ++i) {
            const float r = std::sqrt((static_cast<float>(i) + 0.5f) / MaxSamples);
            const float a = static_cast<float>(i) * 2.39996323f;
            p[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
        }
        return p;
    }();
    return points;
}

constexpr std::array<engine::BlurTap, 5> BinomialTaps{{
    {-2.0f, 0.0625f}, {-1.0f, 0.25f}, {0.0f, 0.375f}, {1.0f, 0.25f}, {2.0f, 0.0625f},
}};

void Occlusion(const engine::ShaderPassContext& c) {
    const engine::Texture* depth = c.TextureProperty(engine::Camera::DepthNormalsTextureProperty);
    if (!depth) {
        c.destination.Fill(engine::Color::white());  // nothing to judge by: nothing occluded
        return;
    }
    const float intensity = c.Float("_Intensity", 1.5f);
    const float radius = c.Float("_Radius", 0.25f);
    const float bias = c.Float("_Bias", 0.0015f);
    const int samples = std::clamp(c.Int("_SampleCount", 4), 1, MaxSamples);
    // Beyond the whole image every point reads an edge anyway; NaN reaches nowhere.
    float reach = radius * RadiusToUv;
    reach = reach > -1.0f ? (reach < 1.0f ? reach : 1.0f) : (reach <= -1.0f ? -1.0f : 0.0f);
    const int w = c.destination.width(), h = c.destination.height();

    // The depth at this grid's texels, then each sample point as a whole-texel step on it.
    thread_local std::vector<float> plane;
    plane.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    engine::GridSampler rows(*depth, w, h);
    for (int y = 0; y < h; ++y) {
        const float* in = rows.ChannelRow(y, 3);
        std::copy(in, in + w, plane.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
    }
    const auto& disc = DiscPoints();
    std::array<int, MaxSamples> stepX{}, stepY{};
    for (int i = 0; i < samples; ++i) {
        const engine::Vector2 d = disc[static_cast<size_t>(i)] * reach;
        stepX[static_cast<size_t>(i)] = static_cast<int>(std::lround(d.x * static_cast<float>(w)));
        stepY[static_cast<size_t>(i)] = static_cast<int>(std::lround(d.y * static_cast<float>(h)));
    }
    const float darkening = intensity / static_cast<float>(samples);
    thread_local std::vector<float> count;
    count.resize(static_cast<size_t>(w));
    const bool single = c.destination.channels() == 1;
    for (int y = 0; y < h; ++y) {
        const float* centreRow = plane.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        float* n = count.data();
        std::fill(n, n + w, 0.0f);
        for (int i = 0; i < samples; ++i) {
            const int sy = std::clamp(y + stepY[static_cast<size_t>(i)], 0, h - 1);
            const float* sampleRow = plane.data() + static_cast<size_t>(sy) * static_cast<size_t>(w);
            const int sx = stepX[static_cast<size_t>(i)];
            const auto occludes = [&](int x, int at) {
                const float nearer = centreRow[x] - sampleRow[at];
                return (nearer > bias) & (nearer < radius) ? 1.0f : 0.0f;
            };
            // Columns whose sample stays inside the row in one run; the rest read the ends.
            const int first = std::clamp(-sx, 0, w), last = std::clamp(w - sx, first, w);
            for (int x = 0; x < first; ++x) n[x] += occludes(x, std::clamp(x + sx, 0, w - 1));
            for (int x = first; x < last; ++x) n[x] += occludes(x, x + sx);
            for (int x = last; x < w; ++x) n[x] += occludes(x, std::clamp(x + sx, 0, w - 1));
        }
        for (int x = 0; x < w; ++x) n[x] = 1.0f - n[x] * darkening;
        uint8_t* out = c.destination.Row(y);
        if (single) {
            engine::Texture::ToBytes(n, out, static_cast<size_t>(w));
            continue;
        }
        for (int x = 0; x < w; ++x) {
            out[4 * x] = engine::Texture::ToByte(n[x]);
            out[4 * x + 1] = out[4 * x + 2] = out[4 * x + 3] = 0;
        }
    }
}

void Composite(const engine::ShaderPassContext& c) {
    const engine::Texture* ao = c.TextureProperty("_AOTex");
    if (!ao) {
        c.destination.CopyFrom(*c.source);
        return;
    }
    const bool aoOnly = c.Float("_AOOnly", 0.0f) >= 0.5f;
    const int w = c.destination.width();
    engine::GridSampler occlusion(*ao, w, c.destination.height(), engine::GridSampler::Filter::Bilinear);
    if (!aoOnly && engine::SameShape(*c.source, c.destination, engine::RenderTextureFormat::Default)) {
        // Straight on the bytes; a row between two rows of the occlusion where nothing is
        // occluded is a copy.
        thread_local std::vector<char> clear;
        clear.assign(static_cast<size_t>(ao->height()), 0);
        if (ao->channels() == 1) {
            for (int sy = 0; sy < ao->height(); ++sy) {
                const uint8_t* row = ao->Row(sy);
                uint8_t all = 255;
                for (int x = 0; x < ao->width(); ++x) all &= row[x];
                clear[static_cast<size_t>(sy)] = all == 255;
            }
        }
        for (int y = 0; y < c.destination.height(); ++y) {
            const auto [first, second] = occlusion.SourceRowsOf(y);
            if (clear[static_cast<size_t>(first)] && clear[static_cast<size_t>(second)])
                std::memcpy(c.destination.Row(y), c.source->Row(y), c.source->RowBytes());
            else
                engine::ScaleRgb(c.source->Row(y), occlusion.ChannelRow(y, 0), c.destination.Row(y), w);
        }
        return;
    }
    engine::ShadeRows(*c.source, c.destination, [&](int y, const float* in, float* out) {
        const float* a = occlusion.Row(y);
        for (int i = 0; i < 4 * w; i += 4) {
            const float k = a[i];
            if (aoOnly) {
                out[i] = out[i + 1] = out[i + 2] = k;
                out[i + 3] = 1.0f;
            } else {
                out[i] = in[i] * k;
                out[i + 1] = in[i + 1] * k;
                out[i + 2] = in[i + 2] * k;
                out[i + 3] = in[i + 3];
            }
        }
    });
}

class MobileSSAOShader final : public engine::ShaderProgram {
public:
    int passCount() const override { return 3; }
    void Draw(int pass, const engine::ShaderPassContext& c) const override {
        switch (pass) {
            case MobileSSAO::OcclusionPass:
                Occlusion(c);
                break;
            case MobileSSAO::BlurPass: {
                if (!c.source) return;
                const engine::Vector4 dir = c.Vector("_BlurDir", engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
                const float size = c.Float("_BlurSize", 1.0f);
                engine::BlurAlongAxis(*c.source, c.destination, engine::Vector2(dir.x, dir.y) * size, BinomialTaps);
                break;
            }
            default:
                if (c.source) Composite(c);
                break;
        }
    }
};

}  // namespace

ENGINE_SHADER(MobileSSAOShader, std::string(MobileSSAO::ShaderName));

}  // namespace game
