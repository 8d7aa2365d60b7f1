#pragma once
// A CPU image: width x height texels of 8-bit RGBA (Default) or of one 8-bit channel (R8),
// rows from the bottom up. Coordinates are clamped to the edge; uv runs 0..1 with texel
// centres at (x + 0.5) / width. A single-channel texture reads as (r, 0, 0, 1), as a GPU
// would. Every live texture has an id, which materials keep instead of a pointer: a texture
// that is gone reads as unset rather than dangling.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

ENGINE_ENUM(RenderTextureFormat, uint8_t, Default, R8);
ENGINE_ENUM(FilterMode, uint8_t, Point, Bilinear);

class Texture {
public:
    // Sizes below one texel are raised to one. Texels start transparent black.
    Texture(int width, int height, RenderTextureFormat format = RenderTextureFormat::Default, std::string name = {});
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int width() const { return _width; }
    int height() const { return _height; }
    RenderTextureFormat format() const { return _format; }
    int channels() const { return _channels; }
    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) { _filterMode = mode; }

    uint64_t textureID() const { return _id; }
    // The live texture with that id; nullptr once it is gone (or for 0).
    static Texture* FindByID(uint64_t id);

    uint8_t* data() { return _texels.data(); }
    const uint8_t* data() const { return _texels.data(); }
    size_t byteCount() const { return _texels.size(); }
    const uint8_t* Row(int y) const { return _texels.data() + static_cast<size_t>(y) * RowBytes(); }
    uint8_t* Row(int y) { return _texels.data() + static_cast<size_t>(y) * RowBytes(); }
    size_t RowBytes() const { return static_cast<size_t>(_width) * static_cast<size_t>(_channels); }

    // 0..1 per channel; out-of-range coordinates read the nearest edge texel.
    Vector4 Load(int x, int y) const;
    // Stores 0..1 per channel (clamped; NaN stores 0); a single-channel texture keeps r.
    void Store(int x, int y, const Vector4& value);
    // Writes row y from width() RGBA floats.
    void StoreRow(int y, const float* rgba);
    // Nearest or bilinear as the filter mode says; NaN coordinates read the first texel.
    Vector4 Sample(float u, float v) const;
    Vector4 SampleBilinear(float u, float v) const;
    // One channel of Sample (0 red .. 3 alpha), for passes that need only that one (inline:
    // it runs per texel).
    float SampleChannel(float u, float v, int channel) const;

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    Color GetPixelBilinear(float u, float v) const;
    void Fill(const Color& c);
    // This texture's contents become `source`'s: byte for byte when size and format match,
    // else resampled bilinearly (a single channel takes red; RGBA from one channel reads
    // (r, 0, 0, 1)).
    void CopyFrom(const Texture& source);

    // Rounds to the nearest step (halves to even). NaN stores 0.
    static uint8_t ToByte(float v) {
        // Held to 0..255 first (NaN falls to 0), then adding 2^23 leaves the rounded value in
        // the low byte of the float: no float-to-int conversion, no branches, and loops over
        // it vectorise.
        float t = v * 255.0f;
        t = t > 0.0f ? t : 0.0f;
        t = t < 255.0f ? t : 255.0f;
        const float shifted = t + 8388608.0f;
        uint32_t bits = 0;
        std::memcpy(&bits, &shifted, sizeof bits);
        return static_cast<uint8_t>(bits);
    }
    static float ToFloat(uint8_t b) { return static_cast<float>(b) * (1.0f / 255.0f); }
    // ToByte and ToFloat over n values.
    static void ToBytes(const float* values, uint8_t* bytes, size_t n);
    static void ToFloats(const uint8_t* bytes, float* values, size_t n);
    // A texel coordinate for u (or v) on a side of `size` texels, clamped; NaN gives 0.
    static float TexelCoordinate(float uv, int size) {
        float t = uv * static_cast<float>(size) - 0.5f;
        t = t > 0.0f ? t : 0.0f;
        const float last = static_cast<float>(size - 1);
        return t < last ? t : last;
    }

private:
    std::string _name;
    int _width = 1;
    int _height = 1;
    RenderTextureFormat _format = RenderTextureFormat::Default;
    int _channels = 4;
    FilterMode _filterMode = FilterMode::Bilinear;
    uint64_t _id = 0;
    std::vector<uint8_t> _texels;
};

inline float Texture::SampleChannel(float u, float v, int channel) const {
    if (_channels == 1 && channel != 0) return channel == 3 ? 1.0f : 0.0f;
    const size_t c = _channels == 1 ? 0 : static_cast<size_t>(std::clamp(channel, 0, 3));
    const size_t step = static_cast<size_t>(_channels);
    const float fx = TexelCoordinate(u, _width), fy = TexelCoordinate(v, _height);
    if (_filterMode == FilterMode::Point)
        return ToFloat(Row(static_cast<int>(fy + 0.5f))[static_cast<size_t>(static_cast<int>(fx + 0.5f)) * step + c]);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const size_t i0 = static_cast<size_t>(x0) * step + c;
    const size_t i1 = static_cast<size_t>(std::min(x0 + 1, _width - 1)) * step + c;
    const uint8_t* r0 = Row(y0);
    const uint8_t* r1 = Row(std::min(y0 + 1, _height - 1));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const float a = static_cast<float>(r0[i0]) + (static_cast<float>(r0[i1]) - static_cast<float>(r0[i0])) * tx;
    const float b = static_cast<float>(r1[i0]) + (static_cast<float>(r1[i1]) - static_cast<float>(r1[i0])) * tx;
    return (a + (b - a) * ty) * (1.0f / 255.0f);
}

}  // namespace engine
