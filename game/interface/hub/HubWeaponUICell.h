#pragma once
// One weapon model's cell in the hub's Weapons tab: icon and name, glows for the equipped and
// the previewed model, and a buy or choose button. Nothing is pressable during a tutorial.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/interface/hub/BuyButton.h"

namespace game {

class HubWeaponUICell : public engine::Behaviour {
public:
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnCellClick;
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnBuyClick;
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&> OnChooseClick;

    const engine::AssetRef<WeaponSettings>& Config() const { return _weaponConfig; }
    engine::Button* cellButton() const { return _cellButton.TryGet(); }
    engine::Button* chooseButton() const { return _chooseButton.TryGet(); }
    BuyButton* buyButton() const { return _buyButton.TryGet(); }
    bool IsSelected() const;
    bool IsChoosen() const;

    void Initialize(const engine::AssetRef<WeaponSettings>& config);
    // (owned, equipped on the helicopter, previewed on the stand)
    void UpdateState(bool isOpen, bool isSelected, bool isChoosen);

    void Fields(engine::FieldVisitor& v) override {
        v("_cellButton", _cellButton);
        v("_icon", _icon);
        v("_selectedGlow", _selectedGlow);
        v("_choosenGlow", _choosenGlow);
        v("_name", _name);
        v("_chooseButton", _chooseButton);
        v("_chooseButtonText", _chooseButtonText);
        v("_buyButton", _buyButton);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCellButtonClick();
    void OnBuyButtonClick();
    void OnChooseButtonClick();

    engine::Ref<engine::Button> _cellButton;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _selectedGlow;
    engine::Ref<engine::Image> _choosenGlow;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Button> _chooseButton;
    engine::Ref<engine::Text> _chooseButtonText;
    engine::Ref<BuyButton> _buyButton;
    engine::AssetRef<WeaponSettings> _weaponConfig;
};

}  // namespace game
