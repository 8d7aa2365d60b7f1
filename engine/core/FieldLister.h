#pragma once
// A visitor that lists the fields a class declares: paths, kinds and type names (tools, tests).
// Paths join record members with '.', list items appear as "name[]" (visited on a default
// item, so empty lists still show their item's fields) and an optional's value as "name?".
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

class FieldLister final : public FieldVisitor {
public:
    struct Entry {
        std::string path;
        FieldKind kind;
        std::string typeName;  // records, enums, references; empty otherwise
    };

    template <class T>
    static std::vector<Entry> List(T& record) {
        FieldLister l;
        record.Fields(l);
        return std::move(l._entries);
    }

    const std::vector<Entry>& Entries() const { return _entries; }

    void VisitBool(const FieldKey& k, bool&) override { Add(k, FieldKind::Bool); }
    void VisitInteger(const FieldKey& k, int64_t&, const IntegerRange& r) override { Add(k, FieldKind::Integer, std::string(r.typeName)); }
    void VisitFloat(const FieldKey& k, float&) override { Add(k, FieldKind::Float); }
    void VisitDouble(const FieldKey& k, double&) override { Add(k, FieldKind::Double); }
    void VisitString(const FieldKey& k, std::string&) override { Add(k, FieldKind::String); }
    void VisitEnum(const FieldKey& k, EnumAccess& e) override { Add(k, FieldKind::Enum, e.TypeName()); }
    void VisitVector2(const FieldKey& k, Vector2&) override { Add(k, FieldKind::Vector2); }
    void VisitVector3(const FieldKey& k, Vector3&) override { Add(k, FieldKind::Vector3); }
    void VisitVector4(const FieldKey& k, Vector4&) override { Add(k, FieldKind::Vector4); }
    void VisitVector2Int(const FieldKey& k, Vector2Int&) override { Add(k, FieldKind::Vector2Int); }
    void VisitVector3Int(const FieldKey& k, Vector3Int&) override { Add(k, FieldKind::Vector3Int); }
    void VisitQuaternion(const FieldKey& k, Quaternion&) override { Add(k, FieldKind::Quaternion); }
    void VisitColor(const FieldKey& k, Color&) override { Add(k, FieldKind::Color); }
    void VisitCurve(const FieldKey& k, AnimationCurve&) override { Add(k, FieldKind::Curve); }
    void VisitLayerMask(const FieldKey& k, LayerMaskField&) override { Add(k, FieldKind::LayerMask); }
    void VisitObjectRef(const FieldKey& k, ObjectRefAccess& r) override { Add(k, FieldKind::ObjectRef, r.TypeName()); }
    void VisitAssetRef(const FieldKey& k, AssetRefAccess& r) override { Add(k, FieldKind::AssetRef, r.TypeName()); }
    void VisitPrefab(const FieldKey& k, PrefabRef&) override { Add(k, FieldKind::PrefabRef); }
    void VisitEvent(const FieldKey& k, EventAccess&) override { Add(k, FieldKind::Event); }
    void VisitList(const FieldKey& k, ListAccess& list) override {
        Add(k, FieldKind::List);
        Nest(Name(k) + "[]", [&] { list.VisitPrototype(*this); });
    }
    void VisitRecord(const FieldKey& k, RecordAccess& r) override {
        Add(k, FieldKind::Record, r.TypeName());
        Nest(Name(k) + ".", [&] { r.Visit(*this); }, true);
    }
    void VisitOptional(const FieldKey& k, OptionalAccess& o) override {
        Add(k, FieldKind::Optional);
        Nest(Name(k) + "?", [&] { o.VisitPrototype(*this, FieldKey::Element(0)); });
    }

private:
    std::string Name(const FieldKey& k) const { return k.IsElement() ? _item : _prefix + std::string(k.name); }
    void Add(const FieldKey& k, FieldKind kind, std::string type = {}) { _entries.push_back({Name(k), kind, std::move(type)}); }
    // Items of a list (and an optional's value) are named by the container; record members
    // take the record's name as a prefix.
    template <class F>
    void Nest(std::string name, F&& f, bool members = false) {
        std::string savedPrefix = _prefix, savedItem = _item;
        if (members) _prefix = name;
        else _item = name;
        f();
        _prefix = std::move(savedPrefix);
        _item = std::move(savedItem);
    }
    std::vector<Entry> _entries;
    std::string _prefix;
    std::string _item;
};

}  // namespace engine
