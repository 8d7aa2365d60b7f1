#include "engine/data/JsonFieldReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/ColorUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/data/AssetDatabase.h"

namespace engine {
namespace {

// 3.0 passes and 3.5 does not. The finite test matters because truncating infinity gives infinity,
// which would otherwise count as whole.
bool IsIntegral(double d) { return std::isfinite(d) && std::trunc(d) == d; }

// A finite number beyond float's range (converting it would be undefined).
bool BeyondFloat(double d) { return std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()); }

std::string Join(const std::vector<std::string_view>& names) {
    std::string s;
    for (auto n : names) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
}

// Int and float convert to each other; every other kind has to match exactly, so a bool event
// cannot feed an int method.
bool Compatible(ArgKind event, ArgKind method) {
    if (event == method) return true;
    const auto numeric = [](ArgKind k) { return k == ArgKind::Int || k == ArgKind::Float; };
    return numeric(event) && numeric(method);
}

}  // namespace

JsonFieldReader::JsonFieldReader(std::string file, std::vector<AssetError>& errors, ReferenceResolver* refs)
    : _file(std::move(file)), _errors(errors), _refs(refs) {}

// Entry point for one object. `path` is where that object sits in the file and replaces the
// current path for the duration, so a caller can read an object nested deep in a document and
// still get full paths. Unknown members can be found only after `visit`, when all the names the
// type asks for have been recorded.
void JsonFieldReader::Read(const Json& object, std::string_view path, std::string_view typeName,
                           const std::function<void(FieldVisitor&)>& visit) {
    const std::string saved = _path;
    _path = std::string(path);
    if (!object.is_object()) {
        ErrorAt(_path, "expected an object of fields, got " + DescribeJson(object));
        _path = saved;
        return;
    }
    _frames.push_back(Frame{&object, false, std::string(typeName), {}});
    visit(*this);
    CheckUnknown(_frames.back());
    _frames.pop_back();
    _path = saved;
}

// Opens a frame that answers every lookup with `node`, whatever key is asked for, and reports
// errors at `path`. This lets one Visit method hand its value, or a converted copy of it, to
// another. The frame keeps only a pointer, so `node` must live until the matching EndValue.
void JsonFieldReader::BeginValue(const Json& node, std::string_view path) {
    _savedPaths.push_back(_path);
    _path = std::string(path);
    _frames.push_back(Frame{&node, true, {}, {}});
}

void JsonFieldReader::EndValue() {
    _frames.pop_back();
    _path = std::move(_savedPaths.back());
    _savedPaths.pop_back();
}

// Finds the value for a key in the top frame, by index for list elements and by name for fields.
// Null means the file does not have it, which is different from a JSON null.
const Json* JsonFieldReader::Lookup(const FieldKey& k) {
    if (_frames.empty()) return nullptr;
    Frame& f = _frames.back();
    if (f.single) return f.node;
    if (k.IsElement()) return (f.node->is_array() && k.index < f.node->size()) ? &(*f.node)[k.index] : nullptr;
    // Recorded even when the member is absent; CheckUnknown later reports the members that were
    // never asked for.
    f.visited.push_back(k.name);
    auto it = f.node->find(k.name);
    return it == f.node->end() ? nullptr : &*it;
}

// With _path "guns", element 2 gives "guns[2]" and field "rate" gives "guns.rate"; at the top
// level a field is just its name. In a single-value frame _path is already the full path and the
// key is ignored.
std::string JsonFieldReader::PathOf(const FieldKey& k) const {
    if (!_frames.empty() && _frames.back().single) return _path;
    if (k.IsElement()) return _path + "[" + std::to_string(k.index) + "]";
    if (_path.empty()) return std::string(k.name);
    return _path + "." + std::string(k.name);
}

// PathOf only ever adds to the end of _path, so remembering the old length is enough for PopPath
// to cut it back. The two calls must be paired.
void JsonFieldReader::PushPath(const FieldKey& k) {
    _pathMarks.push_back(_path.size());
    _path = PathOf(k);
}

