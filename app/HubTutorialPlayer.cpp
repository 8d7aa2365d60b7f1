/*
 * Each call to Play settles the purchase pending from an earlier tap, picks the next control,
 * works out whether that control buys an upgrade, and taps it. Only the pending purchase (its
 * name, the balance to compare with and the time it was recorded) survives between calls. Windows,
 * cells and the tutorial stage are looked up again in the active scene every time, so no pointer
 * to them is held across a scene change. A purchase is recognised by polling the save's soft
 * currency, so Play has to keep being called for it to be printed.
 */
#include "app/HubTutorialPlayer.h"

#include <string>

#include "app/Autoplayer.h"
#include "app/FindInScene.h"
#include "app/ScreenTouch.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubCategoryWindow.h"
#include "game/interface/hub/HubHelicopterWindow.h"
#include "game/interface/hub/HubWeaponUICell.h"
#include "game/interface/hub/HubWeaponsWindow.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace heli_app {
namespace {

// The hub menu's tab buttons and weapon category buttons carry the enumeration's names.
std::string TabName(game::HubMenuCategories category) { return std::string(engine::EnumName(category)) + "Tab"; }
// Both results are keys for GameObject::Find, so the enumerator and the scene object have to be
// renamed together: Home, for instance, gives "HomeTab".
std::string CategoryButtonName(game::WeaponTypes type) { return std::string(engine::EnumName(type)) + "CategoryButton"; }

bool IsWindowShown(game::HubMenuCategories category) {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (const game::HubCategoryWindow* window : root->GetComponentsInChildren<game::HubCategoryWindow>())
            if (window->Category() == category) return window->IsShown();
    // A category without a window counts as not shown, which makes OnTab ask for its tab.
    return false;
}

// The tab first when another one is up, then the control on it.
engine::GameObject* OnTab(game::HubMenuCategories category, const std::string& control) {
    // Reaching a control can take two taps: with Home up, UpgradeWeapon first yields "WeaponsTab",
    // and a later call yields the upgrade button once the Weapons window reports itself shown.
    return engine::GameObject::Find(IsWindowShown(category) ? control : TabName(category));
}

// The model the Weapons tab previews (its upgrade button's); none without one.
const game::WeaponSettings* PreviewedWeapon() {
    const auto* window = FindInActiveScene<game::HubWeaponsWindow>();
    if (!window) return nullptr;
    // The first chosen cell decides; references that no longer resolve are skipped.
    for (const engine::Ref<game::HubWeaponUICell>& ref : window->Cells())
        if (const game::HubWeaponUICell* cell = ref.TryGet(); cell && cell->IsChoosen()) return cell->Config().TryGet();
    return nullptr;
}

}  // namespace

game::TutorialStage* HubTutorialPlayer::Stage() { return FindInActiveScene<game::TutorialStage>(); }

bool HubTutorialPlayer::Runs() {
    const game::SaveSystem* save = game::SaveSystem::Instance();
    if (!save || !save->IsHubTutorial()) return false;
    const auto* controller = FindInActiveScene<game::TutorialController>();
    const game::TutorialStagesList* list = controller ? controller->StagesList() : nullptr;
    // The cast keeps the comparison signed, so an index of -1 counts as before the first stage
    // instead of wrapping to a huge number. With four stages, index 3 still runs and index 4 does
    // not.
    return list && Stage() && controller->CurrentStageIndex() < static_cast<int>(list->Stages.size());
}

engine::GameObject* HubTutorialPlayer::NextTap() {
    const game::TutorialStage* stage = Stage();
    // A stage that exists but is not active gives no config, so nothing is tapped between stages.
    const game::TutorialStageConfig* config = stage && stage->IsActive() ? stage->Config() : nullptr;
    if (!config) return nullptr;
    using Action = game::TutorialActionTypes;
    using Tab = game::HubMenuCategories;
    switch (config->ExpectedAction) {
        case Action::ChooseHubCategory: return engine::GameObject::Find(TabName(config->HubCategory));
        case Action::UpgradeHelicopter: return OnTab(Tab::Helicopters, HelicopterUpgradeButton);
        case Action::ChooseWeaponCategory: return OnTab(Tab::Weapons, CategoryButtonName(config->WeaponCategory));
        // A category opens previewing its equipped model, and the tutorial locks the cells:
        // the button upgrades the equipped model.
        case Action::UpgradeWeapon: return OnTab(Tab::Weapons, WeaponUpgradeButton);
        case Action::TapPlay: return OnTab(Tab::Home, PlayButton);
        default: return nullptr;
    }
}

// Play calls this before tapping, so the level read here is the one held before that tap can
// change it.
std::string HubTutorialPlayer::UpgradeOf(const engine::GameObject& control) {
    game::SaveSystem* save = game::SaveSystem::Instance();
    if (!save) return {};
    game::HelicoptersSaveData& helicopters = save->Data().Helicopters;
    if (control.name() == HelicopterUpgradeButton) {
        const auto* window = FindInActiveScene<game::HubHelicopterWindow>();
        const game::HelicopterSetting* shown = window ? window->CurrentConfig().TryGet() : nullptr;
        if (!shown) return {};
        const int level = helicopters.GetHelicopterData(shown->Type).Upgrades.GetLevel(game::HelicopterUpgradeTypes::General);
        return Autoplayer::UpgradeName("Helicopter " + std::string(engine::EnumName(shown->Type)), level);
    }
    if (control.name() == WeaponUpgradeButton) {
        const game::WeaponSettings* weapon = PreviewedWeapon();
        if (!weapon) return {};
        // Weapon levels are kept per helicopter: this reads the active one's, while the branch
        // above reads the helicopter shown in the window.
        const int level = helicopters.GetActiveHelicopterData().GetWeaponData(weapon->Type).GetLevel(weapon->Model);
        return Autoplayer::UpgradeName("Weapon " + weapon->name(), level);
    }
    // Tabs and category buttons end here, so tapping them on the way to an upgrade starts no
    // purchase.
    return {};
}

void HubTutorialPlayer::ReportPurchase(double now) {
    if (_purchase.empty()) return;
    const game::SaveSystem* save = game::SaveSystem::Instance();
    // Without a save the balance counts as unchanged, leaving only the time limit to end the wait.
    const int balance = save ? save->Data().Resources.SoftCurrency() : _balanceBefore;
    if (balance != _balanceBefore) {
        // The price is the drop in balance: 500 before and 380 now prints 120 spent and 380 left.
        Autoplayer::PrintPurchase(_purchase, _balanceBefore - balance, balance);
    } else if (now - _purchaseSince < Autoplayer::PurchaseWaitSeconds) {
        return;
    }
    // Reached after printing or once the wait has run out; in the second case the purchase is
    // dropped without a line.
    _purchase.clear();
}

bool HubTutorialPlayer::Play(double now) {
    // This comes first because a successful tap below may overwrite the pending purchase.
    ReportPurchase(now);
    engine::GameObject* target = NextTap();
    if (!target) return false;
    std::string purchase = UpgradeOf(*target);
    // A refused tap leaves the purchase fields as they were.
    if (!TapControl(target)) return false;
    if (!purchase.empty()) {
        const game::SaveSystem* save = game::SaveSystem::Instance();
        _purchase = std::move(purchase);
        _balanceBefore = save ? save->Data().Resources.SoftCurrency() : 0;
        _purchaseSince = now;
    }
    return true;
}

}  // namespace heli_app
