#pragma once
// The hub's Shop tab: each time it is shown it fills its currency-pack panels with the offers
// of the same index. Panels without an offer (or offers without a panel) are left alone.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/interface/hub/HubCategoryWindow.h"
#include "game/interface/shop/CurrencyOfferData.h"
#include "game/interface/shop/ShopCurrencyPanel.h"

namespace game {

class HubShopWindow : public HubCategoryWindow {
public:
    void ChangeActiveStatus(bool status) override;

    void Fields(engine::FieldVisitor& v) override {
        HubCategoryWindow::Fields(v);
        v("_offers", _offers);
        v("_panels", _panels);
    }

private:
    std::vector<engine::AssetRef<CurrencyOfferData>> _offers;
    std::vector<engine::Ref<ShopCurrencyPanel>> _panels;
};

}  // namespace game
