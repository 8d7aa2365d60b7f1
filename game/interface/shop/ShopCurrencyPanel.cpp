/*
 * Shows one currency pack and sells it. Initialize stores the pack and fills the widgets; a click
 * on the buy button then checks the price service, starts the payment and leaves the crediting to
 * its callback. The soft currency is added only once a successful result arrives, never at the
 * click.
 */
#include "game/interface/shop/ShopCurrencyPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteAsset.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(ShopCurrencyPanel);

void ShopCurrencyPanel::OnEnable() {
    if (BuyButton* b = _buyButton.TryGet()) b->OnClick.Add(this, &ShopCurrencyPanel::OnBuyClick);
}

void ShopCurrencyPanel::OnDisable() {
    if (BuyButton* b = _buyButton.TryGet()) b->OnClick.Remove(this, &ShopCurrencyPanel::OnBuyClick);
}

void ShopCurrencyPanel::Initialize(const engine::AssetRef<CurrencyOfferData>& data) {
    // Stored before the null check, so after an empty pack a click finds no data and buys nothing.
    _data = data;
    if (!data) return;
    if (engine::Image* icon = _icon.TryGet())
        if (const engine::SpriteAsset* sprite = data->Icon.TryGet()) icon->SetSprite(sprite->name());
    if (engine::Text* t = _amount.TryGet()) t->SetText(std::to_string(data->Amount));
    if (BuyButton* b = _buyButton.TryGet()) b->Initialize(data->Price, false, 0);
}

void ShopCurrencyPanel::OnBuyClick() {
    if (!_data) return;
    IPriceService* service = GameServices::PriceService();
    if (!service) {
        engine::Log::Error("ShopCurrencyPanel: no price service, nothing is bought");
        return;
    }
    // A price that cannot be paid does nothing: no shortage event, no shop redirect.
    if (!service->CanPay(_data->Price)) return;
    // The answer may come after the hub is gone: crediting needs only the pack, not the panel.
    const engine::AssetRef<CurrencyOfferData> data = _data;
    service->Pay(_data->Price, [data](const PriceResult& result) {
        // A failed or abandoned payment ends here, with nothing credited and no sound.
        if (!result.IsSuccess() || !data) return;
        // Fetched when the answer arrives rather than captured at the click, so no old pointer is
        // kept across the wait.
        SaveSystem* save = SaveSystem::Instance();
        if (!save) return;
        save->Resources().Add(CurrencyType::Soft, data->Amount);
        if (SoundSystem* sound = SoundSystem::Instance()) sound->Buy();
        // A pack bought through IAP is saved at once, even in a tutorial; other prices use the
        // save that respects the tutorial. Either way the currency is added first, so the save
        // includes it.
        if (data->Price.IsIAP())
            save->Save();
        else
            save->SaveIfNotTutorial();
    });
}

}  // namespace game
