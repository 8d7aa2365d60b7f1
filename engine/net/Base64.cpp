/*
 * Converts between raw bytes and Base64 text, with one alphabet serving both directions through a
 * reverse table. Both directions work on groups of three bytes and four characters, held in the
 * low 24 bits of one integer. Decoding is strict, so apart from whitespace each byte string has
 * exactly one accepted spelling.
 */
#include "engine/net/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    // Zero is the real value of 'A', so unknown characters need a mark of their own.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto Reverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The unsigned char casts stop bytes from 0x80 up being sign-extended over their
        // neighbours. "Man" packs to 0x4D616E and comes out as "TWFu".
        const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += Alphabet[(n >> 6) & 63];
        out += Alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two characters and "==", two give three and "=": "M" becomes
    // "TQ==", "Ma" becomes "TWE=".
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += rest == 2 ? Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // Whitespace goes first, so the length test and group positions count only meaningful
    // characters. Empty input passes and decodes to an empty string, not nullopt.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) clean += c;
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int padding = 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            if (c == '=') {
                // Only the last one or two characters of the last group may be padding.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                // Padding still shifts, which keeps the data bits at the positions the byte
                // extraction expects.
                n <<= 6;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after padding
            const std::int8_t v = Reverse[static_cast<unsigned char>(c)];
            if (v < 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        // Bits below the last real byte must be zero. "TQ==" passes, while "TR==" leaves 0x1000
        // here and is refused.
        if (padding == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        if (padding == 1 && (n & 0xFF) != 0) return std::nullopt;
        out += static_cast<char>((n >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace engine
