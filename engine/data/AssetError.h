#pragma once
// One problem found in an asset file: the file (under the assets folder), the field path in
// it and what is wrong. Printed as "FILE: PATH.TO.FIELD: message".
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct AssetError {
    std::string file;
    std::string path;  // may be empty (the whole file)
    std::string message;

    std::string ToString() const {
        std::string s = file;
        s += ": ";
        if (!path.empty()) {
            s += path;
            s += ": ";
        }
        s += message;
        return s;
    }
    friend bool operator==(const AssetError&, const AssetError&) = default;
};

// Appends `from` to `to`, leaving out problems `to` already has (and repeats within `from`).
// Linear in both sizes: files can hold a hundred thousand problems.
inline void AppendUnique(std::vector<AssetError>& to, const std::vector<AssetError>& from) {
    if (from.empty()) return;
    // Indices into `to`, which grows (and moves) while this runs.
    const auto hash = [&to](std::size_t i) {
        const AssetError& e = to[i];
        const std::hash<std::string> h;
        return h(e.file) ^ (h(e.path) * 31) ^ (h(e.message) * 1009);
    };
    const auto same = [&to](std::size_t a, std::size_t b) { return to[a] == to[b]; };
    std::unordered_set<std::size_t, decltype(hash), decltype(same)> seen(to.size() + from.size(), hash, same);
    for (std::size_t i = 0; i < to.size(); ++i) seen.insert(i);
    for (const auto& e : from) {
        to.push_back(e);
        if (!seen.insert(to.size() - 1).second) to.pop_back();
    }
}

// Problems listed per file before the rest of that file's are summed up in one line.
inline constexpr std::size_t MaxListedProblemsPerFile = 100;

// Keeps the first `max` problems of each file, in order, each file's last one followed by a
// "FILE: and N more" line when it had more. Returns how many were left out.
inline std::size_t CapProblemsPerFile(std::vector<AssetError>& problems, std::size_t max = MaxListedProblemsPerFile) {
    std::unordered_map<std::string, std::size_t> totals, seen;
    for (const AssetError& e : problems) ++totals[e.file];
    std::vector<AssetError> kept;
    std::size_t left = 0;
    for (AssetError& e : problems) {
        const std::size_t n = ++seen[e.file];
        const std::size_t total = totals[e.file];
        if (n > max) {
            ++left;
            continue;
        }
        kept.push_back(std::move(e));
        if (n == max && total > max) kept.push_back({kept.back().file, {}, "and " + std::to_string(total - max) + " more"});
    }
    problems = std::move(kept);
    return left;
}

// Every problem on its own line.
inline std::string JoinErrors(const std::vector<AssetError>& errors) {
    std::string s;
    for (const auto& e : errors) {
        if (!s.empty()) s += '\n';
        s += e.ToString();
    }
    return s;
}

}  // namespace engine
