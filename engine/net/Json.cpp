/*
 * Builds JSON text from ordered trees and reads parsed text back through light views into a shared
 * tree. The builders copy each value into their own tree, sending floats and doubles through a
 * filter first, and Dump turns the tree into text. Parse puts its tree behind a shared_ptr, and a
 * reader pairs that pointer with the address of one node, so a nested reader outlives the one it
 * came from. The keyed getters chain Get with the matching As method, which is why a missing key
 * and a wrong type both end in the caller's default.
 */
#include "engine/net/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using JsonValue = nlohmann::ordered_json;

std::string Dump(const JsonValue& j, int indent) {
    return j.dump(indent, ' ', false, JsonValue::error_handler_t::replace);
}

JsonValue FloatValue(float f) {
    if (!std::isfinite(f)) return nullptr;
    // The shortest text of the float, so 0.1f goes out as 0.1 and not 0.10000000149011612.
    char buf[32];
    // to_chars writes no terminator, so the returned end pointer marks the length. The shortest
    // text of any float fits easily in 32 characters, hence no error check.
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0.0;
    std::from_chars(buf, end, d);
    // Rounding twice (text to double to float) can land elsewhere; then send the exact value.
    return std::fabs(d) <= std::numeric_limits<float>::max() && static_cast<float>(d) == f ? d
                                                                                           : static_cast<double>(f);
}

// Storing null up front keeps the tree seen through Json() in step with the text, where the
// library would write NaN as null anyway.
JsonValue DoubleValue(double d) {
    if (!std::isfinite(d)) return nullptr;
    return d;
}

std::optional<std::int64_t> IntOf(const JsonValue* j) {
    if (!j) return std::nullopt;
    // This test must come before is_number_integer, which is also true for unsigned values.
    // Otherwise 9223372036854775808 would be read as a negative number.
    if (j->is_number_unsigned()) {
        const auto v = j->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (j->is_number_integer()) return j->get<std::int64_t>();
    if (j->is_number_float()) {
        const double d = j->get<double>();
        // The lower bound, -2^63, is a valid int64; the upper one, 2^63, is one past the largest,
        // so it is excluded, as casting it would be undefined. 1e3 gives 1000, while 2.5 gives
        // nothing.
        if (std::trunc(d) == d && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) {
            return static_cast<std::int64_t>(d);
        }
    }
    return std::nullopt;
}

// Integers are accepted too, but above 2^53 they may be rounded: 9007199254740993 reads as
// 9007199254740992.
std::optional<double> DoubleOf(const JsonValue* j) {
    if (!j || !j->is_number()) return std::nullopt;
    return j->get<double>();
}

std::optional<float> FloatOf(const JsonValue* j) {
    const auto d = DoubleOf(j);
    // The range is checked before the cast, which would be undefined for a value such as 1e39.
    if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

// Accepts a null or non-object node, so lookups can be chained without checks. The result points
// into the tree and is valid only while that tree lives. A key holding JSON null still gives a
// node, not nullptr.
const JsonValue* Child(const JsonValue* node, std::string_view key) {
    if (!node || !node->is_object()) return nullptr;
    const auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

}  // namespace

// ---- builders ----------------------------------------------------------------------

JsonObjectBuilder::JsonObjectBuilder() : _json(JsonValue::object()) {}

// Key and text are both copied, so the views need to last only for this call.
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, std::string_view value) {
    _json[std::string(key)] = std::string(value);
    return *this;
}
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, bool value) {
    _json[std::string(key)] = value;
    return *this;
}
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, long long value) {
    _json[std::string(key)] = static_cast<std::int64_t>(value);
    return *this;
}
// Kept unsigned so that values above the int64 maximum are written in full; JsonReader::AsInt
// gives its default for those.
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, unsigned long long value) {
    _json[std::string(key)] = static_cast<std::uint64_t>(value);
    return *this;
}
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, float value) {
    _json[std::string(key)] = FloatValue(value);
    return *this;
}
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, double value) {
    _json[std::string(key)] = DoubleValue(value);
    return *this;
}
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, std::nullptr_t) {
    _json[std::string(key)] = nullptr;
    return *this;
}
// Takes a deep copy: later changes to the nested builder do not show up here.
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, const JsonObjectBuilder& value) {
    _json[std::string(key)] = value._json;
    return *this;
}
JsonObjectBuilder& JsonObjectBuilder::Set(std::string_view key, const JsonArrayBuilder& value) {
    _json[std::string(key)] = value.Json();
    return *this;
}
JsonObjectBuilder& JsonObjectBuilder::SetRaw(std::string_view key, std::string_view json) {
    // The last two arguments mean no callback and no exceptions, so bad text comes back as a
    // discarded value. That must not stay in the tree, so "{" is stored as null.
    JsonValue parsed = JsonValue::parse(json.begin(), json.end(), nullptr, false);
    _json[std::string(key)] = parsed.is_discarded() ? JsonValue(nullptr) : std::move(parsed);
    return *this;
}

