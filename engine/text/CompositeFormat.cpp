/*
 * Expands a .NET-style pattern in one left-to-right pass: literal text is copied, doubled braces
 * collapse to one, and each item is parsed as index, optional alignment and optional format. The
 * chosen argument then formats itself by visiting its variant, and the result is padded and
 * appended. Syntax faults and indexes out of range leave by exception, so a partly built string is
 * not returned.
 */
#include "engine/text/CompositeFormat.h"

#include <stdexcept>

#include "engine/text/NumberFormat.h"
#include "engine/text/TimeSpanFormat.h"
#include "engine/text/Utf16.h"

namespace engine {

// Visits the held alternative; each type in the variant needs an overload here. Text, characters
// and booleans ignore the format, while numbers and time spans pass it on with the culture.
std::string FormatArg::Format(std::string_view format, const Culture& culture) const {
    struct Visitor {
        std::string_view format;
        const Culture& culture;
        std::string operator()(std::string_view s) const { return std::string(s); }
        std::string operator()(char c) const { return std::string(1, c); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(float f) const { return FormatNumber(f, format, culture); }
        std::string operator()(double d) const { return FormatNumber(d, format, culture); }
        std::string operator()(int64_t v) const { return FormatNumber(v, format, culture); }
        std::string operator()(uint64_t v) const { return FormatNumber(v, format, culture); }
        std::string operator()(TimeSpan t) const { return FormatTimeSpan(t, format, culture); }
    };
    return std::visit(Visitor{format, culture}, _value);
}

namespace {

[[noreturn]] void Malformed(std::string_view pattern, size_t at, std::string_view why) {
    throw std::invalid_argument("Composite format \"" + std::string(pattern) + "\" is malformed at " +
                                std::to_string(at) + ": " + std::string(why));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatCompositeArgs(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    const size_t n = pattern.size();
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < n && pattern[i] == ' ') ++i;
    };
    while (i < n) {
        const char ch = pattern[i];
        if (ch == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Malformed(pattern, i, "a lone '}' (write \"}}\")");
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        // The position of the opening brace is kept because an unclosed item is reported there,
        // not where the scan stopped.
        const size_t itemStart = i++;
        if (i >= n || !IsDigit(pattern[i])) Malformed(pattern, i, "a format item must start with an index");
        size_t index = 0;
        while (i < n && IsDigit(pattern[i])) {
            index = index * 10 + static_cast<size_t>(pattern[i] - '0');
            // Testing after each digit stops the number long before it could overflow: the value
            // before a step is below 1,000,000, so a step gives at most 9,999,999.
            if (index >= 1'000'000) Malformed(pattern, i, "index too large");
            ++i;
        }
        skipSpaces();

        // The sign carries the side: positive pads on the left, negative on the right, and 0 means
        // no padding.
        int alignment = 0;
        if (i < n && pattern[i] == ',') {
            ++i;
            skipSpaces();
            bool left = false;
            if (i < n && pattern[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || !IsDigit(pattern[i])) Malformed(pattern, i, "alignment needs digits");
            while (i < n && IsDigit(pattern[i])) {
                alignment = alignment * 10 + (pattern[i] - '0');
                if (alignment >= 1'000'000) Malformed(pattern, i, "alignment too large");
                ++i;
            }
            if (left) alignment = -alignment;
            skipSpaces();
        }

        // Stays empty when the item has no colon, which selects the argument's default format.
        std::string_view format;
        if (i < n && pattern[i] == ':') {
            const size_t start = ++i;
            // The first '}' closes the item, so a format cannot contain a brace, not even a
            // doubled one.
            while (i < n && pattern[i] != '}') {
                if (pattern[i] == '{') Malformed(pattern, i, "'{' inside an item's format");
                ++i;
            }
            format = pattern.substr(start, i - start);
        }
        if (i >= n || pattern[i] != '}') Malformed(pattern, itemStart, "format item is not closed");
        ++i;

        // Checked once the item has parsed, so a malformed item is reported as such even if its
        // index is also out of range.
        if (index >= args.size())
            throw std::invalid_argument("Composite format \"" + std::string(pattern) + "\": index " +
                                        std::to_string(index) + " is not below the argument count " +
                                        std::to_string(args.size()));
        const std::string text = args[index].Format(format, culture);
        // Alignment pads to a width in UTF-16 units, as .NET measures strings.
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // Bytes would overcount non-ASCII text: "не число" is 15 bytes in UTF-8 but 8 UTF-16
        // units, so a width of 10 adds two spaces.
        const size_t length = Utf16Length(text);
        // The comparison comes first because the unsigned subtraction would wrap for text wider
        // than the field; such text is kept whole, not cut.
        const std::string padding(length < width ? width - length : 0, ' ');
        if (alignment > 0) out += padding;
        out += text;
        if (alignment < 0) out += padding;
    }
    return out;
}

}  // namespace engine