void JsonFieldReader::PopPath() {
    _path.resize(_pathMarks.back());
    _pathMarks.pop_back();
}

void JsonFieldReader::ErrorAt(std::string path, std::string message) {
    _errors.push_back(AssetError{_file, std::move(path), std::move(message)});
}

void JsonFieldReader::Error(const FieldKey& k, std::string message) { ErrorAt(PathOf(k), std::move(message)); }

void JsonFieldReader::Expected(const FieldKey& k, std::string_view what, const Json& got) {
    Error(k, fmt::format("expected {}, got {}", what, DescribeJson(got)));
}

// Catches misspelt fields, which would otherwise silently leave the default in place. Frames for
// single values and lists have no names to compare and are skipped.
void JsonFieldReader::CheckUnknown(const Frame& f) {
    if (f.single || !f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        for (auto v : f.visited)
            if (v == key) {
                known = true;
                break;
            }
        if (known) continue;
        const std::string path = _path.empty() ? key : _path + "." + key;
        if (f.typeName.empty()) ErrorAt(path, fmt::format("unknown field '{}'", key));
        else ErrorAt(path, fmt::format("unknown field '{}' ({} has no such field)", key, f.typeName));
    }
}

// JSON has no literals for infinity and NaN, so these three exact strings stand for them. Other
// strings are refused, even "1.5". On false, `out` is untouched.
bool JsonFieldReader::Number(const Json& n, double& out) const {
    if (n.is_number()) {
        out = n.get<double>();
        return true;
    }
    if (n.is_string()) {
        const auto& s = n.get_ref<const std::string&>();
        if (s == "Infinity") out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
        else if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
        else return false;
        return true;
    }
    return false;
}

// Here and in the other value fields, a missing member and a null both leave `v` with the value it
// had, normally the default set in code. A wrong type is reported and also leaves it alone.
void JsonFieldReader::VisitBool(const FieldKey& k, bool& v) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    if (!n->is_boolean()) return Expected(k, "true or false", *n);
    v = n->get<bool>();
}

// The parser stores a number as unsigned, signed or floating point depending on how it is written,
// and each form needs its own range test. `v` is written only after the test passes.
void JsonFieldReader::VisitInteger(const FieldKey& k, int64_t& v, const IntegerRange& r) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    const auto outOfRange = [&](const std::string& shown) {
        Error(k, fmt::format("{} is out of range for {} ({}..{})", shown, r.typeName, r.min, r.max));
    };
    // Must be tested first: is_number_integer is true for unsigned values too, and one above the
    // int64 range, such as 2^63, would turn negative if read as int64.
    if (n->is_number_unsigned()) {
        const uint64_t u = n->get<uint64_t>();
        if (u > static_cast<uint64_t>(r.max)) return outOfRange(std::to_string(u));
        v = static_cast<int64_t>(u);
    } else if (n->is_number_integer()) {
        const int64_t i = n->get<int64_t>();
        if (i < r.min || i > r.max) return outOfRange(std::to_string(i));
        // Numbers written as 5.0 or 1e3 arrive as floating point and are accepted as long as they
        // have no fraction.
        v = i;
    } else if (n->is_number_float() && IsIntegral(n->get<double>())) {
        const double d = n->get<double>();
        // max + 1 is exact where max is not (2^63 for int64): the cast below stays defined.
        if (d < static_cast<double>(r.min) || d >= static_cast<double>(r.max) + 1.0) return outOfRange(n->dump());
        v = static_cast<int64_t>(d);
    } else {
        Expected(k, "a whole number", *n);
    }
}

void JsonFieldReader::VisitFloat(const FieldKey& k, float& v) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    double d = 0;
    if (!Number(*n, d)) return Expected(k, "a number", *n);
    // Only finite values are tested, so 1e39 is refused while "Infinity" and "NaN" go through to
    // the field.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return Error(k, fmt::format("{} is out of range for float", n->dump()));
    v = static_cast<float>(d);
}

