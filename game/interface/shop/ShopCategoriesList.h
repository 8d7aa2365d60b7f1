#pragma once
// The shop's categories and the localisation keys of their names.
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"

namespace game {

// No 7: the value was retired.
ENGINE_ENUM(ShopCategories, int, Scanners = 0, Thermometers = 1, Stethoscopes = 2, Weapons = 3, Sprays = 4, Syringes = 5,
            Vaccines = 6, Money = 8);

struct ShopCategory {
    ShopCategories Category = ShopCategories::Scanners;
    std::string LocalizationCode;

    void Fields(engine::FieldVisitor& v) {
        v("Category", Category);
        v("LocalizationCode", LocalizationCode);
    }
};

class ShopCategoriesList : public engine::DataAsset {
public:
    std::vector<ShopCategory> Categories;

    void Fields(engine::FieldVisitor& v) override { v("Categories", Categories); }
};

}  // namespace game
