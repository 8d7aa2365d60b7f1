#include "engine/text/Utf16.h"

namespace engine {

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    size_t i = 0;
    const size_t n = utf8.size();
    auto byteAt = [&](size_t at) { return static_cast<unsigned char>(utf8[at]); };
    while (i < n) {
        const unsigned char lead = byteAt(i);
        if (lead < 0x80) {
            ++units;
            ++i;
            continue;
        }
        // Sequence length and the allowed range of the second byte, which rules out overlong
        // forms, surrogates and code points past U+10FFFF.
        size_t length = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        }

        size_t good = 1;  // bytes of the sequence that are valid so far
        while (length > 0 && good < length && i + good < n) {
            const unsigned char b = byteAt(i + good);
            const bool ok = good == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
            if (!ok) break;
            ++good;
        }
        if (length > 0 && good == length) {
            units += length == 4 ? 2 : 1;  // above U+FFFF: a surrogate pair
        } else {
            ++units;  // one replacement character for the broken sequence
        }
        i += good;
    }
    return units;
}

}  // namespace engine
