/*
 * Turns the static type of a field into a virtual call made at run time. A class's Fields() hands
 * each member to operator(), which makes a key from the name and lets Visit pick a branch at
 * compile time; plain values go to their hook by reference, while enums, references, events and
 * containers are first wrapped in an adapter on the stack. The container hooks reach their items
 * through that adapter, which calls Visit again, so nested data is walked by recursion. Adapters
 * refer to the field itself and die when the hook returns, so an override must not keep one. The
 * layer-name resolver is static state shared by all visitors.
 */
#pragma once
// The editor-field visitor. A class declares its fields once, beside the class:
//
//   void Fields(engine::FieldVisitor& v) override { v("_speed", _speed); v("_target", _target); }
//
// and the scene loader, the asset checker, the writer and tests all walk them through it.
// operator() is a template that sorts each field into one of the virtual Visit* methods;
// containers, records and optionals reach them through the small *Access interfaces below.
//
// Supported: bool; integers (range-checked); float; double; std::string; enumerations
// (reflected ones by name, a number is accepted too); Vector2/3/4, Vector2Int/3Int;
// Quaternion (Euler degrees in files); Color; AnimationCurve; LayerMaskField;
// std::vector<T> and std::array<T, N>; nested records (anything with a
// `void Fields(FieldVisitor&)` member); Ref<T> to objects or components of the same file;
// AssetRef<T> to data assets; PrefabRef; PersistentEvent<...> (persistent bindings);
// std::optional<T>.
//
// Fields() must see the complete types of its Ref<T> and AssetRef<T> fields (the casts
// need them): define it in the .cpp when the header only forward-declares them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/LayerMaskField.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

namespace engine {

// The access interfaces below take a FieldVisitor& before that class is defined, and GameObject is
// needed here just as a name to compare types with, so declarations are enough.
class GameObject;
class FieldVisitor;

// FieldKindName uses these values as table indexes, so a new kind must be inserted at the same
// position in both lists.
enum class FieldKind : uint8_t {
    Bool, Integer, Float, Double, String, Enum,
    Vector2, Vector3, Vector4, Vector2Int, Vector3Int, Quaternion, Color, Curve, LayerMask,
    List, Record, ObjectRef, AssetRef, PrefabRef, Event, Optional,
};

constexpr std::string_view FieldKindName(FieldKind k) {
    // One entry per FieldKind, in declaration order: Curve is value 13 and selects
    // "AnimationCurve", the fourteenth entry. The argument must be one of the declared
    // enumerators.
    constexpr std::string_view names[] = {
        "bool", "integer", "float", "double", "string", "enum",
        "Vector2", "Vector3", "Vector4", "Vector2Int", "Vector3Int", "Quaternion", "Color", "AnimationCurve", "LayerMask",
        "list", "record", "object reference", "asset reference", "prefab", "event", "optional",
    };
    return names[static_cast<size_t>(k)];
}

// The type name used in files and messages: the registered name, else the class name
// without its namespace. Defined with the type registry.
std::string TypeNameOf(const std::type_info& type);

// Where a field sits: a member name, or (for list items) an index into the list being visited.
struct FieldKey {
    // The largest size_t value marks a key that carries a name, so index 0 stays usable for the
    // first item.
    static constexpr size_t NoIndex = static_cast<size_t>(-1);
    std::string_view name;
    size_t index = NoIndex;

