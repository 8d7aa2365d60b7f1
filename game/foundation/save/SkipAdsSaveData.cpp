/*
 * Spends and grants skip-ad tokens and records bought packs. Changes to the count are announced
 * after the member is updated, so listeners that read the record see the same number.
 */
#include "game/foundation/save/SkipAdsSaveData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/SkipAdsOfferSO.h"

namespace game {

bool SkipAdsSaveData::TryToUseSkipAds() {
    // Tested before the count, so an infinite holder succeeds even with 0 tokens.
    if (IsInfiniteSkipAds) return true;
    if (SkipAdsAmount <= 0) return false;
    --SkipAdsAmount;
    engine::Log::Info("Используем скипитс, осталось " + std::to_string(SkipAdsAmount));
    OnUpdateSkipAdsAmount.Invoke(SkipAdsAmount);
    return true;
}

void SkipAdsSaveData::AddSkipAds(int amount) {
    if (amount < 0) {
        engine::Log::Error("SkipAdsSaveData: a grant of " + std::to_string(amount) + " skip-ad tokens is refused");
        return;
    }
    // A damaged record's negative count starts again from none.
    SkipAdsAmount = SaturatingAdd(std::max(SkipAdsAmount, 0), amount);
    OnUpdateSkipAdsAmount.Invoke(SkipAdsAmount);
}

void SkipAdsSaveData::OnBuySkipAdsOffer(const SkipAdsOfferSO& offer) {
    // Repeated purchases are kept as separate entries.
    BuyedSkipAds.push_back(offer.Type);
    if (offer.IsInfinite) IsInfiniteSkipAds = true;
}

}  // namespace game
