// Red is read from nearer the centre and blue from further out, by an amount that grows
// with the square of the distance from the centre (times _EdgeStrength), so the image edges
// fringe while the middle stays sharp. Green and alpha stay where they are.
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadeRows.h"
#include "engine/render/ShaderLibrary.h"
#include "game/combat/camera/effects/ChromaticAberrationMobile.h"

namespace game {
namespace {

// How far (in uv) the channels move at a corner with every property at 1.
constexpr float MaxShift = 0.02f;

class ChromaticAberrationShader final : public engine::ShaderProgram {
public:
    int passCount() const override { return 1; }
    void Draw(int, const engine::ShaderPassContext& c) const override {
        if (!c.source) return;
        const engine::Texture& src = *c.source;
        const float edgeStrength = c.Float("_EdgeStrength", 1.0f);
        const float shift = c.Float("_Intensity", 0.75f) * c.Float("_SampleScale", 1.0f) * MaxShift;
        const int w = c.destination.width(), h = c.destination.height();
        engine::ShadeRows(src, c.destination, [&](int y, const float* in, float* out) {
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const float dy = v - 0.5f;
            for (int x = 0; x < w; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
                const float dx = u - 0.5f;
                float edge = (dx * dx + dy * dy) * 2.0f * edgeStrength;  // 0 centre, 1 corner
                edge = edge > 0.0f ? (edge < 1.0f ? edge : 1.0f) : 0.0f;
                const float s = shift * edge;
                float* o = out + 4 * x;
                o[0] = src.SampleChannel(u - dx * s, v - dy * s, 0);
                o[1] = in[4 * x + 1];
                o[2] = src.SampleChannel(u + dx * s, v + dy * s, 2);
                o[3] = in[4 * x + 3];
            }
        });
    }
};

}  // namespace

ENGINE_SHADER(ChromaticAberrationShader, std::string(ChromaticAberrationMobile::ShaderName));

}  // namespace game
