/*
 * Runs the helicopter tab: the arrows browse, the other buttons ask to buy or choose, and the
 * stand answers with a showcase event that redraws them. Purchases and the selection are left to
 * the stand; the window sends _currentConfig or an offset and reads the record when it redraws.
 * _currentOffset is the distance from the active helicopter, so it has to return to 0 whenever the
 * stand goes back there or the shown helicopter becomes active.
 */
#include "game/interface/hub/HubHelicopterWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/math/Types.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/TapticTypes.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/hub/HubHelicopterHolder.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HubHelicopterWindow);

namespace {

void SetObjectActive(engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

void LightHaptic() {
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Light);
}

}  // namespace

void HubHelicopterWindow::Awake() {
    HubCategoryWindow::Awake();
    ListenWhileEnabled(HubHelicopterHolder::OnUpdateShowcaseHelicopter, &HubHelicopterWindow::OnUpdateShowcaseHelicopter);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HubHelicopterWindow::OnLaunchTutorialStage);
}

void HubHelicopterWindow::Start() {
    if (engine::Text* t = _chooseButtonText.TryGet()) t->SetText(engine::Localization::Get("Hub_ChooseButton_Choose"));
    if (engine::Text* t = _choosenText.TryGet()) t->SetText(engine::Localization::Get("Hub_Helicopter_Choosen"));
}

void HubHelicopterWindow::OnEnable() {
    if (engine::Button* b = _leftButton.TryGet()) b->onClick().AddListener(this, &HubHelicopterWindow::OnLeftClick);
    if (engine::Button* b = _rightButton.TryGet()) b->onClick().AddListener(this, &HubHelicopterWindow::OnRightClick);
    if (engine::Button* b = _chooseButton.TryGet()) b->onClick().AddListener(this, &HubHelicopterWindow::OnChooseClick);
    if (BuyButton* b = _buyButton.TryGet()) b->OnClick.Add(this, &HubHelicopterWindow::OnBuyClick);
}

void HubHelicopterWindow::OnDisable() {
    if (engine::Button* b = _leftButton.TryGet()) b->onClick().RemoveListener(this, &HubHelicopterWindow::OnLeftClick);
    if (engine::Button* b = _rightButton.TryGet()) b->onClick().RemoveListener(this, &HubHelicopterWindow::OnRightClick);
    if (engine::Button* b = _chooseButton.TryGet()) b->onClick().RemoveListener(this, &HubHelicopterWindow::OnChooseClick);
    if (BuyButton* b = _buyButton.TryGet()) b->OnClick.Remove(this, &HubHelicopterWindow::OnBuyClick);
}

void HubHelicopterWindow::OnUpdateShowcaseHelicopter(const HubHelicopterShowcaseData& data) {
    // Stored before the checks, so an empty setting replaces the old one too and a later click
    // does not act on the previous helicopter.
    _currentConfig = data.Helicopter;
    SaveSystem* save = SaveSystem::Instance();
    if (!data.Helicopter || !save) return;
    HelicoptersSaveData& helicopters = save->Data().Helicopters;
    const bool isActive = helicopters.ActiveHelicopter == data.Helicopter->Type;
    const bool isOpen = helicopters.GetHelicopterData(data.Helicopter->Type).IsOpen;
    // The offset counts from the active helicopter: once a buy or an upgrade has made the
    // browsed one active, it is 0 again (else the next arrow would step from the old place).
    if (isActive) _currentOffset = 0;
    // Completed before the arrows are switched, so an arrow hidden at an end of the list does not
    // keep a half-finished punch scale.
    for (engine::Button* arrow : {_leftButton.TryGet(), _rightButton.TryGet()})
        if (arrow) engine::Tweens::CompleteTarget(arrow->transform());
    SetObjectActive(_leftButton.TryGet(), !data.IsFirst);
    SetObjectActive(_rightButton.TryGet(), !data.IsLast);
    // A helicopter not yet owned gets the buy button, an owned but inactive one the choose button,
    // and the active one the label. Without an upgrade config there is no price to show, so the
    // buy button stays hidden.
    const bool buyShown = !isOpen && data.Helicopter->UpgradeConfig;
    if (BuyButton* b = _buyButton.TryGet()) {
        b->gameObject()->SetActive(buyShown);
        if (buyShown) b->Initialize(data.Helicopter->UpgradeConfig->PurchasePrice, false, 0);
    }
    SetObjectActive(_chooseButton.TryGet(), !isActive && isOpen);
    if (engine::Text* t = _choosenText.TryGet()) t->SetEnabled(isActive);
}

void HubHelicopterWindow::OnLeftClick() { Browse(-1, _leftButton.TryGet()); }
void HubHelicopterWindow::OnRightClick() { Browse(+1, _rightButton.TryGet()); }

void HubHelicopterWindow::Browse(int step, engine::Button* pressed) {
    _currentOffset += step;
    // The total is sent, not the step: two right clicks from the active helicopter send 1 and then
    // 2, and a left click after that sends 1.
    OnChangeHelicopter.Invoke(_currentOffset);
    if (pressed) {
        // A punch started during another would take the changed scale as its resting size, so the
        // old one is completed first.
        engine::Tweens::CompleteTarget(pressed->transform());
        engine::DOPunchScale(pressed->transform(), engine::Vector3(0.07f, 0.07f, 0.07f), 0.2f, 10, 1.0f);
    }
    PressFeedback();
}

void HubHelicopterWindow::OnBuyClick() {
    OnBuyHelicopterClick.Invoke(_currentConfig);
    LightHaptic();
}

void HubHelicopterWindow::OnChooseClick() {
    _currentOffset = 0;
    OnChooseHelicopterClick.Invoke(_currentConfig);
    PressFeedback();
}

void HubHelicopterWindow::ChangeActiveStatus(bool status) {
    HubCategoryWindow::ChangeActiveStatus(status);
    if (status) {
        OnShowHelicoptersWindow.Invoke();
    } else {
        // This branch runs for each announcement of another tab, even when the window is already
        // hidden; if the active helicopter is on the stand, the stand then finds its type
        // unchanged and does nothing. The offset is cleared so that the next browse starts from
        // the active helicopter.
        _currentOffset = 0;
        OnHideHelicoptersWindow.Invoke();
    }
}

void HubHelicopterWindow::OnLaunchTutorialStage(const TutorialStageConfig& /*stage*/) {
    // The buttons are hidden only for now: the next showcase event with a helicopter sets all four
    // again by its own conditions.
    SetObjectActive(_leftButton.TryGet(), false);
    SetObjectActive(_rightButton.TryGet(), false);
    SetObjectActive(_buyButton.TryGet(), false);
    SetObjectActive(_chooseButton.TryGet(), false);
    // The label is switched later only by its text component, so it stays hidden.
    SetObjectActive(_choosenText.TryGet(), false);
}

}  // namespace game