bool JsonObjectBuilder::Has(std::string_view key) const { return _json.contains(key); }

std::string JsonObjectBuilder::ToString(int indent) const { return Dump(_json, indent); }

JsonArrayBuilder::JsonArrayBuilder() : _json(JsonValue::array()) {}

JsonArrayBuilder& JsonArrayBuilder::Add(std::string_view value) {
    _json.push_back(std::string(value));
    return *this;
}
JsonArrayBuilder& JsonArrayBuilder::Add(bool value) {
    _json.push_back(value);
    return *this;
}
JsonArrayBuilder& JsonArrayBuilder::Add(long long value) {
    _json.push_back(static_cast<std::int64_t>(value));
    return *this;
}
JsonArrayBuilder& JsonArrayBuilder::Add(float value) {
    _json.push_back(FloatValue(value));
    return *this;
}
JsonArrayBuilder& JsonArrayBuilder::Add(double value) {
    _json.push_back(DoubleValue(value));
    return *this;
}
JsonArrayBuilder& JsonArrayBuilder::Add(const JsonObjectBuilder& value) {
    _json.push_back(value.Json());
    return *this;
}
// The nested array becomes one element and is not spliced in: adding [1,2] to [0] gives [0,[1,2]].
JsonArrayBuilder& JsonArrayBuilder::Add(const JsonArrayBuilder& value) {
    _json.push_back(value._json);
    return *this;
}

std::string JsonArrayBuilder::ToString(int indent) const { return Dump(_json, indent); }

// ---- reader ------------------------------------------------------------------------

std::optional<JsonReader> JsonReader::Parse(std::string_view text) {
    auto root = std::make_shared<JsonValue>(JsonValue::parse(text.begin(), text.end(), nullptr, false));
    if (root->is_discarded()) return std::nullopt;
    // Taken before the move, since root is empty afterwards. The tree itself stays put on the
    // heap, so the address holds.
    const JsonValue* node = root.get();
    return JsonReader(std::move(root), node);
}

// An empty reader is not null: this is true only for a JSON null that is present in the document.
bool JsonReader::IsNull() const { return _node && _node->is_null(); }
bool JsonReader::IsObject() const { return _node && _node->is_object(); }
bool JsonReader::IsArray() const { return _node && _node->is_array(); }
bool JsonReader::IsString() const { return _node && _node->is_string(); }
bool JsonReader::IsNumber() const { return _node && _node->is_number(); }
bool JsonReader::IsBool() const { return _node && _node->is_boolean(); }

bool JsonReader::Has(std::string_view key) const { return Child(_node, key) != nullptr; }

JsonReader JsonReader::Get(std::string_view key) const {
    const JsonValue* child = Child(_node, key);
    return child ? JsonReader(_root, child) : JsonReader();
}

std::string JsonReader::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key).AsString(defaultValue);
}
std::int64_t JsonReader::GetInt(std::string_view key, std::int64_t defaultValue) const {
    return Get(key).AsInt(defaultValue);
}
float JsonReader::GetFloat(std::string_view key, float defaultValue) const { return Get(key).AsFloat(defaultValue); }
double JsonReader::GetDouble(std::string_view key, double defaultValue) const {
    return Get(key).AsDouble(defaultValue);
}
bool JsonReader::GetBool(std::string_view key, bool defaultValue) const { return Get(key).AsBool(defaultValue); }

std::vector<std::string> JsonReader::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = _node->begin(); it != _node->end(); ++it) keys.push_back(it.key());
    return keys;
}

// The type check matters because the library reports size 1 for a string, number or bool, which At
// would then try to index.
std::size_t JsonReader::Size() const {
    return (_node && (_node->is_array() || _node->is_object())) ? _node->size() : 0;
}

JsonReader JsonReader::At(std::size_t index) const {
    // Size is 0 for an empty reader and for scalars, so this one test also protects the
    // dereferences below.
    if (index >= Size()) return {};
    if (_node->is_array()) return JsonReader(_root, &(*_node)[index]);
    auto it = _node->begin();
    // Object iterators step one member at a time, so the cost grows with the index.
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return JsonReader(_root, &*it);
}

// Numbers and bools are not converted to text; they give the default.
std::string JsonReader::AsString(std::string_view defaultValue) const {
    return IsString() ? _node->get<std::string>() : std::string(defaultValue);
}
std::int64_t JsonReader::AsInt(std::int64_t defaultValue) const { return IntOf(_node).value_or(defaultValue); }
float JsonReader::AsFloat(float defaultValue) const { return FloatOf(_node).value_or(defaultValue); }
double JsonReader::AsDouble(double defaultValue) const { return DoubleOf(_node).value_or(defaultValue); }
// No truthiness: 1 and "true" both give the default.
bool JsonReader::AsBool(bool defaultValue) const { return IsBool() ? _node->get<bool>() : defaultValue; }

// A string value comes out quoted and escaped here, unlike from AsString.
std::string JsonReader::ToString() const { return _node ? Dump(*_node, -1) : std::string(); }

}  // namespace engine
