#pragma once
// JSON archives for records that describe themselves by member name:
//
//   struct Wallet {
//       int Coins = 0;
//       std::vector<std::string> Items;
//       template <class A> void Serialize(A& a) { a("Coins", Coins); a("Items", Items); }
//   };
//
// The same Serialize runs for writing (A::IsReading == false; it must only read the
// members then) and for reading (A::IsReading == true). Members are written in the order
// Serialize names them.
//
// Reading: a member missing from the file keeps the record's default, an unknown member
// is ignored, a member of the wrong type throws JsonArchiveError naming the member path.
// Supported: bool, integers (range-checked), float and double (non-finite written as null,
// null read as "keep the default"), std::string, enums (reflected ones by name; a number is
// accepted on read), std::vector, std::deque, std::array (extra items ignored, missing ones keep their
// defaults), std::optional (null = empty), std::map / std::unordered_map / OrderedMap with
// string, integer or enum keys, nested records, DateTime (ISO 8601), glm vectors as
// {"x","y","z","w"} and Color as {"r","g","b","a"}.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"
#include "engine/store/OrderedMap.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

// A stored value that does not fit its member. what() names the member path ("Items[2].Count").
class JsonArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonWriteArchive;
class JsonReadArchive;

namespace json_archive {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T, class A> struct IsVector<std::deque<T, A>> : std::true_type {};

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

enum class MapKind { None, Sorted, Unordered, Ordered };
template <class T> struct MapTraits { static constexpr MapKind kind = MapKind::None; };
template <class K, class V, class C, class A>
struct MapTraits<std::map<K, V, C, A>> { static constexpr MapKind kind = MapKind::Sorted; };
template <class K, class V, class H, class E, class A>
struct MapTraits<std::unordered_map<K, V, H, E, A>> { static constexpr MapKind kind = MapKind::Unordered; };
template <class K, class V, class H, class E>
struct MapTraits<OrderedMap<K, V, H, E>> { static constexpr MapKind kind = MapKind::Ordered; };

template <class T> struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q> struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

template <class T>
concept Record = requires(T& t, JsonWriteArchive& w, JsonReadArchive& r) {
    t.Serialize(w);
    t.Serialize(r);
};

template <class K>
concept MapKey = std::is_same_v<K, std::string> || std::is_enum_v<K> ||
                 (std::is_integral_v<K> && !std::is_same_v<K, bool>);

// Nearest float to d; nullopt when d is beyond FLT_MAX by half an ulp or more.
inline std::optional<float> NearestFloat(double d) {
    constexpr double max = std::numeric_limits<float>::max();
    constexpr double roundsToMax = 3.4028235677973366e38;  // FLT_MAX + half an ulp
    if (std::fabs(d) <= max) return static_cast<float>(d);
    if (std::fabs(d) >= roundsToMax) return std::nullopt;
    return d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
}

// The shortest text that reads back as this float, as a double: the file then shows
// 0.1 rather than 0.10000000149011612, and reading it back gives the same float.
inline double FloatForJson(float f) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0.0;
    std::from_chars(buf, end, d);
    // Going through double rounds twice; for the rare float where that lands elsewhere,
    // store the exact value instead.
    return NearestFloat(d) == f ? d : static_cast<double>(f);
}

[[noreturn]] inline void Fail(const std::string& where, std::string_view what) {
    throw JsonArchiveError((where.empty() ? std::string("record") : where) + ": " + std::string(what));
}

inline std::string Member(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : where + "." + std::string(name);
}

inline const char* TypeName(const OrderedJson& j) { return j.type_name(); }

template <class E>
std::string EnumText(E value) {
    if constexpr (ReflectedEnum<E>) {
        const std::string_view name = EnumName(value);
        if (!name.empty()) return std::string(name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return EnumText(key);
    } else {
        return std::to_string(key);
    }
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    I value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, err] = std::from_chars(first, last, value);
    if (err != std::errc{} || end != last || first == last) return std::nullopt;
    return value;
}

template <class K>
std::optional<K> ParseKey(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (ReflectedEnum<K>) {
            if (auto named = EnumFromName<K>(text)) return named;
        }
        if (auto n = ParseInteger<std::underlying_type_t<K>>(text)) return static_cast<K>(*n);
        return std::nullopt;
    } else {
        return ParseInteger<K>(text);
    }
}

