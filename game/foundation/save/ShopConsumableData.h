#pragma once
// An older shop record of consumable counts per item number (clamped to the array). Kept for
// the record's shape; unused.
#include <algorithm>
#include <array>

#include "game/foundation/Saturating.h"

namespace game {

struct ShopConsumableData {
    static constexpr int MaxLimit = 16;

    std::array<int, MaxLimit> Amounts{};

    int GetCount(int n) const { return Amounts[Index(n)]; }
    void Add(int n, int count) {
        int& amount = Amounts[Index(n)];
        amount = SaturatingAdd(amount, count);
    }
    // Never below 0.
    void Use(int n, int count) {
        int& amount = Amounts[Index(n)];
        amount = std::max(0, SaturatingSub(amount, count));
    }
    // The index of the k-th non-zero entry, counting from 0; 0 when there are fewer.
    int GetOrderedNotEmptyNumber(int k) const {
        int seen = 0;
        for (int i = 0; i < MaxLimit; ++i) {
            if (Amounts[static_cast<size_t>(i)] == 0) continue;
            if (seen == k) return i;
            ++seen;
        }
        return 0;
    }

    friend bool operator==(const ShopConsumableData&, const ShopConsumableData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Amounts", Amounts);
    }

private:
    static size_t Index(int n) { return static_cast<size_t>(std::clamp(n, 0, MaxLimit - 1)); }
};

}  // namespace game
