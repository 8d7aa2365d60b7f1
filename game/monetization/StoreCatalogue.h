#pragma once
// The purchasing library's catalogue: the store identifier and kind of every product the game
// sells. Every product has exactly one entry, and no two share a store identifier.
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/ShopProductNames.h"
#include "services/store/IStoreSdk.h"

namespace game {

struct StoreCatalogueEntry {
    ShopProductNames Product = ShopProductNames::Money_1;
    std::string StoreId;
    services::StoreProductType Type = services::StoreProductType::Consumable;

    void Fields(engine::FieldVisitor& v) {
        v("Product", Product);
        v("StoreId", StoreId);
        v("Type", Type);
    }
};

class StoreCatalogue : public engine::DataAsset {
public:
    std::vector<StoreCatalogueEntry> Products;

    // The entry of a product, or of a store identifier; nullptr when there is none.
    const StoreCatalogueEntry* Find(ShopProductNames product) const;
    const StoreCatalogueEntry* FindByStoreId(const std::string& storeId) const;
    // What the store library is initialised with.
    std::vector<services::StoreProductDefinition> Definitions() const;

    void Fields(engine::FieldVisitor& v) override { v("Products", Products); }

protected:
    void OnEnable() override;
};

}  // namespace game
