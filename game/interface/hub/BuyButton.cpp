/*
 * Draws one price in one of three state objects and turns presses into events. Initialize stores
 * the price and the watched count, hides all three states and shows the one that fits. The click
 * handler, bound while the component is enabled, later sends that same stored price. _isActive
 * gates it and starts false, so presses are dropped until Initialize or Unlock sets it.
 */
#include "game/interface/hub/BuyButton.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/TapticTypes.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/payments/IStorePriceSeam.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(BuyButton);

void BuyButton::OnEnable() {
    if (engine::Button* b = _button.TryGet()) b->onClick().AddListener(this, &BuyButton::OnButtonClick);
}

void BuyButton::OnDisable() {
    if (engine::Button* b = _button.TryGet()) {
        // Every binding made by code, not only this one's: a disabled price button asks nothing.
        b->onClick().RemoveAllListeners();
        engine::Tweens::CompleteTarget(b->transform());
    }
}

void BuyButton::SetShown(const engine::Ref<engine::GameObject>& state, bool shown) {
    if (engine::GameObject* g = state.TryGet()) g->SetActive(shown);
}

void BuyButton::Initialize(const Price& price, bool isUpgrade, int watchedRewardeds) {
    _price = price;
    _isActive = true;
    _isUpgrade = isUpgrade;
    _rewardedCounter = watchedRewardeds;
    SetShown(_currencyState, false);
    SetShown(_rewardedState, false);
    SetShown(_iapState, false);
    // An upgrade takes the currency look whatever its price type is, so the switch below is for
    // purchases only.
    if (isUpgrade) {
        ShowCurrencyState();
        return;
    }
    switch (price.Type) {
        case PriceType::SoftCurrency:
        case PriceType::HardCurrency: ShowCurrencyState(); break;
        case PriceType::Ads: ShowRewardedState(); break;
        case PriceType::InAppPurchase: ShowIapState(); break;
    }
}

void BuyButton::ShowCurrencyState() {
    SetShown(_currencyState, true);
    if (engine::Text* t = _actionText.TryGet())
        t->SetText(engine::Localization::Get(_isUpgrade ? "BuyButton_Upgrade" : "BuyButton_Buy"));
    // An amount of 500 reads "500$" in soft currency and plain "500" for any other type that
    // reaches this state.
    if (engine::Text* t = _priceGameMoneyText.TryGet())
        t->SetText(std::to_string(_price.Amount) + (_price.Type == PriceType::SoftCurrency ? "$" : ""));
}

void BuyButton::ShowRewardedState() {
    SetShown(_rewardedState, true);
    // The list is emptied together with the container, so RewardedMarks() never mixes marks of an
    // earlier price with the new ones.
    _rewardedMarks.clear();
    if (engine::Transform* container = _rewardedMarksContainer.TryGet()) {
        // Walks from the last child to the first, so the indexes still to visit stay valid even if
        // a destroyed child leaves the container at once.
        for (int i = container->childCount(); i-- > 0;) Destroy(container->GetChild(i)->gameObject());
        const SaveSystem* save = SaveSystem::Instance();
        const bool skipAds = save && (save->Data().SkipAds.SkipAdsAmount > 0 || save->Data().SkipAds.IsInfiniteSkipAds);
        for (int i = 0; i < _price.Amount; ++i) {
            if (!_rewardedStatePrefab) break;
            engine::GameObject* mark = engine::Instantiate(_rewardedStatePrefab, container);
            if (!mark) continue;
            if (auto* image = mark->GetComponentInChildren<engine::Image>(true)) {
                // Watched ads come first: with an amount of 3 and a counter of 1, mark 0 gets the
                // _rewardedOff sprite, while marks 1 and 2 get the icon picked by skipAds.
                if (i < _rewardedCounter) image->SetSprite(_rewardedOff);
                else if (_rewardedIcons) image->SetSprite(_rewardedIcons->GetIcon(skipAds));
            }
            _rewardedMarks.emplace_back(mark);
        }
    }
    if (engine::Text* t = _rewardedAction.TryGet()) t->SetText(engine::Localization::Get("Rewarded_FreeMoney"));
}

void BuyButton::ShowIapState() {
    SetShown(_iapState, true);
    // The store may have no price text for the product; the localized "IAP_NotInitialized" text
    // then stands in for it.
    if (engine::Text* t = _priceIAPText.TryGet())
        t->SetText(IStorePriceSeam::PriceText(_price.ProductName).value_or(engine::Localization::Get("IAP_NotInitialized")));
}

void BuyButton::Lock() {
    _isActive = false;
    if (engine::Button* b = _button.TryGet()) b->SetInteractable(false);
}

void BuyButton::Unlock() {
    _isActive = true;
    if (engine::Button* b = _button.TryGet()) b->SetInteractable(true);
}

void BuyButton::OnButtonClick() {
    if (!_isActive) return;
    if (engine::Button* b = _button.TryGet()) {
        engine::Transform* t = b->transform();
        // Finishes the animation of an earlier press first, so quick presses don't leave two
        // tweens pulling at the same scale. The new one grows to 1.05 in 0.1 s, then gives the
        // haptic and returns to 1.0 in another 0.1 s.
        engine::Tweens::CompleteTarget(t);
        engine::DOScale(t, 1.05f, 0.1f).OnComplete([t] {
            if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Click);
            engine::DOScale(t, 1.0f, 0.1f);
        });
    }
    // Copies: a listener may initialise this button again.
    const Price price = _price;
    const bool isUpgrade = _isUpgrade;
    OnBuyButtonClick.Invoke(price, isUpgrade);
    OnClick.Invoke();
}

}  // namespace game
