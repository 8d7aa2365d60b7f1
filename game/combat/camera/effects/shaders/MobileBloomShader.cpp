// Bloom in three passes. 0: the bright part of the source at the destination's (smaller)
// size, each texel the mean of what it covers, weighted by the soft-knee curve
// (_Curve = threshold, threshold - knee, 2 x knee, 0.25 / knee). 1: a Gaussian along
// _Offset (in uv). 2: the source plus _BloomTex x _Intensity.
#include <algorithm>
#include <array>

#include "engine/render/AxisBlur.h"
#include "engine/render/GridSampler.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadeRows.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TexelRows.h"
#include "game/combat/camera/effects/MobileBloom.h"

namespace game {
namespace {

// Nine texels' Gaussian in five bilinear reads.
constexpr std::array<engine::BlurTap, 5> GaussianTaps{{
    {-3.2307692f, 0.0702702703f},
    {-1.3846154f, 0.3162162162f},
    {0.0f, 0.2270270270f},
    {1.3846154f, 0.3162162162f},
    {3.2307692f, 0.0702702703f},
}};

void BrightPass(const engine::ShaderPassContext& c) {
    const engine::Vector4 curve = c.Vector("_Curve", engine::Vector4(1.0f, 0.5f, 1.0f, 0.5f));
    const float threshold = c.Float("_Threshold", 1.0f);
    const int w = c.destination.width();
    engine::ShadeRows(
        *c.source, c.destination,
        [&](int, const float* in, float* out) {
            for (int x = 0; x < w; ++x) {
                const float* p = in + 4 * x;
                const float brightness = std::max(p[0], std::max(p[1], p[2]));
                // Not std::clamp: a negative knee would give it bounds in the wrong order.
                float soft = std::max(0.0f, std::min(brightness - curve.y, curve.z));
                soft = soft * soft * curve.w;
                const float weight = std::max(soft, brightness - threshold) / std::max(brightness, 0.00001f);
                float* o = out + 4 * x;
                o[0] = p[0] * weight;
                o[1] = p[1] * weight;
                o[2] = p[2] * weight;
                o[3] = 1.0f;
            }
        },
        engine::GridSampler::Filter::Box);
}

void Combine(const engine::ShaderPassContext& c) {
    const engine::Texture* bloom = c.TextureProperty("_BloomTex");
    if (!bloom) {
        c.destination.CopyFrom(*c.source);
        return;
    }
    const float intensity = c.Float("_Intensity", 1.0f);
    const int w = c.destination.width();
    engine::GridSampler glow(*bloom, w, c.destination.height(), engine::GridSampler::Filter::Bilinear);
    // Like-sized images: straight on the bytes.
    if (engine::SameShape(*c.source, c.destination, engine::RenderTextureFormat::Default)) {
        for (int y = 0; y < c.destination.height(); ++y)
            engine::AddScaledRgb(c.source->Row(y), glow.FixedRow(y), intensity, c.destination.Row(y), w);
        return;
    }
    engine::ShadeRows(*c.source, c.destination, [&](int y, const float* in, float* out) {
        const float* g = glow.Row(y);
        for (int i = 0; i < 4 * w; i += 4) {
            out[i] = in[i] + g[i] * intensity;
            out[i + 1] = in[i + 1] + g[i + 1] * intensity;
            out[i + 2] = in[i + 2] + g[i + 2] * intensity;
            out[i + 3] = in[i + 3];
        }
    });
}

class MobileBloomShader final : public engine::ShaderProgram {
public:
    int passCount() const override { return 3; }
    void Draw(int pass, const engine::ShaderPassContext& c) const override {
        if (!c.source) return;
        switch (pass) {
            case MobileBloom::BrightPass:
                BrightPass(c);
                break;
            case MobileBloom::BlurPass: {
                const engine::Vector4 offset = c.Vector("_Offset");
                const engine::Vector2 step(offset.x * static_cast<float>(c.source->width()),
                                           offset.y * static_cast<float>(c.source->height()));
                engine::BlurAlongAxis(*c.source, c.destination, step, GaussianTaps);
                break;
            }
            default:
                Combine(c);
                break;
        }
    }
};

}  // namespace

ENGINE_SHADER(MobileBloomShader, std::string(MobileBloom::ShaderName));

}  // namespace game
