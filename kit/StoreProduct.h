#pragma once
// A store product as the kit reads it from the platform's in-app purchasing service. The
// receipt is a secret: it never goes to a log.
#include <string>

#include "engine/net/Decimal.h"
#include "kit/IapRevenueData.h"

namespace quorvel {

struct StoreProduct {
    std::string Id;
    StoreProductType Type = StoreProductType::Consumable;
    engine::Decimal LocalizedPrice;
    std::string IsoCurrencyCode;
    std::string Receipt;
};

}  // namespace quorvel
