#pragma once
// .NET composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
// Numbers take the item's format through FormatNumber, time spans through FormatTimeSpan;
// strings ignore it. A malformed pattern or an index past the arguments throws
// std::invalid_argument (where .NET raises FormatException).
//   FormatComposite(Culture::Invariant(), "{0} of {1:F2}", "fuel", 12.5f)  ->  "fuel of 12.50"
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/text/Culture.h"

namespace engine {

// One argument of a composite format; it only views strings, so it lives for the call only.
class FormatArg {
public:
    FormatArg(std::string_view s) : _value(s) {}
    FormatArg(const char* s) : _value(std::string_view(s)) {}
    FormatArg(const std::string& s) : _value(std::string_view(s)) {}
    FormatArg(char c) : _value(c) {}
    FormatArg(bool b) : _value(b) {}  // "True" / "False"
    FormatArg(float f) : _value(f) {}
    FormatArg(double d) : _value(d) {}
    FormatArg(TimeSpan t) : _value(t) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) _value = static_cast<int64_t>(v);
        else _value = static_cast<uint64_t>(v);
    }

    std::string Format(std::string_view format, const Culture& culture) const;

private:
    std::variant<std::string_view, char, bool, float, double, int64_t, uint64_t, TimeSpan> _value;
};

std::string FormatCompositeArgs(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string FormatComposite(const Culture& culture, std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatCompositeArgs(culture, pattern, list);
}

}  // namespace engine
