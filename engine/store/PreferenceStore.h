#pragma once
// Small typed settings (int, float, string) in "<folder>/prefs.json". Every change is on
// disk, atomically, before the call returns. A prefs file that cannot be read is moved
// aside and the store starts empty; if it cannot even be moved, the store keeps working in
// memory but never writes the file.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    static constexpr std::string_view FileName = "prefs.json";

    explicit PreferenceStore(std::filesystem::path folder);

    bool HasKey(std::string_view key) const;
    // A missing key, or one holding another type, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the current values; false when the file could not be written (logged).
    bool Save();

    const std::filesystem::path& FilePath() const { return _path; }
    // False once an unreadable file blocked the name (see above).
    bool Writable() const { return _writable; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    template <class T>
    void Set(std::string_view key, T value);

    std::filesystem::path _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _writable = true;
};

// The game's preference access point. Bound to a store in Application::DataPath() on first
// use; Use() swaps in another store (tests, runtime), Use(nullptr) returns to the default.
class PlayerPrefs {
public:
    static void Use(PreferenceStore* store);
    static PreferenceStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