void JsonFieldReader::VisitDouble(const FieldKey& k, double& v) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    double d = 0;
    if (!Number(*n, d)) return Expected(k, "a number", *n);
    v = d;
}

void JsonFieldReader::VisitString(const FieldKey& k, std::string& v) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    if (!n->is_string()) return Expected(k, "a string", *n);
    v = n->get<std::string>();
}

void JsonFieldReader::VisitEnum(const FieldKey& k, EnumAccess& e) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    if (n->is_string()) {
        const auto& s = n->get_ref<const std::string&>();
        if (e.SetName(s)) return;
        const auto names = e.Names();
        if (names.empty()) return Error(k, fmt::format("{} has no value names; write a number", e.TypeName()));
        return Error(k, fmt::format("'{}' is not a value of {} ({})", s, e.TypeName(), Join(names)));
    }
    if (n->is_number()) {
        int64_t value = e.Value();
        const size_t before = _errors.size();
        VisitInteger(k, value, e.Range());
        if (_errors.size() != before) return;
        // A number the code has no case for would leave the game waiting on a value that never comes.
        if (!e.Holds(value)) return Error(k, fmt::format("{} is not a value of {} ({})", value, e.TypeName(), Join(e.Names())));
        e.SetValue(value);
        return;
    }
    Expected(k, fmt::format("a value name of {}", e.TypeName()), *n);
}

// Shared by the vector types and, through BeginValue, by rotations and colours. Takes a list of
// exactly N numbers or an object with axis names. The result is built in a copy and stored only if
// every part was good, so an error never leaves a half-changed vector.
template <int N, class V>
void JsonFieldReader::ReadVector(const FieldKey& k, V& v, bool integer, std::string_view typeName) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    static constexpr const char* axes[] = {"x", "y", "z", "w"};
    // Starts from the current value so that axes left out of an object keep theirs: {"y": 5} on
    // (1, 2, 3) gives (1, 5, 3).
    V out = v;
    const auto element = [&](const Json& e, int i, const std::string& where) -> bool {
        double d = 0;
        if (integer) {
            // Integer vectors go around Number, so the infinity and NaN strings are refused here;
            // 2.0 is fine, 2.5 is not.
            if (!e.is_number() || !IsIntegral(e.get<double>())) {
                ErrorAt(where, fmt::format("expected a whole number, got {}", DescribeJson(e)));
                return false;
            }
            d = e.get<double>();
            if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) {
                ErrorAt(where, fmt::format("{} is out of range for int", e.dump()));
                return false;
            }
        } else if (!Number(e, d)) {
            ErrorAt(where, fmt::format("expected a number, got {}", DescribeJson(e)));
            return false;
        }
        if (!integer && BeyondFloat(d)) {
            ErrorAt(where, fmt::format("{} is out of range for float", e.dump()));
            return false;
        }
        out[i] = static_cast<typename V::value_type>(d);
        return true;
    };
    bool ok = true;
    const std::string base = PathOf(k);
    if (n->is_array()) {
        if (n->size() != static_cast<size_t>(N))
            return Error(k, fmt::format("expected {} numbers for a {}, got {}", N, typeName, n->size()));
        // element() stands before `&& ok` on purpose: the other way round, the first bad number
        // would short-circuit the rest and hide their errors.
        for (int i = 0; i < N; ++i) ok = element((*n)[static_cast<size_t>(i)], i, base + "[" + std::to_string(i) + "]") && ok;
    } else if (n->is_object()) {
        for (auto it = n->begin(); it != n->end(); ++it) {
            int axis = -1;
            // Only the first N names count, so "z" is an unknown field in a Vector2.
            for (int i = 0; i < N; ++i)
                if (it.key() == axes[i]) axis = i;
            if (axis < 0) {
                ErrorAt(base + "." + it.key(), fmt::format("unknown field '{}' ({} has no such field)", it.key(), typeName));
                ok = false;
                continue;
            }
            ok = element(it.value(), axis, base + "." + it.key()) && ok;
        }
    } else {
        return Expected(k, fmt::format("a {} as a list of {} numbers", typeName, N), *n);
    }
    if (ok) v = out;
}

