// Red is read from nearer the centre and blue from further out, by an amount that grows
// with the square of the distance from the centre (times _EdgeStrength), so the image edges
// fringe while the middle stays sharp. Green and alpha stay where they are.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/ShadeRows.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TexelRows.h"
#include "game/combat/camera/effects/ChromaticAberrationMobile.h"

namespace game {
namespace {

// How far (in uv) the channels move at a corner with every property at 1.
constexpr float MaxShift = 0.02f;

float Clamp(float t, float last) {
    t = t > 0.0f ? t : 0.0f;
    return t < last ? t : last;
}

// Like-sized RGBA images: each texel's red and blue move by dx x s x width (dy x s x height)
// texels, in 128ths of a texel, read straight from the bytes. False, having drawn nothing,
// when a move could leave the 16-bit range (settings far beyond any use).
bool ShiftBytes(const engine::Texture& source, engine::Texture& destination, float shift, float edgeStrength) {
    const int w = source.width(), h = source.height();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // |dx|, |dy| <= 1/2 and s <= |shift|: the furthest move.
    if (!(std::fabs(shift) * 0.5f * std::max(fw, fh) < 250.0f)) return false;
    thread_local std::vector<float> dx, dx2, s, moveX, moveY;
    thread_local std::vector<int16_t> ox, oy, nx, ny;
    thread_local std::vector<uint8_t> red, blue;
    for (auto* v : {&dx, &dx2, &s, &moveX, &moveY}) v->resize(static_cast<size_t>(w));
    for (auto* v : {&ox, &oy, &nx, &ny}) v->resize(static_cast<size_t>(w));
    for (auto* v : {&red, &blue}) v->resize(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        dx[static_cast<size_t>(x)] = (static_cast<float>(x) + 0.5f) / fw - 0.5f;
        dx2[static_cast<size_t>(x)] = dx[static_cast<size_t>(x)] * dx[static_cast<size_t>(x)];
    }
    // Rows y and h - 1 - y lie as far from the centre either way, and so do columns x and
    // w - 1 - x: one set of moves for half a row serves all four, mirrored.
    const int half = (w + 1) / 2;
    for (int y = 0; y < (h + 1) / 2; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f) / fh - 0.5f;
        const float dy2 = dy * dy;
        for (int x = 0; x < half; ++x) {
            const size_t i = static_cast<size_t>(x);
            s[i] = shift * Clamp((dx2[i] + dy2) * 2.0f * edgeStrength, 1.0f);  // 0 centre, 1 corner
            moveX[i] = dx[i] * s[i] * fw;
            moveY[i] = dy * s[i] * fh;
        }
        engine::ToDisplacements(moveX.data(), ox.data(), nx.data(), half);
        engine::ToDisplacements(moveY.data(), oy.data(), ny.data(), half);
        for (int x = half; x < w; ++x) {
            const size_t i = static_cast<size_t>(x), m = static_cast<size_t>(w - 1 - x);
            ox[i] = nx[m];
            nx[i] = ox[m];
            oy[i] = oy[m];
            ny[i] = ny[m];
        }
        const auto shade = [&](int row, const int16_t* redUp, const int16_t* blueUp) {
            engine::ReadDisplaced(source, 0, row, nx.data(), redUp, red.data());
            engine::ReadDisplaced(source, 2, row, ox.data(), blueUp, blue.data());
            engine::MergeRedBlue(source.Row(row), red.data(), blue.data(), destination.Row(row), w);
        };
        shade(y, ny.data(), oy.data());
        if (h - 1 - y != y) shade(h - 1 - y, oy.data(), ny.data());
    }
    return true;
}

class ChromaticAberrationShader final : public engine::ShaderProgram {
public:
    int passCount() const override { return 1; }
    void Draw(int, const engine::ShaderPassContext& c) const override {
        if (!c.source) return;
        const engine::Texture& src = *c.source;
        const float edgeStrength = c.Float("_EdgeStrength", 1.0f);
        const float shift = c.Float("_Intensity", 0.75f) * c.Float("_SampleScale", 1.0f) * MaxShift;
        const int w = c.destination.width(), h = c.destination.height();
        if (engine::SameShape(src, c.destination, engine::RenderTextureFormat::Default) && w >= 2 && h >= 2 &&
            src.filterMode() == engine::FilterMode::Bilinear && ShiftBytes(src, c.destination, shift, edgeStrength))
            return;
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
