/*
 * Shows the panel for a short time after a balance change, or for as long as one of two mini-games
 * is open. _isShopOpen tells the cases apart: while it is set, balance changes schedule no hide
 * and leaving the currency shop does not close the panel.
 */
#include "game/interface/hub/HardCurrencyResourcePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/payments/IPurchaseSeam.h"
#include "game/interface/PressFeedback.h"

namespace game {

ENGINE_COMPONENT(HardCurrencyResourcePanel);

namespace {

// The mini-games that keep the panel open; start and exit calls for any other value are ignored.
bool ActsOn(MiniGames game) { return game == MiniGames::Buy || game == MiniGames::EnergyGenerator; }

}  // namespace

void HardCurrencyResourcePanel::OnEnable() {
    ResourcePanel::OnEnable();
    if (engine::Button* button = _extraMoneyButton.TryGet())
        button->onClick().AddListener(this, &HardCurrencyResourcePanel::OnExtraMoneyButtonClick);
    StartButtonChecks(UpdateButtonCooldown);
}

void HardCurrencyResourcePanel::OnDisable() {
    ResourcePanel::OnDisable();
    if (engine::Button* button = _extraMoneyButton.TryGet())
        button->onClick().RemoveListener(this, &HardCurrencyResourcePanel::OnExtraMoneyButtonClick);
}

// The button is hidden both when there is no store and when the store is not yet initialized.
void HardCurrencyResourcePanel::CheckButton() {
    if (engine::Button* button = _extraMoneyButton.TryGet()) {
        IPurchaseSeam* store = IPurchaseSeam::Current();
        button->gameObject()->SetActive(store && store->IsInitialized());
    }
}

void HardCurrencyResourcePanel::OnResourceChanged(CurrencyType type, int value) {
    if (type != Type()) return;
    Show();
    UpdateValue(value);
    // While a mini-game holds the panel open, the new value is shown but no hide is scheduled.
    if (_isShopOpen) return;
    // A newer change schedules another hide; the earlier ones still run.
    const engine::Ref<HardCurrencyResourcePanel> self(this);
    // Holds a Ref instead of a plain pointer, because the panel may be destroyed before _showTime
    // has passed.
    _hideTween = engine::Tweens::DelayedCall(_showTime, [self] {
        if (HardCurrencyResourcePanel* panel = self.TryGet()) panel->Hide();
    });
}

void HardCurrencyResourcePanel::OnStartMiniGame(MiniGames game) {
    if (!ActsOn(game)) return;
    _isShopOpen = true;
    // The latest scheduled hide would otherwise close the panel during the mini-game.
    _hideTween.Kill();
    Show();
}

void HardCurrencyResourcePanel::OnExitMiniGame(MiniGames game) {
    if (!ActsOn(game)) return;
    _isShopOpen = false;
    Hide();
}

void HardCurrencyResourcePanel::OnEnterCurrencyShop() { Show(); }

void HardCurrencyResourcePanel::OnExitCurrencyShop() {
    // Inside one of the mini-games the panel stays until OnExitMiniGame hides it.
    if (!_isShopOpen) Hide();
}

void HardCurrencyResourcePanel::OnExtraMoneyButtonClick() {
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Click);
    ClickSound();
    OnExtraHardCurrencyButtonClicked.Invoke();
}

}  // namespace game
