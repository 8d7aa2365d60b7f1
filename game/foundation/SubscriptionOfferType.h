#pragma once
// Subscription offers.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(SubscriptionOfferType, int, Premium = 0);

}  // namespace game
