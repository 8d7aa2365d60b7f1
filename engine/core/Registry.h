#pragma once
// Names for the types that files mention. One line beside a class registers it:
//
//   ENGINE_COMPONENT(Rotator);          // "Rotator" in scene and prefab files
//   ENGINE_ASSET(HelicopterSetting);    // "type": "HelicopterSetting" in data asset files
//   ENGINE_METHOD(ShopWindow, Open);    // a method a persistent binding may call
//
// Write them at namespace scope, in the class's header or .cpp. The registered name is the
// class name without its namespace (ENGINE_COMPONENT_NAMED gives another). A bound method
// takes no argument or one bool, integer, float or string argument; its result is ignored.
//
// Static libraries: a linker keeps only the object files something references, so a class
// that only files mention would lose its registration. Programs link the project's libraries
// whole (cmake/Modules.cmake: heli_link_whole) so every registration is kept.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class TypeRegistry {
public:
    struct ComponentType {
        std::string name;
        std::type_index type;
        bool isTransform;                                   // replaces the object's transform
        std::function<std::unique_ptr<Component>()> create; // a free-standing instance (checks)
        std::function<Component*(GameObject&)> add;         // added to an object
        std::function<bool(const Component&)> isInstance;   // the component is one (or derives)
    };
    struct AssetType {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<DataAsset>()> create;
    };
    struct Method {
        std::string typeName;
        std::string name;
        ArgKind arg;  // None: no argument
        std::function<bool(const Component&)> accepts;
        std::function<void(Component&, const FieldArg&)> invoke;
    };

    template <class T>
    static bool RegisterComponent(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "ENGINE_COMPONENT needs a default-constructible component");
        return AddComponentType(ComponentType{
            std::string(Unqualified(name)), std::type_index(typeid(T)), std::is_base_of_v<Transform, T>,
            [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            [](GameObject& go) -> Component* { return go.AddComponent<T>(); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }});
    }

    template <class T>
    static bool RegisterAsset(std::string_view name) {
        static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                      "ENGINE_ASSET needs a default-constructible data asset");
        return AddAssetType(AssetType{std::string(Unqualified(name)), std::type_index(typeid(T)),
                                      [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); }});
    }

    template <class T, class R>
    static bool RegisterMethod(std::string_view typeName, std::string_view method, R (T::*m)()) {
        return AddMethod(MakeMethod<T>(typeName, method, ArgKind::None, [m](Component& c, const FieldArg&) { (dynamic_cast<T&>(c).*m)(); }));
    }
    template <class T, class R>
    static bool RegisterMethod(std::string_view typeName, std::string_view method, R (T::*m)() const) {
        return AddMethod(MakeMethod<T>(typeName, method, ArgKind::None, [m](Component& c, const FieldArg&) { (dynamic_cast<T&>(c).*m)(); }));
    }
    template <class T, class R, class P>
    static bool RegisterMethod(std::string_view typeName, std::string_view method, R (T::*m)(P)) {
        return AddMethod(MakeMethod<T>(typeName, method, KindOf<P>(), [m](Component& c, const FieldArg& a) { CallWith<P>(dynamic_cast<T&>(c), m, a); }));
    }
    template <class T, class R, class P>
    static bool RegisterMethod(std::string_view typeName, std::string_view method, R (T::*m)(P) const) {
        return AddMethod(MakeMethod<T>(typeName, method, KindOf<P>(), [m](Component& c, const FieldArg& a) { CallWith<P>(dynamic_cast<T&>(c), m, a); }));
    }

    static const ComponentType* FindComponent(std::string_view name);
    static const ComponentType* FindComponent(std::type_index type);
    static const AssetType* FindAsset(std::string_view name);
    static const AssetType* FindAsset(std::type_index type);
    // The method `name` callable on `target`: registered for its type or for a base of it.
    static const Method* FindMethod(const Component& target, std::string_view name);
    static std::vector<std::string> ComponentNames();
    static std::vector<std::string> AssetNames();
    // Two types registered under one name, and the like (the asset checker reports them).
    static std::vector<std::string> Conflicts();

    // The registered name of a type, else its class name without the namespace.
    static std::string NameOf(const std::type_info& type);

private:
    static bool AddComponentType(ComponentType t);
    static bool AddAssetType(AssetType t);
    static bool AddMethod(Method m);
    static std::string_view Unqualified(std::string_view name) {
        auto pos = name.rfind("::");
        return pos == std::string_view::npos ? name : name.substr(pos + 2);
    }

    template <class T>
    static Method MakeMethod(std::string_view typeName, std::string_view method, ArgKind arg,
                             std::function<void(Component&, const FieldArg&)> invoke) {
        static_assert(std::is_base_of_v<Component, T>, "ENGINE_METHOD needs a component type");
        return Method{std::string(Unqualified(typeName)), std::string(method), arg,
                      [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, std::move(invoke)};
    }
    template <class P>
    static constexpr ArgKind KindOf() {
        constexpr ArgKind kind = ArgKindOf<std::remove_cvref_t<P>>();
        static_assert(kind != ArgKind::None, "a bound method's argument is a bool, an integer, a float or a string");
        return kind;
    }
    template <class P, class T, class M>
    static void CallWith(T& target, M m, const FieldArg& a) {
        using Arg = std::remove_cvref_t<P>;
        if constexpr (std::is_same_v<Arg, std::string_view> || std::is_same_v<Arg, const char*>) {
            const std::string s = FieldArgAs<std::string>(a);
            (target.*m)(Arg(s.c_str()));
        } else {
            (target.*m)(FieldArgAs<Arg>(a));
        }
    }
};

}  // namespace engine

#define ENGINE_REGISTRY_CAT2_(a, b) a##b
#define ENGINE_REGISTRY_CAT_(a, b) ENGINE_REGISTRY_CAT2_(a, b)
#define ENGINE_REGISTRY_NAME_(prefix) ENGINE_REGISTRY_CAT_(prefix, __COUNTER__)

#define ENGINE_COMPONENT_NAMED(Type, Name)                                                        \
    [[maybe_unused]] static const bool ENGINE_REGISTRY_NAME_(engine_component_registered_) = \
        ::engine::TypeRegistry::RegisterComponent<Type>(Name)
#define ENGINE_COMPONENT(Type) ENGINE_COMPONENT_NAMED(Type, #Type)

#define ENGINE_ASSET_NAMED(Type, Name)                                                        \
    [[maybe_unused]] static const bool ENGINE_REGISTRY_NAME_(engine_asset_registered_) = \
        ::engine::TypeRegistry::RegisterAsset<Type>(Name)
#define ENGINE_ASSET(Type) ENGINE_ASSET_NAMED(Type, #Type)

#define ENGINE_METHOD(Type, Method)                                                            \
    [[maybe_unused]] static const bool ENGINE_REGISTRY_NAME_(engine_method_registered_) = \
        ::engine::TypeRegistry::RegisterMethod(#Type, #Method, &Type::Method)
