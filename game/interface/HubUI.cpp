/*
 * Runs the hub's remove-ads offer. Start announces the hub and launches a polling routine that
 * keeps re-evaluating whether the button belongs on screen, so a store that becomes ready late or
 * a tutorial finished meanwhile needs no event of its own. A click pays through the price service,
 * and a successful result turns ads off in the save record, which also keeps later checks from
 * showing the button again.
 */
#include "game/interface/HubUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/payments/IStorePriceSeam.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(HubUI);

void HubUI::OnEnable() {
    // Hidden on every enable, until a check finds all conditions met, so the offer does not flash
    // up too early.
    SetButtonShown(false);
    if (engine::Button* b = _removeAdsButton.TryGet()) b->onClick().AddListener(this, &HubUI::OnRemoveAdsButtonClicked);
}

void HubUI::OnDisable() {
    if (engine::Button* b = _removeAdsButton.TryGet()) b->onClick().RemoveListener(this, &HubUI::OnRemoveAdsButtonClicked);
}

void HubUI::Start() {
    OnLoadHub.Invoke();
    if (engine::Text* t = _removeAdsButtonText.TryGet()) t->SetText(engine::Localization::Get("RemoveAds_ButtonText"));
    StartRoutine(CheckRemoveAdsButton());
}

engine::Routine HubUI::CheckRemoveAdsButton() {
    co_await engine::WaitForSeconds(FirstCheckDelay);
    // With the current constants the checks fall at about 0.5 s, 1.5 s, 2.5 s and so on of game
    // time.
    while (true) {
        UpdateRemoveAdsButton();
        co_await engine::WaitForSeconds(CheckPeriod);
    }
}

void HubUI::SetButtonShown(bool shown) {
    if (engine::Button* b = _removeAdsButton.TryGet()) b->gameObject()->SetActive(shown);
}

void HubUI::UpdateRemoveAdsButton() {
    const SaveSystem* save = SaveSystem::Instance();
    // Without a save system the button stays hidden. _removeAdsGood is tested here because the
    // price text below reads through it.
    const bool shown = save && save->Data().Ads.IsAdsEnabled && save->Data().Tutorial.IsHubTutorialCompleted &&
                       IStorePriceSeam::IsReady() && _removeAdsGood;
    SetButtonShown(shown);
    if (!shown) return;
    // The price is set again on each check while the button is shown; if the store has no text for
    // the product, the label is left blank.
    if (engine::Text* t = _removeAdsButtonPrice.TryGet())
        t->SetText(IStorePriceSeam::PriceText(_removeAdsGood->Price.ProductName).value_or(""));
}

void HubUI::OnRemoveAdsButtonClicked() {
    if (!_removeAdsGood) return;
    IPriceService* service = GameServices::PriceService();
    if (!service) {
        engine::Log::Error("HubUI: no price service, ads stay on");
        return;
    }
    const Price price = _removeAdsGood->Price;
    if (!service->CanPay(price)) return;
    // The store may answer after the hub is gone: the record is changed through the save
    // system, the button only through a checked handle.
    const engine::Ref<HubUI> self(this);
    service->Pay(price, [self](const PriceResult& result) {
        if (!result.IsSuccess()) return;
        if (SaveSystem* save = SaveSystem::Instance()) {
            save->Data().Ads.IsAdsEnabled = false;
            // Saved right in the callback, so the purchase does not wait for some later save.
            save->Save();
        }
        if (self) self->SetButtonShown(false);
    });
}

}  // namespace game
