// A vignette towards _VignetteColor: untouched inside 1 - _Smoothness of the way from the
// centre to a corner, then easing (smoothstep) to _Intensity x the colour's alpha at the
// corners.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/ShadeRows.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TexelRows.h"
#include "game/combat/camera/effects/SimplePostProcessBuiltIn.h"

namespace game {
namespace {

class SimpleVignetteShader final : public engine::ShaderProgram {
public:
    int passCount() const override { return 1; }
    void Draw(int, const engine::ShaderPassContext& c) const override {
        if (!c.source) return;
        const float intensity = c.Float("_Intensity", 0.35f);
        const float smoothness = c.Float("_Smoothness", 0.45f);
        const engine::Vector4 color = c.Vector("_VignetteColor", engine::Vector4(0.0f, 0.0f, 0.0f, 1.0f));
        // Written so that NaN falls to the safe side of each test.
        const float width = smoothness > 0.0001f ? (smoothness < 1.0f ? smoothness : 1.0f) : 0.0001f;
        const float start = 1.0f - width;
        const float strength = intensity * color.w;
        const int w = c.destination.width(), h = c.destination.height();
        // The squared horizontal distance per column, and the blend per texel of a row.
        thread_local std::vector<float> dx2, blend;
        dx2.resize(static_cast<size_t>(w));
        blend.resize(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            dx2[static_cast<size_t>(x)] = dx * dx;
        }
        const auto distance = [&](int x, float dy2) { return std::sqrt((dx2[static_cast<size_t>(x)] + dy2) * 2.0f); };  // 0 centre, 1 corner
        const auto blendAt = [&](int x, float dy2) {
            float t = (distance(x, dy2) - start) / width;
            t = t > 0.0f ? t : 0.0f;
            t = t < 1.0f ? t : 1.0f;
            return strength * t * t * (3.0f - 2.0f * t);
        };
        if (engine::SameShape(*c.source, c.destination, engine::RenderTextureFormat::Default)) {
            // Straight on the bytes. Texels within `start` of the centre are left as they are:
            // one run about the middle column, found by halving, and copied. Rows y and
            // h - 1 - y lie as far from the centre: one blend serves both.
            for (int y = 0; y < (h + 1) / 2; ++y) {
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
                const float dy2 = dy * dy;
                const auto untouched = [&](int x) { return !(distance(x, dy2) > start); };
                int first = w / 2, end = w / 2;
                if (untouched(w / 2)) {
                    for (int lo = 0; lo < first;) {
                        const int m = lo + (first - lo) / 2;
                        if (untouched(m)) first = m;
                        else lo = m + 1;
                    }
                    end = w / 2 + 1;
                    for (int hi = w; end < hi;) {
                        const int m = end + (hi - end) / 2;
                        if (untouched(m)) end = m + 1;
                        else hi = m;
                    }
                }
                for (int x = 0; x < first; ++x) blend[static_cast<size_t>(x)] = blendAt(x, dy2);
                for (int x = end; x < w; ++x) blend[static_cast<size_t>(x)] = blendAt(x, dy2);
                const auto shade = [&](int row) {
                    const uint8_t* in = c.source->Row(row);
                    uint8_t* out = c.destination.Row(row);
                    engine::MixRgb(in, blend.data(), color, out, first);
                    std::memcpy(out + 4 * static_cast<size_t>(first), in + 4 * static_cast<size_t>(first),
                                4 * static_cast<size_t>(end - first));
                    engine::MixRgb(in + 4 * static_cast<size_t>(end), blend.data() + end, color,
                                   out + 4 * static_cast<size_t>(end), w - end);
                };
                shade(y);
                if (h - 1 - y != y) shade(h - 1 - y);
            }
            return;
        }
        engine::ShadeRows(*c.source, c.destination, [&](int y, const float* in, float* out) {
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            const float dy2 = dy * dy;
            for (int x = 0; x < w; ++x) blend[static_cast<size_t>(x)] = blendAt(x, dy2);
            for (int x = 0; x < w; ++x) {
                const float k = blend[static_cast<size_t>(x)];
                const float* p = in + 4 * x;
                float* o = out + 4 * x;
                o[0] = p[0] + (color.x - p[0]) * k;
                o[1] = p[1] + (color.y - p[1]) * k;
                o[2] = p[2] + (color.z - p[2]) * k;
                o[3] = p[3];
            }
        });
    }
};

}  // namespace

ENGINE_SHADER(SimpleVignetteShader, std::string(SimplePostProcessBuiltIn::VignetteShaderName));

}  // namespace game
