/*
 * Keeps a texture's texels as bytes, one channel for R8 and four otherwise, and converts them to
 * and from floats on access. Sampling goes through Load, which clamps coordinates, while writes go
 * through Store or whole rows. The constructor and destructor enter and remove the texture in a
 * process-wide table under a mutex, where FindByID turns a stored id back into a pointer, or
 * nullptr once the texture is gone.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/GridSampler.h"
#include "engine/render/MaterialProperties.h"

namespace engine {
namespace {

// Ids are never reused, so an id kept by a material can only ever name its own texture.
struct LiveTextures {
    std::mutex mutex;
    std::unordered_map<uint64_t, Texture*> byId;
    uint64_t lastId = 0;
};

// Built on first use, inside the first Texture constructor at the latest, so it outlives textures
// with static storage, whose destructors still need the table.
LiveTextures& Live() {
    static LiveTextures live;
    return live;
}

}  // namespace

// Sizes below 1 become 1, so Load has at least one texel to clamp to. The buffer is sized from the
// members, so _width, _height and _channels have to be declared before _texels.
Texture::Texture(int width, int height, RenderTextureFormat format, std::string name)
    : _name(std::move(name)),
      _width(std::max(1, width)),
      _height(std::max(1, height)),
      _format(format),
      _channels(format == RenderTextureFormat::R8 ? 1 : 4),
      _texels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * static_cast<size_t>(_channels), 0) {
    LiveTextures& live = Live();
    std::lock_guard lock(live.mutex);
    // Counting starts at 1, which leaves 0 free to mean no texture.
    _id = ++live.lastId;
    live.byId.emplace(_id, this);
}

Texture::~Texture() {
    LiveTextures& live = Live();
    std::lock_guard lock(live.mutex);
    live.byId.erase(_id);
}

Texture* Texture::FindByID(uint64_t id) {
    if (id == 0) return nullptr;
    LiveTextures& live = Live();
    std::lock_guard lock(live.mutex);
    auto it = live.byId.find(id);
    return it == live.byId.end() ? nullptr : it->second;
}

Vector4 Texture::Load(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const uint8_t* p = Row(y) + static_cast<size_t>(x) * static_cast<size_t>(_channels);
    if (_channels == 1) return {ToFloat(p[0]), 0.0f, 0.0f, 1.0f};
    return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
}

// Writes outside the image are dropped, where Load would move the read to the edge.
void Texture::Store(int x, int y, const Vector4& value) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = Row(y) + static_cast<size_t>(x) * static_cast<size_t>(_channels);
    p[0] = ToByte(value.x);
    if (_channels == 1) return;
    p[1] = ToByte(value.y);
    p[2] = ToByte(value.z);
    p[3] = ToByte(value.w);
}

// Takes four floats per texel whatever the format; an R8 texture keeps the first of each four.
void Texture::StoreRow(int y, const float* rgba) {
    uint8_t* p = Row(y);
    if (_channels == 1) {
        for (int x = 0; x < _width; ++x) p[x] = ToByte(rgba[4 * x]);
        return;
    }
    ToBytes(rgba, p, RowBytes());
}

void Texture::ToBytes(const float* values, uint8_t* bytes, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    // ToByte sixteen at a time: the compiler's own narrowing of the result is several times
    // slower. maxps and minps treat NaN as ToByte does.
    const __m128 scale = _mm_set1_ps(255.0f), zero = _mm_setzero_ps(), magic = _mm_set1_ps(8388608.0f);
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; i + 16 <= n; i += 16) {
        __m128i q[4];
        for (size_t j = 0; j < 4; ++j) {
            __m128 t = _mm_mul_ps(_mm_loadu_ps(values + i + 4 * j), scale);
            t = _mm_min_ps(_mm_max_ps(t, zero), scale);
            // Adding 2^23 leaves no room for a fraction, so the rounded value sits in the low
            // bits: 0.5 x 255 = 127.5 becomes 8388736, whose low byte is 128.
            q[j] = _mm_and_si128(_mm_castps_si128(_mm_add_ps(t, magic)), low);
        }
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), packed);
    }
#endif
    for (; i < n; ++i) bytes[i] = ToByte(values[i]);
}

void Texture::ToFloats(const uint8_t* bytes, float* values, size_t n) {
    for (size_t i = 0; i < n; ++i) values[i] = ToFloat(bytes[i]);
}

Vector4 Texture::Sample(float u, float v) const {
    if (_filterMode == FilterMode::Point)
        return Load(static_cast<int>(TexelCoordinate(u, _width) + 0.5f), static_cast<int>(TexelCoordinate(v, _height) + 0.5f));
    return SampleBilinear(u, v);
}

Vector4 Texture::SampleBilinear(float u, float v) const {
    const float fx = TexelCoordinate(u, _width), fy = TexelCoordinate(v, _height);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // A neighbour past the last column or row is clamped by Load, so the edge texel blends with
    // itself.
    const Vector4 a = glm::mix(Load(x0, y0), Load(x0 + 1, y0), tx);
    const Vector4 b = glm::mix(Load(x0, y0 + 1), Load(x0 + 1, y0 + 1), tx);
    return glm::mix(a, b, ty);
}

Color Texture::GetPixel(int x, int y) const { return ToColor(Load(x, y)); }
void Texture::SetPixel(int x, int y, const Color& c) { Store(x, y, ToVector4(c)); }
Color Texture::GetPixelBilinear(float u, float v) const { return ToColor(SampleBilinear(u, v)); }

void Texture::Fill(const Color& c) {
    if (_channels == 1) {
        std::fill(_texels.begin(), _texels.end(), ToByte(c.r));
        return;
    }
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // One row texel by texel, then copies of it.
    uint8_t* first = Row(0);
    for (int x = 0; x < _width; ++x) std::memcpy(first + 4 * static_cast<size_t>(x), px, 4);
    for (int y = 1; y < _height; ++y) std::memcpy(Row(y), first, RowBytes());
}

void Texture::CopyFrom(const Texture& source) {
    if (&source == this) return;
    // Only the same size and format give buffers of one layout, which a single memcpy can carry
    // over. Otherwise the source is resampled to this size as float rows, and StoreRow narrows
    // them to this format.
    if (source._width == _width && source._height == _height && source._format == _format) {
        std::memcpy(_texels.data(), source._texels.data(), _texels.size());
        return;
    }
    GridSampler rows(source, _width, _height, GridSampler::Filter::Bilinear);
    for (int y = 0; y < _height; ++y) StoreRow(y, rows.Row(y));
}

}  // namespace engine
