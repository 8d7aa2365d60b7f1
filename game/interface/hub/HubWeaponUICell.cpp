/*
 * Each cell turns presses on its buttons into static events carrying its weapon config, and
 * redraws from flags that its owner passes in. Initialize fills the parts that stay fixed for a
 * weapon, then UpdateState sets the glows and buttons whenever ownership, the equipped model or
 * the preview changes. The cell never writes the save; it only reads whether a tutorial is
 * running.
 */
#include "game/interface/hub/HubWeaponUICell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteAsset.h"
#include "engine/data/Localization.h"
#include "game/foundation/audio/TapticTypes.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/PressFeedback.h"

namespace game {

ENGINE_COMPONENT(HubWeaponUICell);

namespace {

// Without a save system this answers false, so the cells stay pressable.
bool IsTutorial() {
    const SaveSystem* save = SaveSystem::Instance();
    return save && save->IsTutorial();
}

}  // namespace

void HubWeaponUICell::OnEnable() {
    if (engine::Button* b = _cellButton.TryGet()) b->onClick().AddListener(this, &HubWeaponUICell::OnCellButtonClick);
    if (engine::Button* b = _chooseButton.TryGet()) b->onClick().AddListener(this, &HubWeaponUICell::OnChooseButtonClick);
    if (BuyButton* b = _buyButton.TryGet()) b->OnClick.Add(this, &HubWeaponUICell::OnBuyButtonClick);
}

void HubWeaponUICell::OnDisable() {
    if (engine::Button* b = _cellButton.TryGet()) b->onClick().RemoveListener(this, &HubWeaponUICell::OnCellButtonClick);
    if (engine::Button* b = _chooseButton.TryGet()) b->onClick().RemoveListener(this, &HubWeaponUICell::OnChooseButtonClick);
    if (BuyButton* b = _buyButton.TryGet()) b->OnClick.Remove(this, &HubWeaponUICell::OnBuyButtonClick);
}

// An empty config is still stored, but the name, icon and price then keep what they showed before.
void HubWeaponUICell::Initialize(const engine::AssetRef<WeaponSettings>& config) {
    _weaponConfig = config;
    if (!config) return;
    if (engine::Text* t = _name.TryGet()) t->SetText(config->GetName());
    if (engine::Image* icon = _icon.TryGet())
        if (const engine::SpriteAsset* sprite = config->ShopIcon.TryGet()) icon->SetSprite(sprite->name());
    if (engine::Text* t = _chooseButtonText.TryGet()) t->SetText(engine::Localization::Get("Hub_ChooseButton_Choose"));
    if (BuyButton* b = _buyButton.TryGet()) b->Initialize(config->OpenPrice, false, 0);
}

void HubWeaponUICell::UpdateState(bool isOpen, bool isSelected, bool isChoosen) {
    if (engine::Image* glow = _selectedGlow.TryGet()) glow->SetEnabled(isSelected);
    if (engine::Image* glow = _choosenGlow.TryGet()) glow->SetEnabled(isChoosen);
    const bool tutorial = IsTutorial();
    if (engine::Button* b = _cellButton.TryGet()) b->SetInteractable(!tutorial);
    // At most one of the two buttons shows: not owned gives buy, owned but not equipped gives
    // choose, owned and equipped gives neither. A tutorial hides both.
    if (BuyButton* b = _buyButton.TryGet()) b->gameObject()->SetActive(!isOpen && !tutorial);
    if (engine::Button* b = _chooseButton.TryGet()) b->gameObject()->SetActive(isOpen && !isSelected && !tutorial);
}

// The glow image itself holds this state, so a cell without one reports false whatever UpdateState
// was given.
bool HubWeaponUICell::IsSelected() const {
    const engine::Image* glow = _selectedGlow.TryGet();
    return glow && glow->enabled();
}

bool HubWeaponUICell::IsChoosen() const {
    const engine::Image* glow = _choosenGlow.TryGet();
    return glow && glow->enabled();
}

void HubWeaponUICell::OnCellButtonClick() {
    // Interactability is only refreshed by UpdateState, so this check also covers a tutorial that
    // began after the last redraw.
    if (IsTutorial()) return;
    OnCellClick.Invoke(_weaponConfig);
    PressFeedback();
}

void HubWeaponUICell::OnBuyButtonClick() {
    OnBuyClick.Invoke(_weaponConfig);
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Light);
}

void HubWeaponUICell::OnChooseButtonClick() {
    OnChooseClick.Invoke(_weaponConfig);
    PressFeedback();
}

}  // namespace game