    bool IsElement() const { return index != NoIndex; }
    // The name of an item key is left empty; code that prints keys has to test IsElement() before
    // relying on name.
    static FieldKey Element(size_t i) { return FieldKey{{}, i}; }
};

// Both ends are inclusive. A type whose upper limit does not fit in int64_t has max cut to
// INT64_MAX by RangeOf.
struct IntegerRange {
    int64_t min;
    int64_t max;
    std::string_view typeName;  // "int", "uint8", ...
};

// The constant argument of a persistent binding, and the arguments an event passes on.
enum class ArgKind : uint8_t { None, Bool, Int, Float, String };
using FieldArg = std::variant<std::monostate, bool, int, float, std::string>;

constexpr std::string_view ArgKindName(ArgKind k) {
    // Indexed by the enumerator's value, so the order has to follow ArgKind.
    constexpr std::string_view names[] = {"none", "bool", "int", "float", "string"};
    return names[static_cast<size_t>(k)];
}

// Maps a parameter type to its kind after dropping const and references, so const std::string&
// gives String. Enumerations count as Int, and a type such as Vector3 gives None.
template <class P>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<P>;
    // bool has to be tested first, because std::is_integral_v<bool> is true and it would otherwise
    // be reported as Int.
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                       std::is_same_v<D, const char*>)
        return ArgKind::String;
    else return ArgKind::None;
}

// Packs one event argument into the variant with the same classification as ArgKindOf. Wider
// numbers are narrowed to int or float, strings are copied into a std::string, and a type of kind
// None becomes the empty monostate.
template <class P>
FieldArg ToFieldArg(const P& p) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) return FieldArg(p);
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return FieldArg(static_cast<int>(p));
    else if constexpr (std::is_floating_point_v<D>) return FieldArg(static_cast<float>(p));
    else if constexpr (ArgKindOf<D>() == ArgKind::String) return FieldArg(std::string(p));
    else return FieldArg();
}

// Reads an argument as the parameter type P, converting between numbers.
template <class P>
std::remove_cvref_t<P> FieldArgAs(const FieldArg& a) {
    using D = std::remove_cvref_t<P>;
    // Text and numbers are not converted into each other: a stored int 5 read as a string gives an
    // empty string. When P is a string_view the result points into the argument, which must then
    // outlive it.
    if constexpr (ArgKindOf<D>() == ArgKind::String) {
        if (auto* s = std::get_if<std::string>(&a)) return D(*s);
        return D();
    } else {
        // The stored alternative decides the conversion: true read as float gives 1.0, and 2.9f
        // read as int is truncated to 2.
        if (auto* b = std::get_if<bool>(&a)) return static_cast<D>(*b);
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&a)) {
            if constexpr (std::is_same_v<D, bool>) return *f != 0.0f;
            else return static_cast<D>(*f);
        }
        // Reached for an empty argument or a stored string. The text "12" read as int is not
        // parsed and gives 0.
        return D();
    }
}

// Hides the enumeration type from visitors, whose virtual hooks cannot be templates. EnumAccessOf
// implements it over a reference to the field, so the setters change the field at once.
class EnumAccess {
public:
    virtual ~EnumAccess() = default;
    virtual std::string TypeName() const = 0;
    virtual std::vector<std::string_view> Names() const = 0;  // empty for enums without reflection
    virtual std::string_view Name() const = 0;                // "" when the value has no name
    // Returns false and leaves the value as it was when the name is not found, which includes
    // every name for an enumeration without reflection.
    virtual bool SetName(std::string_view name) = 0;
    virtual int64_t Value() const = 0;
    virtual IntegerRange Range() const = 0;
    // A value within Range() the enumeration can hold: one of its named values, or any for flag
    // enumerations and enumerations without reflection.
    virtual bool Holds(int64_t value) const = 0;
    virtual void SetValue(int64_t value) = 0;  // within Range()
};

// View of a std::vector or std::array field. A loader typically sets the length first and then
// visits each index below Size(), while FixedSize() tells it when the length cannot change.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual std::optional<size_t> FixedSize() const = 0;  // std::array's N
    virtual void Resize(size_t n) = 0;                    // no-op for fixed sizes
    virtual void VisitElement(FieldVisitor& v, size_t i) = 0;
    // Visits a default item (tools that list the item's fields).
    virtual void VisitPrototype(FieldVisitor& v) = 0;
};