void JsonFieldReader::VisitVector2(const FieldKey& k, Vector2& v) { ReadVector<2>(k, v, false, "Vector2"); }
void JsonFieldReader::VisitVector3(const FieldKey& k, Vector3& v) { ReadVector<3>(k, v, false, "Vector3"); }
void JsonFieldReader::VisitVector4(const FieldKey& k, Vector4& v) { ReadVector<4>(k, v, false, "Vector4"); }
void JsonFieldReader::VisitVector2Int(const FieldKey& k, Vector2Int& v) { ReadVector<2>(k, v, true, "Vector2Int"); }
void JsonFieldReader::VisitVector3Int(const FieldKey& k, Vector3Int& v) { ReadVector<3>(k, v, true, "Vector3Int"); }

// Works in Euler degrees starting from the current rotation, so an object such as {"y": 90}
// changes one angle and keeps the other two as EulerAngles gives them.
void JsonFieldReader::VisitQuaternion(const FieldKey& k, Quaternion& v) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    // Files write rotations as Euler degrees.
    Vector3 euler = EulerAngles(v);
    const size_t before = _errors.size();
    // ReadVector looks its value up by key; the single-value frame makes the empty key resolve to
    // this node and keeps the field's own path in the messages.
    BeginValue(*n, PathOf(k));
    ReadVector<3>(FieldKey{""}, euler, false, "rotation (Euler degrees)");
    EndValue();
    // Converted back only if nothing was reported, so a bad angle leaves the original quaternion
    // exact rather than sent through Euler angles and back.
    if (_errors.size() == before) v = Euler(euler);
}

// Accepts a hex string, a list of 3 or 4 numbers, or an object with r, g, b, a. The last two are
// turned into a form that ReadVector understands and read as a Vector4.
void JsonFieldReader::VisitColor(const FieldKey& k, Color& v) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    if (n->is_string()) {
        auto c = ColorFromHex(n->get<std::string>());
        if (!c) return Error(k, fmt::format("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got {}", DescribeJson(*n)));
        v = *c;
        return;
    }
    Vector4 rgba{v.r, v.g, v.b, v.a};
    const size_t before = _errors.size();
    if (n->is_array()) {
        if (n->size() != 3 && n->size() != 4)
            return Error(k, fmt::format("expected 3 or 4 numbers for a colour, got {}", n->size()));
        // A copy, so the document, which is shared and const, is not touched. [1, 0, 0] becomes
        // [1, 0, 0, 1.0]: a list without alpha means opaque, whatever alpha the field had before.
        Json four = *n;
        if (four.size() == 3) four.push_back(1.0);
        BeginValue(four, PathOf(k));
        ReadVector<4>(FieldKey{""}, rgba, false, "Color");
        EndValue();
    } else if (n->is_object()) {
        // {"r", "g", "b", "a"}: read as x, y, z, w.
        Json xyzw = Json::object();
        // Channels that are left out are not added here, so ReadVector keeps their current values;
        // {"a": 0.5} changes only the alpha.
        for (auto it = n->begin(); it != n->end(); ++it) {
            const std::string& key = it.key();
            if (key == "r") xyzw["x"] = it.value();
            else if (key == "g") xyzw["y"] = it.value();
            else if (key == "b") xyzw["z"] = it.value();
            else if (key == "a") xyzw["w"] = it.value();
            else ErrorAt(PathOf(k) + "." + key, fmt::format("unknown field '{}' (Color has r, g, b, a)", key));
        }
        BeginValue(xyzw, PathOf(k));
        ReadVector<4>(FieldKey{""}, rgba, false, "Color");
        EndValue();
    } else {
        return Expected(k, "a colour ([r, g, b, a] or \"#RRGGBBAA\")", *n);
    }
    // The count was taken before the channels were read, so an unknown channel name also keeps the
    // old colour.
    if (_errors.size() == before) v = Color(rgba.x, rgba.y, rgba.z, rgba.w);
}

