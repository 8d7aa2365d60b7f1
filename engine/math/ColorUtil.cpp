/*
 * Blends colours channel by channel and converts them to and from hex text. Parsing demands a
 * leading '#', but the writers emit none, so their output needs one added before it can be read
 * back.
 */
#include "engine/math/ColorUtil.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string ToHex(const Color& c, bool withAlpha) {
    static constexpr char digits[] = "0123456789ABCDEF";
    const float channels[] = {c.r, c.g, c.b, c.a};
    std::string out;
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        // Clamping first keeps byte in 0..255, so both digit lookups stay within the table. 0.5
        // becomes 127.5, rounds to 128 and prints as "80"; NaN ends up as "00".
        const int byte = Mathf::RoundToInt(Mathf::Clamp01(channels[i]) * 255.0f);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

}  // namespace

Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Outside 0..1, t extrapolates, and the resulting channels are not clamped.
Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

std::optional<Color> ColorFromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;

    // Alpha stays 1 when the text has only three channels.
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < channels; ++i) {
        int byte = 0;
        if (shortForm) {
            const int d = HexDigit(text[i]);
            if (d < 0) return std::nullopt;
            byte = d * 17;  // "#F80" means "#FF8800"
        } else {
            const int hi = HexDigit(text[2 * i]);
            const int lo = HexDigit(text[2 * i + 1]);
            // One bad digit rejects the whole text; no partial colour is returned.
            if (hi < 0 || lo < 0) return std::nullopt;
            byte = hi * 16 + lo;
        }
        values[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color(values[0], values[1], values[2], values[3]);
}

std::string ColorToHexRGB(const Color& c) { return ToHex(c, false); }
std::string ColorToHexRGBA(const Color& c) { return ToHex(c, true); }

}  // namespace engine
