#pragma once
// Special offers; indexes PurchasesData::SpecialOffers.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(SpecialOfferType, int, RemoveAds = 0, RemoveAdsExtra = 1, Money = 2, MoneyKing = 3, InfiniteUV = 4, Armor = 5,
                SpraysAndSyringes = 6, Blood = 7);

}  // namespace game
