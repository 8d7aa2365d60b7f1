#pragma once
// Initial offers; indexes PurchasesData::InitialOffers.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(InitialOfferType, int, Premium = 0);

}  // namespace game
