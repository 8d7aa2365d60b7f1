/*
 * Checks JSON values key by key and copies only acceptable ones into the caller's variables. The
 * typed readers look a key up through Find, leave quietly when it is absent, and otherwise assign
 * or append to the shared problem list, so one pass can gather several problems. Block and list
 * are held by reference and must outlive the reader.
 */
#include "services/SettingsBlock.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace services {

SettingsBlock::SettingsBlock(const nlohmann::ordered_json& block, std::string name, std::vector<std::string>& problems)
    : _block(block), _name(std::move(name)), _problems(problems) {
    if (!_block.is_object() && !_block.is_null()) _problems.push_back(_name + ": not an object");
}

void SettingsBlock::KnownKeys(std::initializer_list<std::string_view> keys) {
    if (!IsObject()) return;
    for (const auto& [key, value] : _block.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) Problem(key, "unknown setting");
    }
}

const nlohmann::ordered_json* SettingsBlock::Find(const char* key) const {
    if (!IsObject()) return nullptr;
    const auto it = _block.find(key);
    return it == _block.end() ? nullptr : &*it;
}

void SettingsBlock::Problem(std::string_view key, std::string_view what) {
    _problems.push_back(fmt::format("{}.{}: {}", _name, key, what));
}

void SettingsBlock::Number(const char* key, double& out, double min, double max) {
    const nlohmann::ordered_json* v = Find(key);
    if (!v) return;
    // Both bounds are inclusive and whole numbers count too: with 0..3600, 3600 is taken while
    // 3600.5 leaves `out` untouched.
    if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= min && v->get<double>() <= max)
        out = v->get<double>();
    else
        Problem(key, "not a number in " + std::to_string(min) + ".." + std::to_string(max));
}

void SettingsBlock::Whole(const char* key, int& out, int min, int max) {
    const nlohmann::ordered_json* v = Find(key);
    if (!v) return;
    // A value written 3.0 is a float and is refused. Comparing as long long rejects 5000000000
    // before get<int> could narrow it.
    if (v->is_number_integer() && v->get<long long>() >= min && v->get<long long>() <= max)
        out = v->get<int>();
    else
        Problem(key, fmt::format("not a whole number in {}..{}", min, max));
}

void SettingsBlock::Bool(const char* key, bool& out) {
    const nlohmann::ordered_json* v = Find(key);
    if (!v) return;
    if (v->is_boolean()) out = v->get<bool>();
    else Problem(key, "not a boolean");
}

void SettingsBlock::Text(const char* key, std::string& out) {
    const nlohmann::ordered_json* v = Find(key);
    if (!v) return;
    if (v->is_string()) out = v->get<std::string>();
    else Problem(key, "not a text");
}

}  // namespace services
