#pragma once
// The price button of the hub's tabs and currency packs: a currency price, rewarded-ad marks
// or a store price, whichever the price is. A press of an active button raises the static
// OnBuyButtonClick and then the button's own OnClick, which its owner listens to.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/payments/Price.h"
#include "game/monetization/RewardedAdIcons.h"

namespace game {

class BuyButton : public engine::Behaviour {
public:
    // (price, is an upgrade)
    static inline engine::Event<const Price&, bool> OnBuyButtonClick;
    engine::Event<> OnClick;

    void Initialize(const Price& price, bool isUpgrade, int watchedRewardeds);
    // Not interactable and ignoring presses / the reverse.
    void Lock();
    void Unlock();

    const Price& CurrentPrice() const { return _price; }
    bool IsUpgrade() const { return _isUpgrade; }
    engine::Button* button() const { return _button.TryGet(); }
    // The rewarded marks now shown.
    const std::vector<engine::Ref<engine::GameObject>>& RewardedMarks() const { return _rewardedMarks; }

    void Fields(engine::FieldVisitor& v) override {
        v("_button", _button);
        v("_currencyState", _currencyState);
        v("_hardCurrencyIcon", _hardCurrencyIcon);
        v("_actionText", _actionText);
        v("_priceGameMoneyText", _priceGameMoneyText);
        v("_rewardedState", _rewardedState);
        v("_rewardedMarksContainer", _rewardedMarksContainer);
        v("_rewardedAction", _rewardedAction);
        v("_rewardedStatePrefab", _rewardedStatePrefab);
        v("_rewardedIcons", _rewardedIcons);
        v("_rewardedOff", _rewardedOff);
        v("_iapState", _iapState);
        v("_priceIAPText", _priceIAPText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClick();
    void ShowCurrencyState();
    void ShowRewardedState();
    void ShowIapState();
    static void SetShown(const engine::Ref<engine::GameObject>& state, bool shown);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _currencyState;
    engine::Ref<engine::Image> _hardCurrencyIcon;
    engine::Ref<engine::Text> _actionText;
    engine::Ref<engine::Text> _priceGameMoneyText;
    engine::Ref<engine::GameObject> _rewardedState;
    engine::Ref<engine::Transform> _rewardedMarksContainer;
    engine::Ref<engine::Text> _rewardedAction;
    engine::PrefabRef _rewardedStatePrefab;
    engine::AssetRef<RewardedAdIcons> _rewardedIcons;
    std::string _rewardedOff;
    engine::Ref<engine::GameObject> _iapState;
    engine::Ref<engine::Text> _priceIAPText;

    std::vector<engine::Ref<engine::GameObject>> _rewardedMarks;
    Price _price;
    int _rewardedCounter = 0;
    bool _isActive = false;
    bool _isUpgrade = false;
};

}  // namespace game