template <class T> void Write(OrderedJson& out, const T& value);
template <class T> void Read(const OrderedJson& in, T& value, const std::string& where);

}  // namespace json_archive

class JsonWriteArchive {
public:
    static constexpr bool IsReading = false;

    explicit JsonWriteArchive(OrderedJson& object) : _object(object) {}

    template <class T>
    void operator()(std::string_view name, const T& member) {
        json_archive::Write(_object[std::string(name)], member);
    }

private:
    OrderedJson& _object;
};

class JsonReadArchive {
public:
    static constexpr bool IsReading = true;

    // `where` is the member path of this object, for error messages ("" at the top).
    explicit JsonReadArchive(const OrderedJson& object, std::string where = {})
        : _object(object), _where(std::move(where)) {}

    template <class T>
    void operator()(std::string_view name, T& member) {
        const auto it = _object.find(name);
        if (it == _object.end()) return;  // older file: keep the default
        json_archive::Read(*it, member, json_archive::Member(_where, name));
    }

    bool Has(std::string_view name) const { return _object.contains(name); }

private:
    const OrderedJson& _object;
    std::string _where;
};

namespace json_archive {

template <class I>
I ReadInteger(const OrderedJson& in, const std::string& where) {
    if (in.is_number_unsigned()) {
        const auto v = in.get<std::uint64_t>();
        if (!std::in_range<I>(v)) Fail(where, "integer " + std::to_string(v) + " out of range");
        return static_cast<I>(v);
    }
    if (in.is_number_integer()) {
        const auto v = in.get<std::int64_t>();
        if (!std::in_range<I>(v)) Fail(where, "integer " + std::to_string(v) + " out of range");
        return static_cast<I>(v);
    }
    if (in.is_number_float()) {
        // A whole number written as 5.0 still counts.
        const double d = in.get<double>();
        if (std::trunc(d) == d && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) {
            const auto v = static_cast<std::int64_t>(d);
            if (std::in_range<I>(v)) return static_cast<I>(v);
        }
        Fail(where, "expected an integer, found " + in.dump());
    }
    Fail(where, std::string("expected an integer, found ") + TypeName(in));
}

template <class F>
void ReadFloating(const OrderedJson& in, F& value, const std::string& where) {
    if (in.is_null()) return;  // written for NaN or infinity: keep the default
    if (!in.is_number()) Fail(where, std::string("expected a number, found ") + TypeName(in));
    const double d = in.get<double>();
    if constexpr (std::is_same_v<F, float>) {
        const std::optional<float> f = NearestFloat(d);
        if (!f) Fail(where, "number " + in.dump() + " out of float range");
        value = *f;
    } else {
        value = static_cast<F>(d);
    }
}

template <class T>
void Write(OrderedJson& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (ReflectedEnum<T>) {
            out = EnumText(value);
        } else {
            out = static_cast<std::underlying_type_t<T>>(value);
        }
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        if (std::isfinite(value)) out = FloatForJson(value); else out = nullptr;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(value)) out = static_cast<double>(value); else out = nullptr;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out = value.ToIso8601();
    } else if constexpr (std::is_same_v<T, Color>) {
        out = OrderedJson::object();
        Write(out["r"], value.r);
        Write(out["g"], value.g);
        Write(out["b"], value.b);
        Write(out["a"], value.a);
    } else if constexpr (IsGlmVec<T>::value) {
        static constexpr const char* names[] = {"x", "y", "z", "w"};
        out = OrderedJson::object();
        for (glm::length_t i = 0; i < T::length(); ++i) Write(out[names[i]], value[i]);
    } else if constexpr (IsOptional<T>::value) {
        if (value) Write(out, *value); else out = nullptr;
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        out = OrderedJson::array();
        for (const auto& item : value) {
            OrderedJson element;
            Write(element, static_cast<const typename T::value_type&>(item));
            out.push_back(std::move(element));
        }
    } else if constexpr (MapTraits<T>::kind != MapKind::None) {
        using K = typename T::key_type;
        static_assert(MapKey<K>, "map keys must be strings, integers or enums");
        out = OrderedJson::object();
        if constexpr (MapTraits<T>::kind == MapKind::Unordered) {
            // Sorted so that the same data always gives the same file.
            std::vector<const typename T::value_type*> items;
            items.reserve(value.size());
            for (const auto& item : value) items.push_back(&item);
            std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->first < b->first; });
            for (const auto* item : items) Write(out[KeyText(item->first)], item->second);
        } else {
            for (const auto& [key, item] : value) Write(out[KeyText(key)], item);
        }
    } else if constexpr (Record<T>) {
        out = OrderedJson::object();
        JsonWriteArchive archive(out);
        // Serialize is one template for both directions; a writing archive never modifies.
        const_cast<T&>(value).Serialize(archive);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be stored in a JSON archive");
    }
}

