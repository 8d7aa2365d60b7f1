#pragma once
// Reads JSON members into declared fields, collecting every problem (file, field path,
// message) instead of stopping at the first. A member missing from the file keeps the
// field's default and null means "keep the default" too (for references and optionals: none).
//
// File forms of the field kinds:
//   bool true/false · integers and floats as numbers ("Infinity", "-Infinity", "NaN" for
//   floats) · enums by value name (a number is accepted) · vectors [x, y, z] or {"x": .., ..}
//   · Quaternion as Euler degrees [x, y, z] · Color [r, g, b(, a)], {"r": ..} or "#RRGGBB(AA)"
//   · AnimationCurve as a list of keys {"time", "value", "inTangent", "outTangent"} or
//   [time, value(, in, out)] (or {"keys": [...]}) · layer masks as a number or a list of layer
//   names · lists as JSON lists · records as objects · Ref<T> as "#id" (an object, or the
//   first component of the field's type on it), "#id/Type" (that component) or "#a.b/Type"
//   (object b inside prefab instance a) · AssetRef<T> and PrefabRef as paths under assets/
//   · events as a list of bindings {"target": "#id/Type", "method": "Name", "argument": c}.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/AssetError.h"
#include "engine/data/JsonFile.h"

namespace engine {

class Component;

// Resolves "#id..." references of one scene or prefab file.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Stores the object or component `text` names into `ref`; false with `error` set.
    virtual bool ResolveObjectRef(std::string_view text, ObjectRefAccess& ref, std::string& error) = 0;
    // The component "#id/Type" names (binding targets); nullptr with `error` set.
    virtual Component* ResolveComponent(std::string_view text, std::string& error) = 0;
};

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(std::string file, std::vector<AssetError>& errors, ReferenceResolver* refs = nullptr);

    // Reads the members of `object` into the record `visit` walks; a member it does not
    // declare is an error ("unknown field"). `path` prefixes every problem's field path and
    // `typeName` names the record in messages.
    void Read(const Json& object, std::string_view path, std::string_view typeName,
              const std::function<void(FieldVisitor&)>& visit);
    template <class T>
    void ReadRecord(const Json& object, std::string_view path, T& record) {
        Read(object, path, TypeNameOf(typeid(record)), [&](FieldVisitor& v) { record.Fields(v); });
    }
    // Reads one value of any field type; `path` names it in messages.
    template <class T>
    void ReadValue(const Json& node, std::string_view path, T& value) {
        BeginValue(node, path);
        Visit(FieldKey{""}, value);
        EndValue();
    }

    size_t ErrorCount() const { return _errors.size(); }

    void VisitBool(const FieldKey& k, bool& v) override;
    void VisitInteger(const FieldKey& k, int64_t& v, const IntegerRange& r) override;
    void VisitFloat(const FieldKey& k, float& v) override;
    void VisitDouble(const FieldKey& k, double& v) override;
    void VisitString(const FieldKey& k, std::string& v) override;
    void VisitEnum(const FieldKey& k, EnumAccess& e) override;
    void VisitVector2(const FieldKey& k, Vector2& v) override;
    void VisitVector3(const FieldKey& k, Vector3& v) override;
    void VisitVector4(const FieldKey& k, Vector4& v) override;
    void VisitVector2Int(const FieldKey& k, Vector2Int& v) override;
    void VisitVector3Int(const FieldKey& k, Vector3Int& v) override;
    void VisitQuaternion(const FieldKey& k, Quaternion& v) override;
    void VisitColor(const FieldKey& k, Color& v) override;
    void VisitCurve(const FieldKey& k, AnimationCurve& v) override;
    void VisitLayerMask(const FieldKey& k, LayerMaskField& v) override;
    void VisitObjectRef(const FieldKey& k, ObjectRefAccess& r) override;
    void VisitAssetRef(const FieldKey& k, AssetRefAccess& r) override;
    void VisitPrefab(const FieldKey& k, PrefabRef& p) override;
    void VisitEvent(const FieldKey& k, EventAccess& e) override;
    void VisitList(const FieldKey& k, ListAccess& list) override;
    void VisitRecord(const FieldKey& k, RecordAccess& r) override;
    void VisitOptional(const FieldKey& k, OptionalAccess& o) override;

private:
    struct Frame {
        const Json* node;
        bool single;  // ReadValue: every key reads `node`
        std::string typeName;
        std::vector<std::string_view> visited;
    };
    const Json* Lookup(const FieldKey& k);
    std::string PathOf(const FieldKey& k) const;
    void Error(const FieldKey& k, std::string message);
    void ErrorAt(std::string path, std::string message);
    void Expected(const FieldKey& k, std::string_view what, const Json& got);
    void PushPath(const FieldKey& k);
    void PopPath();
    void CheckUnknown(const Frame& f);
    void BeginValue(const Json& node, std::string_view path);
    void EndValue();
    bool Number(const Json& n, double& out) const;
    template <int N, class V>
    void ReadVector(const FieldKey& k, V& v, bool integer, std::string_view typeName);

    std::string _file;
    std::vector<AssetError>& _errors;
    ReferenceResolver* _refs;
    std::vector<Frame> _frames;
    std::string _path;
    std::vector<size_t> _pathMarks;
    std::vector<std::string> _savedPaths;
};

}  // namespace engine
