/*
 * Keeps the process-wide tables of component types, asset types and callable methods, and finds
 * entries by name or by C++ type. Registration fills the tables, and lookups scan them in
 * registration order. A name claimed by two classes is recorded as a conflict for later reporting
 * instead of being thrown. NameOf ties the parts together: method lookup and type names both rely
 * on it.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/Registry.h"

namespace engine {
namespace {

struct State {
    std::vector<TypeRegistry::ComponentType> components;
    std::vector<TypeRegistry::AssetType> assets;
    std::vector<TypeRegistry::Method> methods;
    std::vector<std::string> conflicts;
};

// Built on first use, so registrations from static initialisers find it ready, with Transform
// already the first entry.
State& S() {
    static State s = [] {
        State st;
        // The transform every object has; files set it through "transform", references
        // name it as "#id/Transform".
        st.components.push_back(TypeRegistry::ComponentType{
            "Transform", std::type_index(typeid(Transform)), true, [] { return std::unique_ptr<Component>(std::make_unique<Transform>()); },
            nullptr, [](const Component& c) { return dynamic_cast<const Transform*>(&c) != nullptr; }});
        return st;
    }();
    return s;
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. On failure the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && d) ? d.get() : type.name();
    // Strip namespaces, but not inside template arguments.
    const auto angle = full.find('<');
    // Searches backwards from the first '<', or from the end without one:
    // "engine::Box<engine::Foo>" becomes "Box<engine::Foo>".
    const auto pos = full.rfind("::", angle);
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

}  // namespace

bool TypeRegistry::AddComponentType(ComponentType t) {
    auto& s = S();
    for (auto& c : s.components) {
        if (c.type == t.type) return true;  // the same registration seen from another file
        // Names must be unique, as lookups by name return one entry. The first class keeps the
        // name and the second is not added.
        if (c.name == t.name) {
            s.conflicts.push_back("component type name '" + t.name + "' is registered for two classes");
            return false;
        }
    }
    s.components.push_back(std::move(t));
    return true;
}

bool TypeRegistry::AddAssetType(AssetType t) {
    auto& s = S();
    for (auto& a : s.assets) {
        if (a.type == t.type) return true;
        if (a.name == t.name) {
            s.conflicts.push_back("asset type name '" + t.name + "' is registered for two classes");
            return false;
        }
    }
    s.assets.push_back(std::move(t));
    return true;
}

// A method is identified by type name and method name together. A repeat is dropped without a
// conflict and the first one stays.
bool TypeRegistry::AddMethod(Method m) {
    auto& s = S();
    for (auto& e : s.methods)
        if (e.typeName == m.typeName && e.name == m.name) return true;
    s.methods.push_back(std::move(m));
    return true;
}

// The pointer leads into the vector, so adding another component type later may invalidate it.
const TypeRegistry::ComponentType* TypeRegistry::FindComponent(std::string_view name) {
    for (auto& c : S().components)
        if (c.name == name) return &c;
    return nullptr;
}

const TypeRegistry::ComponentType* TypeRegistry::FindComponent(std::type_index type) {
    for (auto& c : S().components)
        if (c.type == type) return &c;
    return nullptr;
}

const TypeRegistry::AssetType* TypeRegistry::FindAsset(std::string_view name) {
    for (auto& a : S().assets)
        if (a.name == name) return &a;
    return nullptr;
}

const TypeRegistry::AssetType* TypeRegistry::FindAsset(std::type_index type) {
    for (auto& a : S().assets)
        if (a.type == type) return &a;
    return nullptr;
}

// Prefers a method registered under the target's own type name, and otherwise takes the first
// accepted one, usually from a base class. If Base and Derived both register "Open", a Derived
// target gets its own whichever came first.
const TypeRegistry::Method* TypeRegistry::FindMethod(const Component& target, std::string_view name) {
    // typeid on a reference to a polymorphic class gives the dynamic type, not Component.
    const std::string own = NameOf(typeid(target));
    const Method* inherited = nullptr;
    for (auto& m : S().methods) {
        // The acceptance check comes before the name match, so a method is never returned for an
        // object it cannot take.
        if (m.name != name || !m.accepts(target)) continue;
        if (m.typeName == own) return &m;
        if (!inherited) inherited = &m;
    }
    return inherited;
}

std::vector<std::string> TypeRegistry::ComponentNames() {
    std::vector<std::string> out;
    for (auto& c : S().components) out.push_back(c.name);
    return out;
}

std::vector<std::string> TypeRegistry::AssetNames() {
    std::vector<std::string> out;
    for (auto& a : S().assets) out.push_back(a.name);
    return out;
}

std::vector<std::string> TypeRegistry::Conflicts() { return S().conflicts; }

// Registered names win over the C++ name. Unregistered types still get a readable name, but
// without its namespace it may not be unique.
std::string TypeRegistry::NameOf(const std::type_info& type) {
    const std::type_index idx(type);
    for (auto& c : S().components)
        if (c.type == idx) return c.name;
    for (auto& a : S().assets)
        if (a.type == idx) return a.name;
    return Demangled(type);
}

std::string TypeNameOf(const std::type_info& type) { return TypeRegistry::NameOf(type); }

// Dereferencing gives the most derived class, so subclasses report their own name without
// overriding this.
std::string DataAsset::TypeName() const { return TypeRegistry::NameOf(typeid(*this)); }

}  // namespace engine
