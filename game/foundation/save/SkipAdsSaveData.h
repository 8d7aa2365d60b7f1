#pragma once
// Skip-ad tokens: how many the player holds, whether they never run out, and the packs bought.
// The count never goes below 0 and the infinite flag, once set, stays set.
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace game {

ENGINE_ENUM(SkipAdsTypes, int, Small = 0, Medium = 1, Big = 2, Extra = 3, Infinite = 4);

class SkipAdsOfferSO;

struct SkipAdsSaveData {
    bool IsInfiniteSkipAds = false;
    int SkipAdsAmount = 0;
    std::vector<SkipAdsTypes> BuyedSkipAds;  // packs bought, in order

    // The new token count after every change.
    static inline engine::Event<int> OnUpdateSkipAdsAmount;

    // Spends one token (none with the infinite flag, which changes nothing and raises nothing);
    // false when the player holds none.
    bool TryToUseSkipAds();
    bool HasSkipAds() const { return IsInfiniteSkipAds || SkipAdsAmount > 0; }
    // Adds tokens and announces the new count; the count sticks at the int maximum. A negative
    // amount is refused: tokens are only ever spent one by one.
    void AddSkipAds(int amount);
    // Records a bought pack; an infinite pack sets the flag. The pack's tokens are added apart.
    void OnBuySkipAdsOffer(const SkipAdsOfferSO& offer);
    // The skip-ads offer may show: no tokens left and none without limit.
    bool IsReadyToShowOffer() const { return !IsInfiniteSkipAds && SkipAdsAmount <= 0; }

    friend bool operator==(const SkipAdsSaveData&, const SkipAdsSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("IsInfiniteSkipAds", IsInfiniteSkipAds);
        a("SkipAdsAmount", SkipAdsAmount);
        a("BuyedSkipAds", BuyedSkipAds);
    }
};

}  // namespace game
