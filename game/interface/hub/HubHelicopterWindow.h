#pragma once
// The hub's Helicopters tab: arrows to browse the catalogue from the active helicopter, and
// buy or choose buttons for the helicopter on the stand. The requests go to the stand
// (HubHelicopterHolder), which answers with a showcase update that redraws the tab.
#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/interface/hub/BuyButton.h"
#include "game/interface/hub/HubCategoryWindow.h"
#include "game/interface/hub/HubHelicopterShowcaseData.h"

namespace game {

class TutorialStageConfig;

class HubHelicopterWindow : public HubCategoryWindow {
public:
    static inline engine::Event<> OnShowHelicoptersWindow;
    static inline engine::Event<> OnHideHelicoptersWindow;
    // Browse offset from the active helicopter.
    static inline engine::Event<int> OnChangeHelicopter;
    static inline engine::Event<const engine::AssetRef<HelicopterSetting>&> OnBuyHelicopterClick;
    static inline engine::Event<const engine::AssetRef<HelicopterSetting>&> OnChooseHelicopterClick;

    int CurrentOffset() const { return _currentOffset; }
    const engine::AssetRef<HelicopterSetting>& CurrentConfig() const { return _currentConfig; }

    void ChangeActiveStatus(bool status) override;

    void Fields(engine::FieldVisitor& v) override {
        HubCategoryWindow::Fields(v);
        v("_leftButton", _leftButton);
        v("_rightButton", _rightButton);
        v("_buyButton", _buyButton);
        v("_chooseButton", _chooseButton);
        v("_chooseButtonText", _chooseButtonText);
        v("_choosenText", _choosenText);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateShowcaseHelicopter(const HubHelicopterShowcaseData& data);
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnLeftClick();
    void OnRightClick();
    void Browse(int step, engine::Button* pressed);
    void OnBuyClick();
    void OnChooseClick();

    engine::Ref<engine::Button> _leftButton;
    engine::Ref<engine::Button> _rightButton;
    engine::Ref<BuyButton> _buyButton;
    engine::Ref<engine::Button> _chooseButton;
    engine::Ref<engine::Text> _chooseButtonText;
    engine::Ref<engine::Text> _choosenText;
    engine::AssetRef<HelicopterSetting> _currentConfig;
    int _currentOffset = 0;
};

}  // namespace game
