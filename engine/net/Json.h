#pragma once
// JSON for HTTP bodies: builders that keep keys in insertion order, and a reader whose
// lookups never throw (a missing key or a value of another type gives the default).
//
//   std::string body = JsonObjectBuilder().Set("amount", 199).Set("currency", "USD").ToString();
//
//   auto doc = JsonReader::Parse(response.body);
//   if (!doc) return;  // not JSON
//   std::string id = doc->Get("payment").GetString("id");
//
// Numbers are written culture-invariant; a float is written with its shortest round-trip
// text, and NaN or infinity as null.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonArrayBuilder;

class JsonObjectBuilder {
public:
    JsonObjectBuilder();

    // Setting a key again replaces its value and keeps its place.
    JsonObjectBuilder& Set(std::string_view key, std::string_view value);
    JsonObjectBuilder& Set(std::string_view key, const char* value) { return Set(key, std::string_view(value)); }
    JsonObjectBuilder& Set(std::string_view key, const std::string& value) { return Set(key, std::string_view(value)); }
    JsonObjectBuilder& Set(std::string_view key, bool value);
    JsonObjectBuilder& Set(std::string_view key, int value) { return Set(key, static_cast<long long>(value)); }
    JsonObjectBuilder& Set(std::string_view key, long value) { return Set(key, static_cast<long long>(value)); }
    JsonObjectBuilder& Set(std::string_view key, long long value);
    JsonObjectBuilder& Set(std::string_view key, unsigned value) { return Set(key, static_cast<long long>(value)); }
    JsonObjectBuilder& Set(std::string_view key, unsigned long long value);
    JsonObjectBuilder& Set(std::string_view key, unsigned long value) {
        return Set(key, static_cast<unsigned long long>(value));
    }
    JsonObjectBuilder& Set(std::string_view key, float value);
    JsonObjectBuilder& Set(std::string_view key, double value);
    JsonObjectBuilder& Set(std::string_view key, std::nullptr_t);
    JsonObjectBuilder& Set(std::string_view key, const JsonObjectBuilder& value);
    JsonObjectBuilder& Set(std::string_view key, const JsonArrayBuilder& value);
    // Inserts already-serialised JSON; text that does not parse is stored as null.
    JsonObjectBuilder& SetRaw(std::string_view key, std::string_view json);

    bool Has(std::string_view key) const;
    std::size_t Size() const { return _json.size(); }
    // Compact text; indent >= 0 pretty-prints.
    std::string ToString(int indent = -1) const;
    const nlohmann::ordered_json& Json() const { return _json; }

private:
    nlohmann::ordered_json _json;
};

class JsonArrayBuilder {
public:
    JsonArrayBuilder();

    JsonArrayBuilder& Add(std::string_view value);
    JsonArrayBuilder& Add(const char* value) { return Add(std::string_view(value)); }
    JsonArrayBuilder& Add(const std::string& value) { return Add(std::string_view(value)); }
    JsonArrayBuilder& Add(bool value);
    JsonArrayBuilder& Add(int value) { return Add(static_cast<long long>(value)); }
    JsonArrayBuilder& Add(long value) { return Add(static_cast<long long>(value)); }
    JsonArrayBuilder& Add(long long value);
    JsonArrayBuilder& Add(float value);
    JsonArrayBuilder& Add(double value);
    JsonArrayBuilder& Add(const JsonObjectBuilder& value);
    JsonArrayBuilder& Add(const JsonArrayBuilder& value);

    std::size_t Size() const { return _json.size(); }
    std::string ToString(int indent = -1) const;
    const nlohmann::ordered_json& Json() const { return _json; }

private:
    nlohmann::ordered_json _json;
};

// A read-only view of a parsed document or a value inside it. Copies share the document.
// A default-constructed reader (or a missing key) is "empty": it has nothing and gives defaults.
class JsonReader {
public:
    JsonReader() = default;

    // nullopt for text that is not JSON (trailing garbage included).
    static std::optional<JsonReader> Parse(std::string_view text);

    bool Empty() const { return _node == nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    // Object lookups.
    bool Has(std::string_view key) const;
    JsonReader Get(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Integers, or whole numbers written with a fraction ("5.0"); anything else gives the default.
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::vector<std::string> Keys() const;

    // Array access; also works on objects, by position.
    std::size_t Size() const;
    JsonReader At(std::size_t index) const;

    // This value itself.
    std::string AsString(std::string_view defaultValue = {}) const;
    std::int64_t AsInt(std::int64_t defaultValue = 0) const;
    float AsFloat(float defaultValue = 0.0f) const;
    double AsDouble(double defaultValue = 0.0) const;
    bool AsBool(bool defaultValue = false) const;

    // This value as compact JSON text ("" when empty).
    std::string ToString() const;

private:
    JsonReader(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node)
        : _root(std::move(root)), _node(node) {}

    std::shared_ptr<const nlohmann::ordered_json> _root;
    const nlohmann::ordered_json* _node = nullptr;
};

}  // namespace engine