// Takes either a bare list of keys or {"keys": [...]}. Each key is itself a list or an object. The
// old curve is replaced as a whole, and only when no key had a problem.
void JsonFieldReader::VisitCurve(const FieldKey& k, AnimationCurve& v) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    const Json* keys = n;
    std::string base = PathOf(k);
    if (n->is_object()) {
        for (auto it = n->begin(); it != n->end(); ++it)
            if (it.key() != "keys") ErrorAt(base + "." + it.key(), fmt::format("unknown field '{}' (AnimationCurve has keys)", it.key()));
        auto it = n->find("keys");
        // An object without "keys" leaves the curve alone, whereas an empty list replaces it with
        // one built from no keys.
        if (it == n->end()) return;
        keys = &*it;
        base += ".keys";
    }
    if (!keys->is_array()) return ErrorAt(base, "expected a list of keys, got " + DescribeJson(*keys));
    const size_t before = _errors.size();
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        const std::string where = base + "[" + std::to_string(i) + "]";
        Keyframe kf;
        // `slots` and `names` run in the same order: position j in a list key and names[j] in an
        // object key both write slots[j]. Keep the two in step when changing either.
        float* slots[] = {&kf.time, &kf.value, &kf.inTangent, &kf.outTangent};
        static constexpr const char* names[] = {"time", "value", "inTangent", "outTangent"};
        const auto number = [&](const Json& e, float* slot, const std::string& at) {
            double d = 0;
            if (!Number(e, d)) ErrorAt(at, "expected a number, got " + DescribeJson(e));
            else if (BeyondFloat(d)) ErrorAt(at, fmt::format("{} is out of range for float", e.dump()));
            else *slot = static_cast<float>(d);
        };
        if (key.is_array()) {
            if (key.size() != 2 && key.size() != 4) {
                ErrorAt(where, fmt::format("expected [time, value] or [time, value, inTangent, outTangent], got {} numbers", key.size()));
                continue;
            }
            // [0, 1] sets time and value only; the tangents keep what a new Keyframe has.
            for (size_t j = 0; j < key.size(); ++j) number(key[j], slots[j], where + "[" + std::to_string(j) + "]");
        } else if (key.is_object()) {
            for (auto it = key.begin(); it != key.end(); ++it) {
                int slot = -1;
                for (int j = 0; j < 4; ++j)
                    if (it.key() == names[j]) slot = j;
                if (slot < 0) ErrorAt(where + "." + it.key(), fmt::format("unknown field '{}' (a key has time, value, inTangent, outTangent)", it.key()));
                else number(it.value(), slots[slot], where + "." + it.key());
            }
        } else {
            ErrorAt(where, "expected a key {\"time\", \"value\", ...}, got " + DescribeJson(key));
            continue;
        }
        // A key with a bad number is still added, which is harmless because the error count below
        // then discards the whole list.
        frames.push_back(kf);
    }
    if (_errors.size() == before) v = AnimationCurve(std::move(frames));
}