template <class T>
void Read(const OrderedJson& in, T& value, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) Fail(where, std::string("expected true or false, found ") + TypeName(in));
        value = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (in.is_string()) {
            if constexpr (ReflectedEnum<T>) {
                if (auto named = EnumFromName<T>(in.get_ref<const std::string&>())) {
                    value = *named;
                    return;
                }
            }
            Fail(where, "unknown enumerator " + in.dump());
        }
        if (!in.is_number()) Fail(where, std::string("expected an enumerator, found ") + TypeName(in));
        value = static_cast<T>(ReadInteger<U>(in, where));
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(in, where);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadFloating(in, value, where);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) Fail(where, std::string("expected a string, found ") + TypeName(in));
        value = in.get<std::string>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!in.is_string()) Fail(where, std::string("expected a date, found ") + TypeName(in));
        auto parsed = DateTime::ParseIso8601(in.get_ref<const std::string&>());
        if (!parsed) Fail(where, "not an ISO 8601 date: " + in.dump());
        value = *parsed;
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!in.is_object()) Fail(where, std::string("expected an object, found ") + TypeName(in));
        static constexpr const char* names[] = {"r", "g", "b", "a"};
        float* channels[] = {&value.r, &value.g, &value.b, &value.a};
        for (int i = 0; i < 4; ++i) {
            if (auto it = in.find(names[i]); it != in.end()) Read(*it, *channels[i], Member(where, names[i]));
        }
    } else if constexpr (IsGlmVec<T>::value) {
        if (!in.is_object()) Fail(where, std::string("expected an object, found ") + TypeName(in));
        static constexpr const char* names[] = {"x", "y", "z", "w"};
        for (glm::length_t i = 0; i < T::length(); ++i) {
            if (auto it = in.find(names[i]); it != in.end()) Read(*it, value[i], Member(where, names[i]));
        }
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        typename T::value_type item{};
        Read(in, item, where);
        value = std::move(item);
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) Fail(where, std::string("expected an array, found ") + TypeName(in));
        T items;
        if constexpr (requires { items.reserve(in.size()); }) items.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename T::value_type item{};
            Read(in[i], item, where + "[" + std::to_string(i) + "]");
            items.push_back(std::move(item));
        }
        value = std::move(items);
    } else if constexpr (IsStdArray<T>::value) {
        if (!in.is_array()) Fail(where, std::string("expected an array, found ") + TypeName(in));
        const std::size_t n = std::min(in.size(), value.size());
        for (std::size_t i = 0; i < n; ++i) Read(in[i], value[i], where + "[" + std::to_string(i) + "]");
    } else if constexpr (MapTraits<T>::kind != MapKind::None) {
        using K = typename T::key_type;
        static_assert(MapKey<K>, "map keys must be strings, integers or enums");
        if (!in.is_object()) Fail(where, std::string("expected an object, found ") + TypeName(in));
        T items;
        for (auto it = in.begin(); it != in.end(); ++it) {
            const std::string path = where + "[" + OrderedJson(it.key()).dump() + "]";
            std::optional<K> key = ParseKey<K>(it.key());
            if (!key) Fail(path, "key does not parse to the key type");
            typename T::mapped_type item{};
            Read(it.value(), item, path);
            items.insert_or_assign(std::move(*key), std::move(item));
        }
        value = std::move(items);
    } else if constexpr (Record<T>) {
        if (!in.is_object()) Fail(where, std::string("expected an object, found ") + TypeName(in));
        JsonReadArchive archive(in, where);
        value.Serialize(archive);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read from a JSON archive");
    }
}

}  // namespace json_archive

// A record (or any supported value) as JSON.
template <class T>
OrderedJson ToJson(const T& value) {
    OrderedJson out;
    json_archive::Write(out, value);
    return out;
}

// Reads into `value`, which keeps its defaults where the JSON says nothing.
// Throws JsonArchiveError when a stored value does not fit.
template <class T>
void FromJson(const OrderedJson& in, T& value) {
    json_archive::Read(in, value, std::string());
}

}  // namespace engine
