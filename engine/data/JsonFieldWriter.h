/*
 * Collects a record's fields into a tree of JSON values while the record walks itself with this
 * visitor. Write is the entry point: it opens the root object, runs the record's Fields and
 * returns the finished tree. The Visit methods share one stack of unfinished containers, so a
 * container must be open before a field is visited, and each Begin needs its matching End.
 */
#pragma once
// Writes declared fields as JSON in the forms JsonFieldReader reads (tools, round trips).
// Object references are written through `refName` (null without one), assets and prefabs
// by path, events not at all (their bindings live in the file that made them).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/JsonFile.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(std::function<std::string(const Object*)> refName = nullptr);

    // Makes a fresh writer for each call, so no state carries over between records. The record is
    // taken by non-const reference because the visitor interface passes fields that way, though
    // the writer only reads them.
    template <class T>
    static Json Write(T& record, std::function<std::string(const Object*)> refName = nullptr) {
        JsonFieldWriter w(std::move(refName));
        w.Begin();
        record.Fields(w);
        return w.End();
    }

    void VisitBool(const FieldKey& k, bool& v) override { Set(k, v); }
    // The range is ignored: it does not affect how the value is written.
    void VisitInteger(const FieldKey& k, int64_t& v, const IntegerRange&) override { Set(k, v); }
    void VisitFloat(const FieldKey& k, float& v) override;
    void VisitDouble(const FieldKey& k, double& v) override;
    void VisitString(const FieldKey& k, std::string& v) override { Set(k, v); }
    void VisitEnum(const FieldKey& k, EnumAccess& e) override;
    void VisitVector2(const FieldKey& k, Vector2& v) override;
    void VisitVector3(const FieldKey& k, Vector3& v) override;
    void VisitVector4(const FieldKey& k, Vector4& v) override;
    void VisitVector2Int(const FieldKey& k, Vector2Int& v) override;
    void VisitVector3Int(const FieldKey& k, Vector3Int& v) override;
    void VisitQuaternion(const FieldKey& k, Quaternion& v) override;
    void VisitColor(const FieldKey& k, Color& v) override;
    void VisitCurve(const FieldKey& k, AnimationCurve& v) override;
    // Written as the raw number rather than a list of layer names, so no layer name lookup is
    // needed here.
    void VisitLayerMask(const FieldKey& k, LayerMaskField& v) override { Set(k, v.value); }
    void VisitObjectRef(const FieldKey& k, ObjectRefAccess& r) override;
    void VisitAssetRef(const FieldKey& k, AssetRefAccess& r) override;
    void VisitPrefab(const FieldKey& k, PrefabRef& p) override;
    // The field leaves no member behind, and a reader that finds none keeps the field's default.
    void VisitEvent(const FieldKey&, EventAccess&) override {}
    void VisitList(const FieldKey& k, ListAccess& list) override;
    void VisitRecord(const FieldKey& k, RecordAccess& r) override;
    void VisitOptional(const FieldKey& k, OptionalAccess& o) override;

private:
    void Begin() { _stack.push_back(Json::object()); }
    // Moves the top container out before popping, since pop_back destroys the element. The stack
    // must not be empty.
    Json End() {
        Json j = std::move(_stack.back());
        _stack.pop_back();
        return j;
    }
    void Set(const FieldKey& k, Json value);
    static Json Number(double d);
    static Json Float(float f);

    std::function<std::string(const Object*)> _refName;
    // Containers still being filled, outermost first; the last one receives the next value.
    std::vector<Json> _stack;
};

}  // namespace engine