// Takes the mask as a number or as a list of layers to combine; list items may be names or indices
// from 0 to 31.
void JsonFieldReader::VisitLayerMask(const FieldKey& k, LayerMaskField& v) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    if (n->is_number()) {
        int64_t bits = 0;
        const size_t before = _errors.size();
        BeginValue(*n, PathOf(k));
        // The range covers both ways of writing 32 bits: -1 and 4294967295 are each accepted and
        // end up as the same mask with all bits set.
        VisitInteger(FieldKey{""}, bits, IntegerRange{INT32_MIN, UINT32_MAX, "layer mask"});
        EndValue();
        if (_errors.size() == before) v = LayerMaskField(static_cast<int32_t>(static_cast<uint32_t>(bits)));
        return;
    }
    if (!n->is_array()) return Expected(k, "a layer mask (a number or a list of layer names)", *n);
    uint32_t bits = 0;
    bool ok = true;
    for (size_t i = 0; i < n->size(); ++i) {
        const Json& e = (*n)[i];
        const std::string where = PathOf(k) + "[" + std::to_string(i) + "]";
        int layer = -1;
        if (e.is_string()) {
            layer = FieldVisitor::ResolveLayer(e.get<std::string>());
            // Also keeps the shift below defined, since moving a 32-bit value by 32 or more, or by
            // a negative count, is undefined.
            if (layer < 0 || layer > 31) {
                ErrorAt(where, fmt::format("unknown layer '{}'", e.get<std::string>()));
                ok = false;
                continue;
            }
        } else if (e.is_number_integer() && e.get<int64_t>() >= 0 && e.get<int64_t>() <= 31) {
            layer = e.get<int>();
        } else {
            ErrorAt(where, "expected a layer name, got " + DescribeJson(e));
            ok = false;
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9; a repeated layer changes nothing and an empty list gives
        // 0.
        bits |= 1u << layer;
    }
    if (ok) v = LayerMaskField(static_cast<int32_t>(bits));
}

// Unlike value fields, a null or an empty string is an instruction here: it clears the reference.
// Only a missing member keeps what the code had set.
void JsonFieldReader::VisitObjectRef(const FieldKey& k, ObjectRefAccess& r) {
    const Json* n = Lookup(k);
    if (!n) return;
    if (n->is_null() || (n->is_string() && n->get_ref<const std::string&>().empty())) return r.Reset();
    // The empty string was dealt with above, so front() has a character to read.
    if (!n->is_string() || n->get_ref<const std::string&>().front() != '#')
        return Expected(k, "a reference like \"#id\" or \"#id/Type\"", *n);
    // Without a resolver there are no scene objects to look ids up in, as when AssetDatabase reads
    // a data asset.
    if (!_refs) return Error(k, "object references are only allowed in scene and prefab files");
    std::string error;
    if (!_refs->ResolveObjectRef(n->get_ref<const std::string&>(), r, error)) Error(k, error);
}

// Loads the referenced asset at once, so reading one file pulls in the files it refers to. In a
// reference cycle the asset received here may not have finished reading its own fields.
void JsonFieldReader::VisitAssetRef(const FieldKey& k, AssetRefAccess& r) {
    const Json* n = Lookup(k);
    if (!n) return;
    if (n->is_null() || (n->is_string() && n->get_ref<const std::string&>().empty())) return r.Reset();
    if (!n->is_string()) return Expected(k, "an asset path", *n);
    const std::string& path = n->get_ref<const std::string&>();
    AssetDatabase::AssetResult res = AssetDatabase::LoadAsset(path);
    if (!res.asset) {
        if (!res.found) return Error(k, fmt::format("asset '{}' not found", path));
        Error(k, fmt::format("asset '{}' has errors", path));
        // These problems keep the file name of the asset they came from, so the report shows the
        // cause next to the field that refers to it.
        AppendUnique(_errors, res.problems);
        return;
    }
    // Reached with an asset that loaded well but may be of another type than the field holds.
    if (!r.Set(res.asset)) Error(k, fmt::format("asset '{}' is a {}, not a {}", path, res.asset->TypeName(), r.TypeName()));
}

