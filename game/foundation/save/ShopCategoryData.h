#pragma once
// An older shop record of one item category: ownership and level per model, and the chosen
// model. Model numbers are clamped to the arrays. Kept for the record's shape; unused.
#include <algorithm>
#include <array>

#include "game/foundation/GlobalConstants.h"

namespace game {

struct ShopCategoryData {
    static constexpr int MaxLimit = 16;

    std::array<bool, MaxLimit> IsOpen{};
    std::array<int, MaxLimit> Levels{};
    int ChoosenModel = -1;

    int GetModelLevel(int n) const { return Levels[Index(n)]; }
    bool GetIsOpenForModel(int n) const { return IsOpen[Index(n)]; }
    void SetIsOpenForModel(int n, bool open) { IsOpen[Index(n)] = open; }
    int GetChoosenModelLevel() const { return GetModelLevel(ChoosenModel); }
    bool IsModelOnMax(int n) const { return GetModelLevel(n) >= GlobalConstants::NewToolsMaxUpgradeLevel; }

    friend bool operator==(const ShopCategoryData&, const ShopCategoryData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("IsOpen", IsOpen);
        a("Levels", Levels);
        a("ChoosenModel", ChoosenModel);
    }

private:
    static size_t Index(int n) { return static_cast<size_t>(std::clamp(n, 0, MaxLimit - 1)); }
};

}  // namespace game