// View of a nested object that has its own Fields(). Visit runs that method with the given
// visitor, so the members arrive as ordinary named fields.
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual std::string TypeName() const = 0;
    virtual void Visit(FieldVisitor& v) = 0;
};

// Lets a visitor assign a Ref<T> without knowing T. Accepts answers whether Set would succeed
// without changing the field, and clearing is done with Reset, since Set refuses null.
class ObjectRefAccess {
public:
    virtual ~ObjectRefAccess() = default;
    virtual std::string TypeName() const = 0;
    // A game object can be stored (Ref<GameObject> or Ref<Object>).
    virtual bool AcceptsGameObject() const = 0;
    virtual bool Accepts(Object* o) const = 0;
    virtual bool Set(Object* o) = 0;  // false (and unchanged) when o is not a T
    virtual void Reset() = 0;
    virtual Object* Get() const = 0;
};

// The counterpart of ObjectRefAccess for shared data assets: Set checks the asset's dynamic type
// against T and stores it with shared ownership.
class AssetRefAccess {
public:
    virtual ~AssetRefAccess() = default;
    virtual std::string TypeName() const = 0;
    virtual bool Accepts(const DataAsset& a) const = 0;
    virtual bool Set(std::shared_ptr<DataAsset> a) = 0;  // false (and unchanged) when a is not a T
    virtual void Reset() = 0;
    virtual std::shared_ptr<DataAsset> Get() const = 0;
};

// View of an event's persistent bindings. Signature has one entry per event parameter, in order,
// and is empty for an event without parameters; arguments reach a bound call in that same order.
class EventAccess {
public:
    virtual ~EventAccess() = default;
    // What the event passes to its listeners (None for arguments a binding cannot take).
    virtual std::vector<ArgKind> Signature() const = 0;
    // Adds a persistent call; it receives the event's arguments.
    virtual void AddPersistent(std::string description, std::function<void(std::span<const FieldArg>)> call) = 0;
    virtual std::vector<std::string> Descriptions() const = 0;
};

// View of a std::optional. To fill an empty one, call Emplace before VisitValue, because
// VisitValue does nothing while no value is present.
class OptionalAccess {
public:
    virtual ~OptionalAccess() = default;
    virtual bool HasValue() const = 0;
    virtual void Reset() = 0;
    virtual void Emplace() = 0;  // a default value, kept if one is present
    virtual void VisitValue(FieldVisitor& v, const FieldKey& key) = 0;
    virtual void VisitPrototype(FieldVisitor& v, const FieldKey& key) = 0;
};

