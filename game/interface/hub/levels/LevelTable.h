#pragma once
// Lookups into the level feature's designer tables: an index clamped to the table, and an
// empty table logged once and answered with nothing, so no lookup reads past an array.
#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace game {

// The entry at `index` clamped to the table; nullptr for an empty table, which is logged the
// first time (`reported` remembers it for the table's owner).
template <class T>
const T* ClampedEntry(const std::vector<T>& table, int index, bool& reported, std::string_view what) {
    if (table.empty()) {
        if (!reported) engine::Log::Errorf("{}: the table is empty", what);
        reported = true;
        return nullptr;
    }
    const int last = static_cast<int>(std::min<size_t>(table.size() - 1, static_cast<size_t>(std::numeric_limits<int>::max())));
    return &table[static_cast<size_t>(std::clamp(index, 0, last))];
}

// The entry at `index` exactly; nullptr (logged) for an index outside the table.
template <class T>
const T* EntryAt(const std::vector<T>& table, int index, std::string_view what) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) {
        engine::Log::Errorf("{}: no entry {} in a table of {}", what, index, table.size());
        return nullptr;
    }
    return &table[static_cast<size_t>(index)];
}

}  // namespace game
