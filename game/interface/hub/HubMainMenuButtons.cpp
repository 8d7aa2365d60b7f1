/*
 * Keeps one tab current: a tab button, a shortage of money and the start of the hub all end in
 * OnHubMenuButtonClick, which updates the buttons and then announces the tab if it changed.
 */
#include "game/interface/hub/HubMainMenuButtons.h"

#include "engine/core/Registry.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubHelicopterHolder.h"
#include "game/interface/hub/HubHelicopterWeaponHolder.h"
#include "game/interface/hub/MoneyResourcePanel.h"

namespace game {

ENGINE_COMPONENT(HubMainMenuButtons);

void HubMainMenuButtons::Awake() {
    ListenWhileEnabled(HubMainMenuButton::OnHubMainButtonClick, &HubMainMenuButtons::OnHubMenuButtonClick);
    ListenWhileEnabled(MoneyResourcePanel::OnExtraMoneyButtonClicked, &HubMainMenuButtons::OpenShop);
    ListenWhileEnabled(HubHelicopterHolder::OnNotEnoughSoftCurrency, &HubMainMenuButtons::OpenShop);
    ListenWhileEnabled(HubHelicopterWeaponHolder::OnNotEnoughSoftCurrency, &HubMainMenuButtons::OpenShop);
}

void HubMainMenuButtons::Start() { StartRoutine(OpenFirstTab()); }

engine::Routine HubMainMenuButtons::OpenFirstTab() {
    // An announcement made straight from Start could come before other objects have begun to
    // listen.
    co_await engine::NextFrame();
    // _category starts as Home, so Helicopters counts as a change and is announced; asking for
    // Home here would stop at the check for the current tab.
    OnHubMenuButtonClick(HubMenuCategories::Helicopters);
}

void HubMainMenuButtons::OnHubMenuButtonClick(HubMenuCategories category) {
    for (const engine::Ref<HubMainMenuButton>& ref : _buttons)
        if (HubMainMenuButton* button = ref.TryGet()) button->ChangeChooseStatus(button->Category() == category);
    // The buttons above are updated even for the current tab; only the announcement is skipped.
    if (category == _category) return;
    _category = category;
    OnUpdateHubCategory.Invoke(category);
}

void HubMainMenuButtons::OpenShop() {
    const SaveSystem* save = SaveSystem::Instance();
    // With no save system the shop opens as it does outside a tutorial.
    if (save && save->IsTutorial()) return;
    OnHubMenuButtonClick(HubMenuCategories::Shop);
}

}  // namespace game