namespace field_detail {
// These traits recognise a template whatever its arguments are, which std::is_same cannot do. They
// match the exact type, so a class derived from std::vector is not treated as a list.
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
// The member type exposes the referenced class, which Visit needs to name the adapter
// RefAccessOf<T>.
template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type { using type = T; };
template <class T> struct IsPersistentEvent : std::false_type {};
template <class... A> struct IsPersistentEvent<PersistentEvent<A...>> : std::true_type {};

// Satisfied by any type whose Fields can be called with a visitor. Visit tests it after the
// built-in kinds, so a type with its own hook keeps that hook even if it also has Fields.
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class I>
constexpr std::string_view IntegerName() {
    // The 64-bit types are told apart by sign alone, because long and long long are distinct types
    // even where both have 64 bits, and std::is_same would miss one of them.
    if constexpr (std::is_same_v<I, int8_t>) return "int8";
    else if constexpr (std::is_same_v<I, uint8_t>) return "uint8";
    else if constexpr (std::is_same_v<I, int16_t>) return "int16";
    else if constexpr (std::is_same_v<I, uint16_t>) return "uint16";
    else if constexpr (std::is_same_v<I, int32_t>) return "int";
    else if constexpr (std::is_same_v<I, uint32_t>) return "uint";
    else if constexpr (std::is_signed_v<I>) return "long";
    else return "ulong";
}

template <class I>
constexpr IntegerRange RangeOf() {
    constexpr int64_t lo = std::is_signed_v<I> ? static_cast<int64_t>(std::numeric_limits<I>::min()) : 0;
    // Both sides are compared as unsigned, since the maximum of uint64_t does not fit in int64_t.
    // uint8_t gives 0 to 255; uint64_t gives 0 to INT64_MAX.
    constexpr int64_t hi = static_cast<uint64_t>(std::numeric_limits<I>::max()) > static_cast<uint64_t>(INT64_MAX)
                               ? INT64_MAX
                               : static_cast<int64_t>(std::numeric_limits<I>::max());
    return IntegerRange{lo, hi, IntegerName<I>()};
}

// Binds EnumAccess to one field. The if constexpr branches on ReflectedEnum let it compile for
// plain enumerations too, which then have no names and are set by number.
template <class E>
class EnumAccessOf final : public EnumAccess {
public:
    explicit EnumAccessOf(E& e) : _e(e) {}
    using U = std::underlying_type_t<E>;
    std::string TypeName() const override { return TypeNameOf(typeid(E)); }
    std::vector<std::string_view> Names() const override {
        std::vector<std::string_view> out;
        if constexpr (ReflectedEnum<E>)
            for (E v : EnumValues<E>()) out.push_back(EnumName(v));
        return out;
    }
    std::string_view Name() const override {
        if constexpr (ReflectedEnum<E>) return EnumName(_e);
        else return {};
    }
    bool SetName(std::string_view name) override {
        if constexpr (ReflectedEnum<E>) {
            if (auto v = EnumFromName<E>(name)) {
                _e = *v;
                return true;
            }
        }
        return false;
    }
    int64_t Value() const override { return static_cast<int64_t>(static_cast<U>(_e)); }
    IntegerRange Range() const override { return RangeOf<U>(); }
    bool Holds(int64_t v) const override {
        // The cast narrows before the lookup, so the range test has to come first. With a uint8_t
        // enumeration whose values are 0 and 9, 4 is refused and 9 is held, but 265 would narrow
        // to 9 and be accepted.
        if constexpr (ReflectedEnum<E> && !EnumIsFlags<E>) return EnumIsDefined(static_cast<E>(static_cast<U>(v)));
        else return true;
    }
    void SetValue(int64_t v) override { _e = static_cast<E>(static_cast<U>(v)); }

private:
    E& _e;
};

// Serves vectors and fixed arrays with the same code; the differences are settled by if constexpr
// on the container type.
template <class C>
class ListAccessOf final : public ListAccess {
public:
    explicit ListAccessOf(C& c) : _c(c) {}
    using Item = typename C::value_type;
    size_t Size() const override { return _c.size(); }
    std::optional<size_t> FixedSize() const override {
        if constexpr (IsStdArray<C>::value) return std::tuple_size_v<C>;
        else return std::nullopt;
    }
    void Resize(size_t n) override {
        // Shrinking drops items from the end and growing appends value-initialised ones. For a
        // std::array the call is ignored, so a caller must not take n as the new size without
        // asking Size().
        if constexpr (IsVector<C>::value) _c.resize(n);
    }
    // Declared here and defined at the end of the file, because the bodies call
    // FieldVisitor::Visit and need that class to be complete.
    void VisitElement(FieldVisitor& v, size_t i) override;
    void VisitPrototype(FieldVisitor& v) override;

private:
    C& _c;
};

template <class T>
class RecordAccessOf final : public RecordAccess {
public:
    explicit RecordAccessOf(T& t) : _t(t) {}
    // typeid is applied to the object, so for a polymorphic record this is the name of its actual
    // class and not of the declared T.
    std::string TypeName() const override { return TypeNameOf(typeid(_t)); }
    void Visit(FieldVisitor& v) override { _t.Fields(v); }

private:
    T& _t;
};

// Adapter over a Ref<T>. Every type check goes through Cast, so Accepts and Set cannot disagree.
template <class T>
class RefAccessOf final : public ObjectRefAccess {
public:
    explicit RefAccessOf(Ref<T>& r) : _r(r) {}
    std::string TypeName() const override { return TypeNameOf(typeid(T)); }
    bool AcceptsGameObject() const override { return std::is_same_v<T, GameObject> || std::is_same_v<T, Object>; }
    bool Accepts(Object* o) const override { return Cast(o) != nullptr; }
    bool Set(Object* o) override {
        T* t = Cast(o);
        if (!t) return false;
        _r = Ref<T>(t);
        return true;
    }
    void Reset() override { _r.Reset(); }
    Object* Get() const override { return detail::OwningObject(_r.TryGet()); }

private:
    // A null object yields null, as does one of the wrong class, so both are refused by Accepts
    // and Set.
    static T* Cast(Object* o) { return o ? dynamic_cast<T*>(o) : nullptr; }
    Ref<T>& _r;
};

template <class T>
class AssetRefAccessOf final : public AssetRefAccess {
public:
    explicit AssetRefAccessOf(AssetRef<T>& r) : _r(r) {}
    std::string TypeName() const override { return TypeNameOf(typeid(T)); }
    bool Accepts(const DataAsset& a) const override { return dynamic_cast<const T*>(&a) != nullptr; }
    bool Set(std::shared_ptr<DataAsset> a) override {
        // The cast shares ownership with the original pointer. It gives null for a null asset as
        // well as for one of another type, and the field is then left alone.
        auto t = std::dynamic_pointer_cast<T>(std::move(a));
        if (!t) return false;
        _r = AssetRef<T>(std::move(t));
        return true;
    }
    void Reset() override { _r.Reset(); }
    std::shared_ptr<DataAsset> Get() const override { return _r.Shared(); }

private:
    AssetRef<T>& _r;
};

template <class... A>
class EventAccessOf final : public EventAccess {
public:
    explicit EventAccessOf(PersistentEvent<A...>& e) : _e(e) {}
    // Expands the parameter pack into one kind per argument: PersistentEvent<int, const
    // std::string&> gives {Int, String}.
    std::vector<ArgKind> Signature() const override { return {ArgKindOf<A>()...}; }
    void AddPersistent(std::string description, std::function<void(std::span<const FieldArg>)> call) override {
        // The wrapper has the event's typed signature and owns the untyped call, so a binding made
        // by a loader can be stored like any other listener.
        _e.AddPersistent(std::move(description), [call = std::move(call)](A... a) {
            if constexpr (sizeof...(A) == 0) {
                call({});
            } else {
                // The array lives for the duration of this call, and the span handed over points
                // into it. A callee that needs the arguments later must copy them.
                const std::array<FieldArg, sizeof...(A)> args{ToFieldArg(a)...};
                call(args);
            }
        });
    }
    std::vector<std::string> Descriptions() const override {
        std::vector<std::string> out;
        for (const auto& p : _e.Persistent()) out.push_back(p.description);
        return out;
    }

private:
    PersistentEvent<A...>& _e;
};

template <class T>
class OptionalAccessOf final : public OptionalAccess {
public:
    explicit OptionalAccessOf(std::optional<T>& o) : _o(o) {}
    bool HasValue() const override { return _o.has_value(); }
    void Reset() override { _o.reset(); }
    void Emplace() override {
        // The test matters: std::optional::emplace destroys a present value and builds a new one,
        // which would lose what the field already holds.
        if (!_o) _o.emplace();
    }
    void VisitValue(FieldVisitor& v, const FieldKey& key) override;
    void VisitPrototype(FieldVisitor& v, const FieldKey& key) override;

private:
    std::optional<T>& _o;
};

// Depends on T so that the static_assert in Visit fails when an unsupported type is actually used,
// not as soon as the template is read.
template <class T>
constexpr bool Unsupported = false;
}  // namespace field_detail

