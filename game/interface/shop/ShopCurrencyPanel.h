#pragma once
// One soft-currency pack of the hub's Shop tab: icon, amount and price; a paid price credits
// the amount. A pack paid with real money is stored at once, even during the hub tutorial,
// so a purchase is never lost when the app is killed before Play.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/hub/BuyButton.h"
#include "game/interface/shop/CurrencyOfferData.h"

namespace game {

class ShopCurrencyPanel : public engine::Behaviour {
public:
    void Initialize(const engine::AssetRef<CurrencyOfferData>& data);

    const engine::AssetRef<CurrencyOfferData>& Data() const { return _data; }
    BuyButton* buyButton() const { return _buyButton.TryGet(); }

    void Fields(engine::FieldVisitor& v) override {
        v("_icon", _icon);
        v("_amount", _amount);
        v("_buyButton", _buyButton);
        v("_data", _data);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBuyClick();

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _amount;
    engine::Ref<BuyButton> _buyButton;
    engine::AssetRef<CurrencyOfferData> _data;
};

}  // namespace game
