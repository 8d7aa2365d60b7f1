// Colour adjustment: + _Brightness, then contrast about mid grey (x _Contrast), then
// saturation about the pixel's luminance (Rec. 709 weights; 0 is grey, 1 unchanged).
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadeRows.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TexelRows.h"
#include "game/combat/camera/effects/SimplePostProcessBuiltIn.h"

namespace game {
namespace {

class SimpleColorAdjustShader final : public engine::ShaderProgram {
public:
    int passCount() const override { return 1; }
    void Draw(int, const engine::ShaderPassContext& c) const override {
        if (!c.source) return;
        const float brightness = c.Float("_Brightness", 0.0f);
        const float contrast = c.Float("_Contrast", 1.0f);
        const float saturation = c.Float("_Saturation", 1.0f);
        // The three steps are one affine map of (r, g, b): each channel c x + e, with
        // e = c (brightness - 0.5) + 0.5, then s x channel + (1 - s) x luminance.
        const float luma[3] = {0.2126f, 0.7152f, 0.0722f};
        float matrix[3][3], offset[3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) matrix[i][j] = contrast * ((i == j ? saturation : 0.0f) + (1.0f - saturation) * luma[j]);
            offset[i] = 255.0f * (contrast * (brightness - 0.5f) + 0.5f);
        }
        if (engine::TransformRgb(*c.source, c.destination, matrix, offset)) return;
        const int n = 4 * c.destination.width();
        engine::ShadeRows(*c.source, c.destination, [&](int, const float* in, float* out) {
            for (int i = 0; i < n; i += 4) {
                const float r = (in[i] + brightness - 0.5f) * contrast + 0.5f;
                const float g = (in[i + 1] + brightness - 0.5f) * contrast + 0.5f;
                const float b = (in[i + 2] + brightness - 0.5f) * contrast + 0.5f;
                const float luma = 0.2126f * r + 0.7152f * g + 0.0722f * b;
                out[i] = luma + (r - luma) * saturation;
                out[i + 1] = luma + (g - luma) * saturation;
                out[i + 2] = luma + (b - luma) * saturation;
                out[i + 3] = in[i + 3];
            }
        });
    }
};

}  // namespace

ENGINE_SHADER(SimpleColorAdjustShader, std::string(SimplePostProcessBuiltIn::ColorShaderName));

}  // namespace game