// Base for loaders, writers and checkers. Derived classes override the hooks they need and inherit
// the rest; the dispatch itself is not virtual and is the same for all.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, T& value) { Visit(FieldKey{name}, value); }

    template <class T>
    void Visit(const FieldKey& key, T& value) {
        using namespace field_detail;
        // The branches are tried in order and the first match wins. bool has to come before the
        // integers, because std::is_integral_v<bool> is true.
        if constexpr (std::is_same_v<T, bool>) {
            VisitBool(key, value);
        } else if constexpr (std::is_enum_v<T>) {
            EnumAccessOf<T> a(value);
            VisitEnum(key, a);
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(!std::is_same_v<T, char> && !std::is_same_v<T, char8_t>, "a char field: use std::string or an integer type");
            // Integers of all widths share one hook, so the value travels through an int64_t and
            // is written back afterwards, even if the hook did not touch it. An override has to
            // respect the range it is given: 300 left in v for a uint8_t field would be stored as
            // 44.
            int64_t v = static_cast<int64_t>(value);
            VisitInteger(key, v, RangeOf<T>());
            value = static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, float>) {
            VisitFloat(key, value);
        } else if constexpr (std::is_same_v<T, double>) {
            VisitDouble(key, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            VisitString(key, value);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            VisitVector2(key, value);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            VisitVector3(key, value);
        } else if constexpr (std::is_same_v<T, Vector4>) {
            VisitVector4(key, value);
        } else if constexpr (std::is_same_v<T, Vector2Int>) {
            VisitVector2Int(key, value);
        } else if constexpr (std::is_same_v<T, Vector3Int>) {
            VisitVector3Int(key, value);
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            VisitQuaternion(key, value);
        } else if constexpr (std::is_same_v<T, Color>) {
            VisitColor(key, value);
        } else if constexpr (std::is_same_v<T, AnimationCurve>) {
            VisitCurve(key, value);
        } else if constexpr (std::is_same_v<T, LayerMaskField>) {
            VisitLayerMask(key, value);
        } else if constexpr (std::is_same_v<T, PrefabRef>) {
            VisitPrefab(key, value);
        } else if constexpr (IsRef<T>::value) {
            RefAccessOf<typename IsRef<T>::type> a(value);
            VisitObjectRef(key, a);
        } else if constexpr (IsAssetRef<T>::value) {
            AssetRefAccessOf<typename IsAssetRef<T>::type> a(value);
            VisitAssetRef(key, a);
        } else if constexpr (IsPersistentEvent<T>::value) {
            // The helper is called so that the event's parameter types can be deduced from the
            // argument; they cannot be spelled from T alone.
            EventAccessOfEvent(key, value);
        } else if constexpr (IsOptional<T>::value) {
            OptionalAccessOf<typename T::value_type> a(value);
            VisitOptional(key, a);
        } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
            ListAccessOf<T> a(value);
            VisitList(key, a);
        } else if constexpr (HasFields<T>) {
            RecordAccessOf<T> a(value);
            VisitRecord(key, a);
        } else {
            static_assert(Unsupported<T>, "this field type is not supported by FieldVisitor");
        }
    }

    // The hooks for single values do nothing by default, so a field of a kind the visitor ignores
    // keeps its value.
    virtual void VisitBool(const FieldKey&, bool&) {}
    virtual void VisitInteger(const FieldKey&, int64_t&, const IntegerRange&) {}
    virtual void VisitFloat(const FieldKey&, float&) {}
    virtual void VisitDouble(const FieldKey&, double&) {}
    virtual void VisitString(const FieldKey&, std::string&) {}
    virtual void VisitEnum(const FieldKey&, EnumAccess&) {}
    virtual void VisitVector2(const FieldKey&, Vector2&) {}
    virtual void VisitVector3(const FieldKey&, Vector3&) {}
    virtual void VisitVector4(const FieldKey&, Vector4&) {}
    virtual void VisitVector2Int(const FieldKey&, Vector2Int&) {}
    virtual void VisitVector3Int(const FieldKey&, Vector3Int&) {}
    virtual void VisitQuaternion(const FieldKey&, Quaternion&) {}
    virtual void VisitColor(const FieldKey&, Color&) {}
    virtual void VisitCurve(const FieldKey&, AnimationCurve&) {}
    virtual void VisitLayerMask(const FieldKey&, LayerMaskField&) {}
    virtual void VisitObjectRef(const FieldKey&, ObjectRefAccess&) {}
    virtual void VisitAssetRef(const FieldKey&, AssetRefAccess&) {}
    virtual void VisitPrefab(const FieldKey&, PrefabRef&) {}
    virtual void VisitEvent(const FieldKey&, EventAccess&) {}
    // Containers walk into their items by default, so a visitor that only cares about some
    // kinds (say, every reference) overrides just those.
    virtual void VisitList(const FieldKey&, ListAccess& list) {
        // Size() is read again on each pass, so the loop follows a list whose length changes
        // during the walk.
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    }
    virtual void VisitRecord(const FieldKey&, RecordAccess& record) { record.Visit(*this); }
    virtual void VisitOptional(const FieldKey& key, OptionalAccess& o) {
        // An empty optional is skipped. A present value is visited under the optional's own key,
        // so it looks like a plain field of that name.
        if (o.HasValue()) o.VisitValue(*this, key);
    }

    // Layer names in files resolve through this function (registered by the physics layer);
    // it returns the layer's index or -1. Without one only "Default" (0) is known.
    static void SetLayerResolver(std::function<int(std::string_view)> resolver) { LayerResolver() = std::move(resolver); }
    // Returns a copy, empty if none was registered, so a caller can install another resolver for a
    // while and put this one back.
    static std::function<int(std::string_view)> GetLayerResolver() { return LayerResolver(); }
    static int ResolveLayer(std::string_view name) {
        // A registered resolver takes over completely: even "Default" is passed to it, and the
        // fallback below is not consulted when it returns -1.
        if (const auto& r = LayerResolver()) return r(name);
        return name == "Default" ? 0 : -1;
    }

