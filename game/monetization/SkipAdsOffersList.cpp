/*
 * Checks the list when the asset is enabled and looks packs up by using the kind's value as index.
 * Get relies on the order that OnEnable checks.
 */
#include "game/monetization/SkipAdsOffersList.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(SkipAdsOffersList);

void SkipAdsOffersList::OnEnable() {
    for (size_t i = 0; i < SkipAdsOffers.size(); ++i) {
        const SkipAdsOfferSO* offer = SkipAdsOffers[i].TryGet();
        // Empty slots pass here and surface in Get; a pack whose kind has value 2 is rejected at
        // index 1.
        if (offer && static_cast<size_t>(offer->Type) != i)
            Reject(fmt::format("SkipAdsOffers[{}]", i),
                   fmt::format("holds the {} pack: each pack stands at its kind's index", engine::EnumName(offer->Type)));
    }
}

const SkipAdsOfferSO* SkipAdsOffersList::Get(SkipAdsTypes type) const {
    const auto index = static_cast<size_t>(type);
    const SkipAdsOfferSO* offer = index < SkipAdsOffers.size() ? SkipAdsOffers[index].TryGet() : nullptr;
    if (!offer) engine::Log::Error(fmt::format("SkipAdsOffersList '{}': no {} pack", name(), engine::EnumName(type)));
    return offer;
}

}  // namespace game
