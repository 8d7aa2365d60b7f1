/*
 * Keeps typed preferences in a map and mirrors the whole map to one JSON file. The constructor
 * loads that file; after that, getters read only memory, while setters and deletes change the map
 * and then write the complete file through Save. The _writable flag, settled during loading,
 * decides whether those writes happen. PlayerPrefs forwards to one current store, either supplied
 * by the caller or a default created on demand.
 */
#include "engine/store/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/JsonArchive.h"
#include "engine/store/StoredJson.h"

namespace engine {
namespace {

// On disk each value carries its type: {"Volume": {"float": 0.5}, "Level": {"int": 3}}.
constexpr const char* IntTag = "int";
constexpr const char* FloatTag = "float";
constexpr const char* StringTag = "string";

// JSON has no literal for NaN or the infinities, so they are written as strings that FloatFromJson
// recognizes.
OrderedJson FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return json_archive::FloatForJson(f);
}

// Whole numbers are accepted too, so {"float": 3} reads as 3.0. Text other than the three
// spellings gives nullopt, which makes Load reject the file.
std::optional<float> FloatFromJson(const OrderedJson& j) {
    if (j.is_number()) return json_archive::NearestFloat(j.get<double>());
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder) : _path(std::move(folder) / FileName) {
    AtomicFile::RemoveStaleTemporaries(_path.parent_path());
    Load();
}

void PreferenceStore::Load() {
    const FileReadResult file = AtomicFile::Read(_path);
    // No file yet is a normal start: the store is empty and _writable stays true.
    if (file.Absent()) return;
    if (file.Unreadable()) {
        // Once the bad file is out of the way its name is free for a new one; otherwise writing
        // stays off so that the file is not overwritten.
        _writable = file.movedAside;
        return;
    }
    std::string problem;
    // Entries collect here and reach _values only at the end, so a file with one bad entry
    // contributes nothing instead of half its settings.
    std::map<std::string, Value, std::less<>> values;
    // A failed parse becomes a null document, which is not an object, so it is rejected below even
    // if problem came back empty.
    const OrderedJson doc = ParseStoredJson(file.bytes, problem).value_or(OrderedJson());
    if (!problem.empty()) {
    } else if (!doc.is_object()) {
        problem = "expected an object of preferences";
    } else {
        for (auto it = doc.begin(); it != doc.end() && problem.empty(); ++it) {
            const OrderedJson& entry = it.value();
            const std::string where = "preference '" + it.key() + "'";
            // Exactly one tag is required, so {"int": 3, "float": 3.0} is refused instead of
            // letting the order of the checks pick a type.
            if (!entry.is_object() || entry.size() != 1) {
                problem = where + " is not a typed value";
            } else if (auto i = entry.find(IntTag); i != entry.end()) {
                // Turning the exception into problem sends a bad integer down the same rejection
                // path as the other errors.
                try {
                    values.emplace(it.key(), json_archive::ReadInteger<int>(*i, where));
                } catch (const JsonArchiveError& e) {
                    problem = e.what();
                }
            } else if (auto f = entry.find(FloatTag); f != entry.end()) {
                if (auto value = FloatFromJson(*f)) {
                    values.emplace(it.key(), *value);
                } else {
                    problem = where + " is not a float";
                }
            } else if (auto s = entry.find(StringTag); s != entry.end() && s->is_string()) {
                values.emplace(it.key(), s->get<std::string>());
            } else {
                // Also reached by a string tag with a non-string value, such as {"string": 5}.
                problem = where + " has an unknown type";
            }
        }
    }
    if (!problem.empty()) {
        const FileReadResult rejected = AtomicFile::Reject(_path, problem);
        _writable = rejected.movedAside;
        return;
    }
    _values = std::move(values);
}

bool PreferenceStore::Save() {
    if (!_writable) {
        Log::Errorf("Preferences not saved: '{}' is unreadable and could not be moved aside", _path.string());
        return false;
    }
    OrderedJson doc = OrderedJson::object();
    for (const auto& [key, value] : _values) {
        OrderedJson entry = OrderedJson::object();
        if (const int* i = std::get_if<int>(&value)) {
            entry[IntTag] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry[FloatTag] = FloatToJson(*f);
        } else {
            // Only the string alternative is left here. A new type in Value needs its own branch
            // above, or std::get throws, and a matching tag in Load.
            entry[StringTag] = std::get<std::string>(value);
        }
        doc[key] = std::move(entry);
    }
    std::string error;
    // The replace handler swaps invalid UTF-8 for U+FFFD, where the library's default handler
    // would throw.
    const std::string text = doc.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    if (!AtomicFile::Write(_path, text, &error)) {
        Log::Errorf("Could not save preferences '{}': {}", _path.string(), error);
        return false;
    }
    return true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // Nothing is converted between types: a 3 stored by SetInt makes GetFloat return its default,
    // not 3.0.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

template <class T>
void PreferenceStore::Set(std::string_view key, T value) {
    // The map's transparent comparator looks up the view directly, so a std::string key is built
    // only for a new entry.
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), Value(std::move(value)));
    } else {
        // The type is replaced along with the value: SetFloat on a key that held an int leaves a
        // float.
        it->second = Value(std::move(value));
    }
    // Save would log an error on each change to a blocked store, so it is skipped. If a write
    // fails, the new value stays in memory and goes out with the next successful save.
    if (_writable) Save();
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    if (_writable) Save();
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    // Writes an empty object even when there was nothing to delete.
    if (_writable) Save();
}

// ---- PlayerPrefs -------------------------------------------------------------------

namespace {

struct PrefsBinding {
    // Not owned: the caller must keep this store alive until Use() replaces it.
    PreferenceStore* current = nullptr;
    std::unique_ptr<PreferenceStore> fallback;
};

PrefsBinding& Binding() {
    static PrefsBinding binding;
    return binding;
}

}  // namespace

// Switching to another store keeps the fallback alive, but Use(nullptr) destroys it, so a
// reference to it from Store() must not be held across that call.
void PlayerPrefs::Use(PreferenceStore* store) {
    PrefsBinding& b = Binding();
    b.current = store;
    // The default store is rebuilt on next use, so it follows a changed data path.
    if (!store) b.fallback.reset();
}

PreferenceStore& PlayerPrefs::Store() {
    PrefsBinding& b = Binding();
    if (b.current) return *b.current;
    if (!b.fallback) b.fallback = std::make_unique<PreferenceStore>(Application::DataPath());
    return *b.fallback;
}

}  // namespace engine