private:
    template <class... A>
    void EventAccessOfEvent(const FieldKey& key, PersistentEvent<A...>& e) {
        field_detail::EventAccessOf<A...> a(e);
        VisitEvent(key, a);
    }
    static std::function<int(std::string_view)>& LayerResolver() {
        // A function-local static is built on first use, so a resolver can be registered during
        // static initialisation, whatever order the source files are initialised in.
        static std::function<int(std::string_view)> resolver;
        return resolver;
    }
};

namespace field_detail {
template <class C>
void ListAccessOf<C>::VisitElement(FieldVisitor& v, size_t i) {
    // std::vector<bool> hands out proxy objects that cannot bind to a bool&, so the item is copied
    // out, visited and stored back. std::array<bool, N> takes the same path.
    if constexpr (std::is_same_v<Item, bool>) {
        bool b = _c[i];
        v.Visit(FieldKey::Element(i), b);
        _c[i] = b;
    } else {
        v.Visit(FieldKey::Element(i), _c[i]);
    }
}
template <class C>
void ListAccessOf<C>::VisitPrototype(FieldVisitor& v) {
    // Works on a temporary, so an empty list can still be described and whatever the visitor
    // writes is discarded. The item type must be default-constructible.
    Item item{};
    v.Visit(FieldKey::Element(0), item);
}
template <class T>
void OptionalAccessOf<T>::VisitValue(FieldVisitor& v, const FieldKey& key) {
    if (_o) v.Visit(key, *_o);
}
template <class T>
void OptionalAccessOf<T>::VisitPrototype(FieldVisitor& v, const FieldKey& key) {
    // Like the list prototype, this leaves the optional untouched, empty or not. The caller picks
    // the key; FieldLister passes an item key so that the value is listed as "name?".
    T item{};
    v.Visit(key, item);
}
}  // namespace field_detail

}  // namespace engine
