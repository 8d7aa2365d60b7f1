// Multiplies the image by the vignette texture's red channel, stretched over the image:
// factor = lerp(1, texture, _TextureInfluence), applied as far as _Intensity says. Without
// a texture the vignette is white: the image stays as it is.
#include <vector>

#include "engine/render/GridSampler.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadeRows.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TexelRows.h"
#include "game/combat/camera/effects/MobileTextureVignette.h"

namespace game {
namespace {

// Like-sized RGBA images: straight on the bytes.
void ScaleByMask(const engine::Texture& source, engine::Texture& destination, const engine::Texture& mask,
                 float intensity, float influence) {
    const int w = destination.width();
    // The sampler is set up for the destination's size, so the mask may have a size of its own;
    // ChannelRow then gives one value per destination texel.
    engine::GridSampler vignette(mask, w, destination.height(), engine::GridSampler::Filter::Bilinear);
    // Kept per thread so that later draws reuse the memory. Values left from an earlier row or
    // draw do no harm: the loop below writes all w entries before ScaleRgb reads them.
    thread_local std::vector<float> k;
    k.resize(static_cast<size_t>(w));
    for (int y = 0; y < destination.height(); ++y) {
        const float* m = vignette.ChannelRow(y, 0);
        for (int x = 0; x < w; ++x) {
            // With a mask value of 0.2, influence 0.5 and intensity 0.75, factor = 1 - 0.8 x 0.5 =
            // 0.6 and k = 1 - 0.4 x 0.75 = 0.7. A mask value of 1 gives k = 1 whatever the
            // settings.
            const float factor = 1.0f + (m[x] - 1.0f) * influence;
            k[static_cast<size_t>(x)] = 1.0f + (factor - 1.0f) * intensity;
        }
        engine::ScaleRgb(source.Row(y), k.data(), destination.Row(y), w);
    }
}

class TextureVignetteShader final : public engine::ShaderProgram {
public:
    int passCount() const override { return 1; }
    void Draw(int, const engine::ShaderPassContext& c) const override {
        if (!c.source) return;
        const engine::Texture* mask = c.TextureProperty("_VignetteTex");
        if (!mask) {
            c.destination.CopyFrom(*c.source);
            return;
        }
        const float intensity = c.Float("_Intensity", 0.75f);
        const float influence = c.Float("_TextureInfluence", 1.0f);
        // Both paths apply the same formula, so a change to it belongs in ScaleByMask and in the
        // loop below; otherwise the look would depend on the image's shape.
        if (engine::SameShape(*c.source, c.destination, engine::RenderTextureFormat::Default)) {
            ScaleByMask(*c.source, c.destination, *mask, intensity, influence);
            return;
        }
        const int w = c.destination.width();
        engine::GridSampler vignette(*mask, w, c.destination.height(), engine::GridSampler::Filter::Bilinear);
        engine::ShadeRows(*c.source, c.destination, [&](int y, const float* in, float* out) {
            const float* m = vignette.Row(y);
            // Row is read with four floats per texel, unlike ChannelRow: m[i] is the red one.
            // Alpha passes through unscaled.
            for (int i = 0; i < 4 * w; i += 4) {
                const float factor = 1.0f + (m[i] - 1.0f) * influence;
                const float k = 1.0f + (factor - 1.0f) * intensity;
                out[i] = in[i] * k;
                out[i + 1] = in[i + 1] * k;
                out[i + 2] = in[i + 2] * k;
                out[i + 3] = in[i + 3];
            }
        });
    }
};

}  // namespace

ENGINE_SHADER(TextureVignetteShader, std::string(MobileTextureVignette::ShaderName));

}  // namespace game
