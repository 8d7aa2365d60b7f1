/*
 * Copies a store's product object field by field into the kit's own type, with the receipt
 * supplied by the caller.
 */
#pragma once
// A store's product object as the kit's revenue reports take it.
#include <string>

#include "kit/StoreProduct.h"
#include "services/store/IStoreSdk.h"

namespace game {

inline quorvel::StoreProduct KitStoreProduct(const services::StoreProductObject& object, const std::string& receipt) {
    quorvel::StoreProduct product;
    product.Id = object.StoreId;
    // Mapped by name, so the two enums need not share numeric values; a type outside these three
    // leaves the kit product's initial one.
    switch (object.Type) {
        case services::StoreProductType::Consumable: product.Type = quorvel::StoreProductType::Consumable; break;
        case services::StoreProductType::NonConsumable: product.Type = quorvel::StoreProductType::NonConsumable; break;
        case services::StoreProductType::Subscription: product.Type = quorvel::StoreProductType::Subscription; break;
    }
    product.LocalizedPrice = object.Price;
    product.IsoCurrencyCode = object.Currency;
    product.Receipt = receipt;
    return product;
}

}  // namespace game