// Same rules as an asset reference, except that what is stored is a prefab to build from later;
// LoadPrefab checks the file but the field gets no objects.
void JsonFieldReader::VisitPrefab(const FieldKey& k, PrefabRef& p) {
    const Json* n = Lookup(k);
    if (!n) return;
    if (n->is_null() || (n->is_string() && n->get_ref<const std::string&>().empty())) return p.Reset();
    if (!n->is_string()) return Expected(k, "a prefab path", *n);
    const std::string& path = n->get_ref<const std::string&>();
    AssetDatabase::PrefabResult res = AssetDatabase::LoadPrefab(path);
    if (!res.prefab) {
        if (!res.found) return Error(k, fmt::format("prefab '{}' not found", path));
        Error(k, fmt::format("prefab '{}' has errors", path));
        AppendUnique(_errors, res.problems);
        return;
    }
    p = res.prefab;
}

// Turns each {target, method, argument} into a call that the event makes when it fires. A bad
// binding is reported and left out, and the others in the list are still added.
void JsonFieldReader::VisitEvent(const FieldKey& k, EventAccess& e) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    if (!n->is_array()) return Expected(k, "a list of bindings {\"target\", \"method\"}", *n);
    if (!_refs) return Error(k, "persistent bindings are only allowed in scene and prefab files");
    // The kinds of the values the event sends; only the first one matters below, as a bound method
    // takes at most one.
    const std::vector<ArgKind> signature = e.Signature();
    for (size_t i = 0; i < n->size(); ++i) {
        const Json& b = (*n)[i];
        const std::string where = PathOf(k) + "[" + std::to_string(i) + "]";
        if (!b.is_object()) {
            ErrorAt(where, "expected a binding {\"target\": \"#id/Type\", \"method\": \"Name\"}, got " + DescribeJson(b));
            continue;
        }
        bool ok = true;
        // An unknown member does not end the checks, so a wrong target or method in the same
        // binding is reported too; `ok` then stops it from being added.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument") {
                ErrorAt(where + "." + it.key(), fmt::format("unknown field '{}' (a binding has target, method, argument)", it.key()));
                ok = false;
            }
        auto target = b.find("target");
        auto method = b.find("method");
        if (target == b.end() || !target->is_string()) {
            ErrorAt(where + ".target", "expected the target component as \"#id/Type\"");
            continue;
        }
        if (method == b.end() || !method->is_string()) {
            ErrorAt(where + ".method", "expected the name of a method");
            continue;
        }
        std::string error;
        Component* c = _refs->ResolveComponent(target->get_ref<const std::string&>(), error);
        if (!c) {
            ErrorAt(where + ".target", error);
            continue;
        }
        const std::string& methodName = method->get_ref<const std::string&>();
        const TypeRegistry::Method* m = TypeRegistry::FindMethod(*c, methodName);
        // Taken from the object itself, so messages and the binding's name show the component's
        // actual type.
        const std::string typeName = TypeRegistry::NameOf(typeid(*c));
        if (!m) {
            ErrorAt(where + ".method", fmt::format("{} has no bindable method '{}' (register it with ENGINE_METHOD)", typeName, methodName));
            continue;
        }
        FieldArg constant;
        // Stays false when the file gives an argument or the method takes none; the call then
        // passes `constant`, which is empty in the second case.
        bool dynamic = false;
        auto argument = b.find("argument");
        if (argument != b.end()) {
            const Json& a = *argument;
            const std::string at = where + ".argument";
            // The constant has to suit the method and not the event. Any "argument" member counts
            // as given, so a null is refused by every kind.
            switch (m->arg) {
                case ArgKind::None: ErrorAt(at, fmt::format("{}.{} takes no argument", typeName, methodName)); ok = false; break;
                case ArgKind::Bool:
                    if (a.is_boolean()) constant = a.get<bool>();
                    else { ErrorAt(at, fmt::format("expected true or false for {}.{}, got {}", typeName, methodName, DescribeJson(a))); ok = false; }
                    break;
                case ArgKind::Int:
                    // Stricter than an integer field: 5.0 is refused, because only numbers written
                    // without a fraction or exponent count as integers here.
                    if (a.is_number_integer() && a.get<int64_t>() >= INT32_MIN && a.get<int64_t>() <= INT32_MAX) constant = a.get<int>();
                    else { ErrorAt(at, fmt::format("expected a whole number for {}.{}, got {}", typeName, methodName, DescribeJson(a))); ok = false; }
                    break;
                case ArgKind::Float:
                    if (a.is_number() && !BeyondFloat(a.get<double>())) constant = static_cast<float>(a.get<double>());
                    else { ErrorAt(at, fmt::format("expected a number for {}.{}, got {}", typeName, methodName, DescribeJson(a))); ok = false; }
                    break;
                case ArgKind::String:
                    if (a.is_string()) constant = a.get<std::string>();
                    else { ErrorAt(at, fmt::format("expected a string for {}.{}, got {}", typeName, methodName, DescribeJson(a))); ok = false; }
                    break;
            }
        } else if (m->arg != ArgKind::None) {
            // Without a constant the method receives the event's own value.
            if (signature.empty() || !Compatible(signature.front(), m->arg)) {
                ErrorAt(where, fmt::format("{}.{} takes a {} argument: give it an \"argument\"", typeName, methodName, ArgKindName(m->arg)));
                continue;
            }
            dynamic = true;
        }
        if (!ok) continue;
        e.AddPersistent(typeName + "." + methodName,
                        [target = Ref<Component>(c), invoke = m->invoke, constant = std::move(constant), dynamic](std::span<const FieldArg> args) {
                            Component* self = target.Get();  // a destroyed target throws; the event logs it
                            if (dynamic) invoke(*self, args.empty() ? FieldArg() : args.front());
                            else invoke(*self, constant);
                        });
    }
}

