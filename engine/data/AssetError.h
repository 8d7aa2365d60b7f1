#pragma once
// One problem found in an asset file: the file (under the assets folder), the field path in
// it and what is wrong. Printed as "FILE: PATH.TO.FIELD: message".
#include <string>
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

// Appends `from` to `to`, leaving out problems `to` already has.
inline void AppendUnique(std::vector<AssetError>& to, const std::vector<AssetError>& from) {
    for (const auto& e : from) {
        bool seen = false;
        for (const auto& t : to)
            if (t == e) {
                seen = true;
                break;
            }
        if (!seen) to.push_back(e);
    }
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
