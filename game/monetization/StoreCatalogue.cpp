/*
 * Checks the product table when the asset is enabled, then answers lookups by product or store
 * identifier and converts the table for the store library. The lookups return the first match, so
 * they depend on the uniqueness that OnEnable checks.
 */
#include "game/monetization/StoreCatalogue.h"

#include <algorithm>
#include <set>

#include "engine/core/Enum.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(StoreCatalogue);

void StoreCatalogue::OnEnable() {
    std::set<std::string> ids;
    for (size_t i = 0; i < Products.size(); ++i) {
        const std::string where = "Products[" + std::to_string(i) + "]";
        // An empty identifier is reported as missing and never enters the set, so two empty ones
        // are not also called duplicates.
        if (Products[i].StoreId.empty()) Reject(where + ".StoreId", "every product needs its store identifier");
        else if (!ids.insert(Products[i].StoreId).second) Reject(where + ".StoreId", "'" + Products[i].StoreId + "' is used twice");
    }
    // Walks the enum rather than the table, because a product without an entry can only be noticed
    // from this side.
    for (ShopProductNames product : engine::EnumValues<ShopProductNames>()) {
        const auto n = std::count_if(Products.begin(), Products.end(),
                                     [product](const StoreCatalogueEntry& e) { return e.Product == product; });
        if (n != 1)
            Reject("Products", std::string(engine::EnumName(product)) + (n == 0 ? " has no entry" : " has more than one entry"));
    }
}

// The pointer leads into Products and is valid only until that vector changes.
const StoreCatalogueEntry* StoreCatalogue::Find(ShopProductNames product) const {
    const auto it = std::find_if(Products.begin(), Products.end(), [product](const auto& e) { return e.Product == product; });
    return it == Products.end() ? nullptr : &*it;
}

const StoreCatalogueEntry* StoreCatalogue::FindByStoreId(const std::string& storeId) const {
    const auto it = std::find_if(Products.begin(), Products.end(), [&](const auto& e) { return e.StoreId == storeId; });
    return it == Products.end() ? nullptr : &*it;
}

std::vector<services::StoreProductDefinition> StoreCatalogue::Definitions() const {
    std::vector<services::StoreProductDefinition> out;
    // The enum name becomes the product's own id, with the store identifier beside it, so renaming
    // an enum value changes the id given to the store library.
    for (const StoreCatalogueEntry& e : Products) out.push_back({std::string(engine::EnumName(e.Product)), e.StoreId, e.Type});
    return out;
}

}  // namespace game
