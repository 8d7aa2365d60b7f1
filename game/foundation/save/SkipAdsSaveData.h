#pragma once
// Skip-ad tokens: how many the player holds, whether they never run out, and the packs bought.
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace game {

ENGINE_ENUM(SkipAdsTypes, int, Small = 0, Medium = 1, Big = 2, Extra = 3, Infinite = 4);

struct SkipAdsSaveData {
    bool IsInfiniteSkipAds = false;
    int SkipAdsAmount = 0;
    std::vector<SkipAdsTypes> BuyedSkipAds;  // packs bought, in order

    // The new token count after every change.
    static inline engine::Event<int> OnUpdateSkipAdsAmount;

    friend bool operator==(const SkipAdsSaveData&, const SkipAdsSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("IsInfiniteSkipAds", IsInfiniteSkipAds);
        a("SkipAdsAmount", SkipAdsAmount);
        a("BuyedSkipAds", BuyedSkipAds);
    }
};

}  // namespace game
