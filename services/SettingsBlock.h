#pragma once
// Reads one block of services.json into a config record: a value of the wrong kind or out of
// range, and a key the block does not know, is a problem named "<block>.<key>: ..." and leaves
// its field at the default.
//
//   SettingsBlock b(json, "store", problems);
//   if (!b.IsObject()) return config;
//   b.KnownKeys({"initLatency", "outcome"});
//   b.Number("initLatency", config.initLatency, 0.0, 3600.0);
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"

namespace services {

class SettingsBlock {
public:
    SettingsBlock(const nlohmann::ordered_json& block, std::string name, std::vector<std::string>& problems);

    // False when the block is absent or not an object (the latter is a problem).
    bool IsObject() const { return _block.is_object(); }
    void KnownKeys(std::initializer_list<std::string_view> keys);

    void Number(const char* key, double& out, double min, double max);
    void Whole(const char* key, int& out, int min, int max);
    void Bool(const char* key, bool& out);
    void Text(const char* key, std::string& out);
    template <class E>
    void Enum(const char* key, E& out) {
        const nlohmann::ordered_json* v = Find(key);
        if (!v) return;
        const auto value = v->is_string() ? engine::EnumFromName<E>(v->get<std::string>()) : std::nullopt;
        if (value) {
            out = *value;
            return;
        }
        std::string names;
        for (E e : engine::EnumValues<E>()) names += (names.empty() ? "" : ", ") + std::string(engine::EnumName(e));
        Problem(key, "one of " + names);
    }

    // The value under `key`, or nullptr.
    const nlohmann::ordered_json* Find(const char* key) const;
    void Problem(std::string_view key, std::string_view what);

private:
    const nlohmann::ordered_json& _block;
    std::string _name;
    std::vector<std::string>& _problems;
};

}  // namespace services
