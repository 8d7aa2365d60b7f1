// Brightness and contrast in whole steps of the 0..255 scale: contrast C (-255..255) scales
// about 128 by 259 (C + 255) / (255 (259 - C)), then brightness B adds B steps. Values
// beyond the range are held at its ends (259 - C would reach zero).
#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "engine/render/ShadeRows.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TexelRows.h"
#include "game/combat/camera/effects/shaders/BrightnessContrastShader.h"

namespace game {
namespace {

class BrightnessContrastShader final : public engine::ShaderProgram {
public:
    int passCount() const override { return 1; }
    void Draw(int, const engine::ShaderPassContext& c) const override {
        if (!c.source) return;
        const float contrast = static_cast<float>(std::clamp(c.Int("_Contrast", 0), -255, 255));
        const float brightness = static_cast<float>(std::clamp(c.Int("_Brightness", 0), -255, 255));
        const float factor = 259.0f * (contrast + 255.0f) / (255.0f * (259.0f - contrast));
        const float offset = (128.0f - 128.0f * factor + brightness) / 255.0f;
        const float matrix[3][3] = {{factor, 0.0f, 0.0f}, {0.0f, factor, 0.0f}, {0.0f, 0.0f, factor}};
        const float steps[3] = {255.0f * offset, 255.0f * offset, 255.0f * offset};
        if (engine::TransformRgb(*c.source, c.destination, matrix, steps)) return;
        const int n = 4 * c.destination.width();
        engine::ShadeRows(*c.source, c.destination, [&](int, const float* in, float* out) {
            for (int i = 0; i < n; i += 4) {
                out[i] = in[i] * factor + offset;
                out[i + 1] = in[i + 1] * factor + offset;
                out[i + 2] = in[i + 2] * factor + offset;
                out[i + 3] = in[i + 3];
            }
        });
    }
};

}  // namespace

ENGINE_SHADER(BrightnessContrastShader, std::string(BrightnessContrastShaderName));

}  // namespace game
