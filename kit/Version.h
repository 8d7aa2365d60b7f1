#pragma once
#include <string>

namespace quorvel {

// The kit's version text, set once at start from the settings asset.
struct Version {
    static inline std::string version;
};

}  // namespace quorvel