// The list in the file sets the length, so items that the code put there beyond it do not survive;
// a missing or null list keeps them all.
void JsonFieldReader::VisitList(const FieldKey& k, ListAccess& list) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    if (!n->is_array()) return Expected(k, "a list", *n);
    size_t count = n->size();
    // For a fixed-size list the surplus is reported and cut off, so the items that fit are still
    // read and checked.
    if (auto fixed = list.FixedSize(); fixed && count > *fixed) {
        Error(k, fmt::format("expected at most {} items, got {}", *fixed, count));
        count = *fixed;
    }
    // The elements must exist before VisitElement hands them out to be filled in.
    list.Resize(count);
    PushPath(k);
    // Elements are looked up by index in this frame. There are no names to check, so no type name
    // is given and CheckUnknown is not called.
    _frames.push_back(Frame{n, false, {}, {}});
    for (size_t i = 0; i < count; ++i) list.VisitElement(*this, i);
    _frames.pop_back();
    PopPath();
}

// Reads a nested struct in the same steps as Read, but one level further down the current path.
// Members absent from the object keep the values that the record already had.
void JsonFieldReader::VisitRecord(const FieldKey& k, RecordAccess& r) {
    const Json* n = Lookup(k);
    if (!n || n->is_null()) return;
    if (!n->is_object()) return Expected(k, fmt::format("an object ({})", r.TypeName()), *n);
    PushPath(k);
    // The type name is there for CheckUnknown, which puts it in the message about a field the
    // record does not have.
    _frames.push_back(Frame{n, false, r.TypeName(), {}});
    r.Visit(*this);
    CheckUnknown(_frames.back());
    _frames.pop_back();
    PopPath();
}

// Tells three cases apart: a missing member leaves the optional as it was, null empties it, and
// anything else gives it a value.
void JsonFieldReader::VisitOptional(const FieldKey& k, OptionalAccess& o) {
    const Json* n = Lookup(k);
    if (!n) return;
    if (n->is_null()) return o.Reset();
    // The value has to exist before it can be read into. It stays in place even if reading it
    // reports an error.
    o.Emplace();
    // Passes the same key on, so the inner Visit finds the same node again and its errors carry
    // this field's path.
    o.VisitValue(*this, k);
}

}  // namespace engine
