#pragma once
// Enum reflection: names and values of an enumeration declared through ENGINE_ENUM or
// ENGINE_NESTED_ENUM, computed at compile time from the enumerator list itself.
//
//   ENGINE_ENUM(Weapon, int, Gun, Rocket = 4, Bomb)        // namespace scope
//   struct Unit { ENGINE_NESTED_ENUM(State, uint8_t, Idle, Dead = 9) };
//
//   engine::EnumName(Weapon::Bomb)            -> "Bomb"
//   engine::EnumFromName<Weapon>("Rocket")    -> Weapon::Rocket
//   engine::EnumValues<Weapon>()              -> {Gun, Rocket, Bomb}
//
// An explicit value may be an integer literal (decimal, hex, octal, binary, digit
// separators, sign, integer suffix) or the name of an earlier enumerator.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {
namespace enum_detail {

template <class E>
struct Entry {
    std::string_view name;
    E value;
};

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Number of enumerators; a trailing comma is allowed.
constexpr std::size_t Count(std::string_view list) {
    std::size_t n = 0;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = Trim(list.substr(0, comma));
        if (!item.empty()) ++n;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return n;
}

constexpr int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

struct Number {
    bool ok = false;
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// Parses an integer literal with an optional sign; anything else gives ok = false.
constexpr Number ParseLiteral(std::string_view s) {
    Number r;
    s = Trim(s);
    while (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        if (s.front() == '-') r.negative = !r.negative;
        s = Trim(s.substr(1));
    }
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        Number inner = ParseLiteral(s.substr(1, s.size() - 2));
        inner.negative = inner.negative != r.negative;
        return inner;
    }
    while (!s.empty() && (s.back() == 'u' || s.back() == 'U' || s.back() == 'l' || s.back() == 'L')) s.remove_suffix(1);
    if (s.empty() || DigitValue(s.front()) > 9) return r;
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B')) {
        base = 2;
        s.remove_prefix(2);
    } else if (s.size() > 1 && s[0] == '0') {
        base = 8;
        s.remove_prefix(1);
    }
    bool any = false;
    for (char c : s) {
        if (c == '\'') continue;
        const int d = DigitValue(c);
        if (d >= base) return r;
        r.magnitude = r.magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        any = true;
    }
    r.ok = any;
    return r;
}

constexpr bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Not constexpr: reaching it during the constant evaluation makes the declaration fail to compile.
inline void BadEnumeratorList(const char* /*why*/) {}

template <class E, std::size_t N>
constexpr std::array<Entry<E>, N> Parse(std::string_view list) {
    using U = std::underlying_type_t<E>;
    std::array<Entry<E>, N> out{};
    std::size_t i = 0;
    // Values are tracked in 64 bits with wrap-around, then narrowed like the compiler does.
    std::uint64_t next = 0;
    while (!list.empty() && i < N) {
        const std::size_t comma = list.find(',');
        const std::string_view item = Trim(list.substr(0, comma));
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        const std::string_view name = Trim(item.substr(0, eq));
        if (name.empty() || !IsIdentifierStart(name.front())) BadEnumeratorList("enumerator name");
        std::uint64_t value = next;
        if (eq != std::string_view::npos) {
            const std::string_view expr = Trim(item.substr(eq + 1));
            const Number number = ParseLiteral(expr);
            if (number.ok) {
                value = number.negative ? (0 - number.magnitude) : number.magnitude;
            } else {
                bool found = false;
                for (std::size_t j = 0; j < i; ++j) {
                    if (out[j].name == expr) {
                        value = static_cast<std::uint64_t>(static_cast<U>(out[j].value));
                        found = true;
                        break;
                    }
                }
                if (!found) BadEnumeratorList("unsupported enumerator value");
            }
        }
        out[i] = Entry<E>{name, static_cast<E>(static_cast<U>(value))};
        next = value + 1;
        ++i;
    }
    return out;
}

}  // namespace enum_detail

// True for enumerations declared with ENGINE_ENUM / ENGINE_NESTED_ENUM.
template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) { EngineEnumReflection(e); };

namespace enum_detail {
template <ReflectedEnum E>
inline constexpr auto Table = EngineEnumReflection(E{});

template <ReflectedEnum E>
constexpr auto ValuesOf() {
    std::array<E, Table<E>.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = Table<E>[i].value;
    return values;
}

template <ReflectedEnum E>
inline constexpr auto Values = ValuesOf<E>();
}  // namespace enum_detail

// Every enumerator in declaration order (aliases included). One array per enum, so
// iterators from separate calls may be mixed.
template <ReflectedEnum E>
constexpr const auto& EnumValues() {
    return enum_detail::Values<E>;
}

template <ReflectedEnum E>
constexpr std::size_t EnumCount() {
    return enum_detail::Table<E>.size();
}

// The first name declared for the value; "" for a value without a name.
template <ReflectedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : enum_detail::Table<E>) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

// Exact, case-sensitive match on an enumerator name.
template <ReflectedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : enum_detail::Table<E>) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

template <ReflectedEnum E>
constexpr bool EnumIsDefined(E value) {
    return !EnumName(value).empty();
}

// Flag enumerations hold any combination of their bits, so a value need not have a name.
// One is declared at namespace scope beside the enumeration:
//   template <> inline constexpr bool engine::EnumIsFlags<Layers> = true;
template <class E>
inline constexpr bool EnumIsFlags = false;

}  // namespace engine

#define ENGINE_ENUM_REFLECTION_BODY_(Name, ...)                                         \
    {                                                                                   \
        constexpr std::string_view list = #__VA_ARGS__;                                 \
        constexpr std::size_t count = ::engine::enum_detail::Count(list);               \
        return ::engine::enum_detail::Parse<Name, count>(list);                         \
    }

// Namespace scope: defines `enum class Name : Underlying { ... }` and its reflection.
#define ENGINE_ENUM(Name, Underlying, ...)                                              \
    enum class Name : Underlying { __VA_ARGS__ };                                       \
    [[maybe_unused]] constexpr auto EngineEnumReflection(Name)                          \
        ENGINE_ENUM_REFLECTION_BODY_(Name, __VA_ARGS__)                                 \
    static_assert(true, "")

// Class scope: the reflection is a hidden friend, found by argument-dependent lookup.
#define ENGINE_NESTED_ENUM(Name, Underlying, ...)                                       \
    enum class Name : Underlying { __VA_ARGS__ };                                       \
    [[maybe_unused]] friend constexpr auto EngineEnumReflection(Name)                   \
        ENGINE_ENUM_REFLECTION_BODY_(Name, __VA_ARGS__)                                 \
    static_assert(true, "")
