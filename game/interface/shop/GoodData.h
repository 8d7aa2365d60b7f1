#pragma once
// A sellable good: its shop category and panel size, localised name and description, price
// (fixed, or in minutes of earning), what it grants and how the shop presents it.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SpriteAsset.h"
#include "game/foundation/payments/Price.h"
#include "game/interface/shop/EarnSpeedSettings.h"
#include "game/interface/shop/Good.h"
#include "game/interface/shop/ShopCategoriesList.h"
#include "game/interface/shop/ShopPanelSettings.h"

namespace game {

class GoodData : public engine::DataAsset {
public:
    ShopCategories Category = ShopCategories::Scanners;
    ShopPanelSizes PanelSize = ShopPanelSizes::Small;
    std::string Name;
    std::string Desc;
    engine::AssetRef<engine::SpriteAsset> Icon;
    game::Price Price;
    int MinutesPrice = 0;
    EarnSpeedTypes EarnType = EarnSpeedTypes::Default;
    game::Good Good;
    bool OpenFromStart = false;
    bool CanBeChoosen = false;
    bool IsRecommended = false;
    bool HasSaleProfit = false;
    int ProfitPercent = 0;
    engine::AssetRef<EarnSpeedSettings> EarnSettings;

    std::string GetName() const;
    std::string GetDescription() const;
    // Scanners, thermometers, stethoscopes and weapons.
    bool IsUpgradable() const { return static_cast<int>(Category) < 4; }
    bool IsConsumable() const { return Category == ShopCategories::Sprays || Category == ShopCategories::Syringes; }

    void Fields(engine::FieldVisitor& v) override;
};

// A preset of goods for the currency shop.
struct CurrencyShopGoodsPresetData {
    std::vector<engine::AssetRef<GoodData>> Goods;

    void Fields(engine::FieldVisitor& v) { v("Goods", Goods); }
};

}  // namespace game
