/*
 * Writes a single named field of a component through the engine's own field visiting. Set wraps
 * the name and value in a FieldPoke and passes it to the component's Fields, which offers its
 * fields one by one; the poke writes where name and type both match. A name or type that fits
 * nothing becomes a test failure, so a renamed field can't go unnoticed.
 */
#pragma once
// Sets one editor field of a component by its file name, as a scene file would: tests wire
// components the way designers do, without opening their private members.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace heli::test {

using FieldValue = std::variant<bool, int, float, engine::Vector3, engine::Object*, std::shared_ptr<engine::DataAsset>,
                                engine::PrefabRef>;

class FieldPoke final : public engine::FieldVisitor {
public:
    FieldPoke(std::string_view name, FieldValue value) : _name(name), _value(std::move(value)) {}
    // Stays false until a value has really been written; Set relies on it.
    bool done = false;

    void VisitBool(const engine::FieldKey& k, bool& b) override { Take(k, b); }
    void VisitFloat(const engine::FieldKey& k, float& f) override { Take(k, f); }
    void VisitVector3(const engine::FieldKey& k, engine::Vector3& v) override { Take(k, v); }
    // The value is held as int and widened here. The allowed range is ignored, so a test can store
    // a number outside it.
    void VisitInteger(const engine::FieldKey& k, int64_t& i, const engine::IntegerRange&) override {
        if (Mine(k))
            if (auto* v = std::get_if<int>(&_value)) i = *v, done = true;
    }
    void VisitEnum(const engine::FieldKey& k, engine::EnumAccess& e) override {
        if (Mine(k))
            if (auto* v = std::get_if<int>(&_value)) e.SetValue(*v), done = true;
    }
    // A null pointer clears the reference and counts as success. Otherwise the result of Set
    // decides, so an object the field refuses fails the test.
    void VisitObjectRef(const engine::FieldKey& k, engine::ObjectRefAccess& r) override {
        if (Mine(k))
            if (auto* v = std::get_if<engine::Object*>(&_value)) done = *v ? r.Set(*v) : (r.Reset(), true);
    }
    void VisitAssetRef(const engine::FieldKey& k, engine::AssetRefAccess& r) override {
        if (Mine(k))
            if (auto* v = std::get_if<std::shared_ptr<engine::DataAsset>>(&_value)) done = *v ? r.Set(*v) : (r.Reset(), true);
    }
    void VisitPrefab(const engine::FieldKey& k, engine::PrefabRef& p) override { Take(k, p); }
    // Only the component's own fields.
    void VisitRecord(const engine::FieldKey&, engine::RecordAccess&) override {}
    // Lists are skipped, so a test that needs to fill one brings its own visitor.
    void VisitList(const engine::FieldKey&, engine::ListAccess&) override {}
    void VisitOptional(const engine::FieldKey&, engine::OptionalAccess&) override {}

private:
    // Elements are excluded, so just a field of the component itself can match the name.
    bool Mine(const engine::FieldKey& k) const { return !k.IsElement() && k.name == _name; }
    template <class T>
    void Take(const engine::FieldKey& k, T& field) {
        if (!Mine(k)) return;
        // The type must match exactly: an int given for a float field is not converted and leaves
        // done false.
        if (auto* v = std::get_if<T>(&_value)) {
            field = *v;
            done = true;
        }
    }
    std::string _name;
    FieldValue _value;
};

inline void Set(engine::Component& c, std::string_view name, FieldValue value) {
    FieldPoke poke(name, std::move(value));
    c.Fields(poke);
    EXPECT_TRUE(poke.done) << "no field " << name << " of that kind on " << c.TypeName();
}

template <class A>
void Set(engine::Component& c, std::string_view name, const engine::AssetRef<A>& asset) {
    // FieldValue knows assets by their base type, hence the cast. Wrapping the result in
    // FieldValue selects the overload above.
    Set(c, name, FieldValue(std::static_pointer_cast<engine::DataAsset>(asset.Shared())));
}

}  // namespace heli::test
