#pragma once
// One purchase, copied by value wherever it goes. Payload, Data and Signature are secrets:
// they never go to a log.
#include <string>

#include "engine/core/Enum.h"
#include "engine/net/Decimal.h"

namespace quorvel {

ENGINE_ENUM(StoreProductType, int, Consumable, NonConsumable, Subscription);

struct IapRevenueData {
    StoreProductType ProductType = StoreProductType::Consumable;
    std::string ProductID;
    float UsdPrice = 0.0f;
    engine::Decimal LocalizedPrice;
    std::string CurrencyCode;
    int Quantity = 1;
    std::string Payload;
    std::string Data;
    std::string Signature;
    std::string TransactionID;
};

}  // namespace quorvel
