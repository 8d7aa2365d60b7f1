#pragma once
// The skip-ad packs, one per pack kind and in the kinds' order, so a kind's value is its index.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/SkipAdsOfferSO.h"

namespace game {

class SkipAdsOffersList : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<SkipAdsOfferSO>> SkipAdsOffers;

    // The pack of a kind; nullptr (logged) when the list has none at its index.
    const SkipAdsOfferSO* Get(SkipAdsTypes type) const;

    void Fields(engine::FieldVisitor& v) override { v("SkipAdsOffers", SkipAdsOffers); }

protected:
    void OnEnable() override;
};

}  // namespace game
