/*
 * Turns each visited field into a JSON value and hands it to Set, which places it in the container
 * on top of the stack. Scalars, vectors and curves are built in one step. Lists and records first
 * push a container of their own, let their contents visit this same writer, then pop it and store
 * it in the parent. Non-finite numbers become strings, because JSON has no literal for them.
 */
#include "engine/data/JsonFieldWriter.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/math/Quaternion.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(std::function<std::string(const Object*)> refName) : _refName(std::move(refName)) {}

// JSON numbers cannot hold NaN or infinities, so they go out as the three strings the reader
// accepts for floats.
Json JsonFieldWriter::Number(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return d;
}

// Floats go out through their shortest decimal form: short to read, and they read back exactly.
Json JsonFieldWriter::Float(float f) {
    // The text form of a non-finite value is chosen by Number, so only finite values reach the
    // formatting below.
    if (!std::isfinite(f)) return Number(f);
    // Widening 0.1f directly would give the double 0.10000000149011612; going through the text
    // "0.1" gives the double 0.1, which is written as 0.1.
    return std::stod(fmt::format("{}", f));
}

// Needs a container on the stack. In a list the key is ignored and the value appended, so elements
// must be visited in order; in an object a repeated name replaces the earlier value.
void JsonFieldWriter::Set(const FieldKey& k, Json value) {
    Json& top = _stack.back();
    if (top.is_array()) top.push_back(std::move(value));
    else top[std::string(k.name)] = std::move(value);
}

void JsonFieldWriter::VisitFloat(const FieldKey& k, float& v) { Set(k, Float(v)); }
void JsonFieldWriter::VisitDouble(const FieldKey& k, double& v) { Set(k, Number(v)); }

void JsonFieldWriter::VisitEnum(const FieldKey& k, EnumAccess& e) {
    const auto name = e.Name();
    // A value with no name is kept as its number, which the reader accepts for enums too.
    if (!name.empty()) Set(k, std::string(name));
    else Set(k, e.Value());
}

void JsonFieldWriter::VisitVector2(const FieldKey& k, Vector2& v) { Set(k, Json::array({Float(v.x), Float(v.y)})); }
void JsonFieldWriter::VisitVector3(const FieldKey& k, Vector3& v) { Set(k, Json::array({Float(v.x), Float(v.y), Float(v.z)})); }
void JsonFieldWriter::VisitVector4(const FieldKey& k, Vector4& v) { Set(k, Json::array({Float(v.x), Float(v.y), Float(v.z), Float(v.w)})); }
void JsonFieldWriter::VisitVector2Int(const FieldKey& k, Vector2Int& v) { Set(k, Json::array({v.x, v.y})); }
void JsonFieldWriter::VisitVector3Int(const FieldKey& k, Vector3Int& v) { Set(k, Json::array({v.x, v.y, v.z})); }

// Stored as three Euler angles, so what survives is the rotation, not necessarily the same four
// components.
void JsonFieldWriter::VisitQuaternion(const FieldKey& k, Quaternion& v) {
    const Vector3 e = EulerAngles(v);
    Set(k, Json::array({Float(e.x), Float(e.y), Float(e.z)}));
}

void JsonFieldWriter::VisitColor(const FieldKey& k, Color& v) { Set(k, Json::array({Float(v.r), Float(v.g), Float(v.b), Float(v.a)})); }

void JsonFieldWriter::VisitCurve(const FieldKey& k, AnimationCurve& v) {
    Json keys = Json::array();
    for (const Keyframe& f : v.Keys())
        keys.push_back(Json{{"time", Float(f.time)}, {"value", Float(f.value)}, {"inTangent", Float(f.inTangent)}, {"outTangent", Float(f.outTangent)}});
    Set(k, std::move(keys));
}

void JsonFieldWriter::VisitObjectRef(const FieldKey& k, ObjectRefAccess& r) {
    Object* o = r.Get();
    // An empty reference, a writer without a name function and an object that function gives no
    // name all end as null.
    if (!o || !_refName) return Set(k, nullptr);
    const std::string name = _refName(o);
    if (name.empty()) Set(k, nullptr);
    else Set(k, name);
}

void JsonFieldWriter::VisitAssetRef(const FieldKey& k, AssetRefAccess& r) {
    auto a = r.Get();
    // An asset without a path cannot be named in a file, so it is written like an empty reference.
    if (!a || a->path().empty()) Set(k, nullptr);
    else Set(k, a->path());
}

void JsonFieldWriter::VisitPrefab(const FieldKey& k, PrefabRef& p) {
    if (p.path().empty()) Set(k, nullptr);
    else Set(k, p.path());
}

void JsonFieldWriter::VisitList(const FieldKey& k, ListAccess& list) {
    _stack.push_back(Json::array());
    for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    // End runs while the argument is being made, so the finished list is already off the stack and
    // Set sees the parent container.
    Set(k, End());
}

void JsonFieldWriter::VisitRecord(const FieldKey& k, RecordAccess& r) {
    Begin();
    r.Visit(*this);
    Set(k, End());
}

void JsonFieldWriter::VisitOptional(const FieldKey& k, OptionalAccess& o) {
    // The contained value is visited under the same key, so it takes the optional's place without
    // a wrapper object around it.
    if (o.HasValue()) o.VisitValue(*this, k);
    else Set(k, nullptr);
}

}  // namespace engine
