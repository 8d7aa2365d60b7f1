/*
 * Adds a button to the resource panel and hands its presses on as a static event. The base class
 * runs the repeating check, which calls CheckButton here to decide whether the button is visible.
 */
#include "game/interface/hub/MoneyResourcePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/foundation/payments/IPurchaseSeam.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(MoneyResourcePanel);

void MoneyResourcePanel::OnEnable() {
    ResourcePanel::OnEnable();
    if (engine::Button* button = _extraMoneyButton.TryGet()) {
        // Hidden on every enable until the next check decides, which can take up to
        // UpdateButtonCooldown seconds.
        button->gameObject()->SetActive(false);
        button->onClick().AddListener(this, &MoneyResourcePanel::OnExtraMoneyButtonClick);
    }
    StartButtonChecks(UpdateButtonCooldown);
}

void MoneyResourcePanel::OnDisable() {
    ResourcePanel::OnDisable();
    if (engine::Button* button = _extraMoneyButton.TryGet())
        button->onClick().RemoveListener(this, &MoneyResourcePanel::OnExtraMoneyButtonClick);
}

void MoneyResourcePanel::CheckButton() {
    if (engine::Button* button = _extraMoneyButton.TryGet()) {
        // Store and save are looked up anew on each check, so either may appear late; while one is
        // absent the button stays hidden.
        IPurchaseSeam* store = IPurchaseSeam::Current();
        const SaveSystem* save = SaveSystem::Instance();
        button->gameObject()->SetActive(store && store->IsInitialized() && save && !save->IsTutorial());
    }
}

void MoneyResourcePanel::OnExtraMoneyButtonClick() { OnExtraMoneyButtonClicked.Invoke(); }

}  // namespace game
