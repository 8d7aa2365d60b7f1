/*
 * Turns a press into an announcement of this button's tab, and animates the button when told
 * whether it is chosen. A press does not change the look here: it goes out through
 * OnHubMainButtonClick, and the row of tabs answers by calling ChangeChooseStatus. Tutorial stages
 * work apart from that, on the lock and the alpha of the canvas group.
 */
#include "game/interface/hub/HubMainMenuButton.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HubMainMenuButton);

void HubMainMenuButton::Awake() {
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HubMainMenuButton::OnLaunchTutorialStage);
}

void HubMainMenuButton::Start() {
    // The key is built from the enum name, so the Shop button looks up Hub_MainButton_Shop;
    // renaming a category changes its key.
    if (engine::Text* t = _name.TryGet())
        t->SetText(engine::Localization::Get("Hub_MainButton_" + std::string(engine::EnumName(_category))));
}

void HubMainMenuButton::OnEnable() {
    if (engine::Button* b = _button.TryGet()) b->onClick().AddListener(this, &HubMainMenuButton::OnHubMainButtonClicked);
}

void HubMainMenuButton::OnDisable() {
    // Brings running tweens to their end, so a button disabled in mid-change is left at its target
    // size and glow.
    FinishTweens();
    if (engine::Button* b = _button.TryGet()) b->onClick().RemoveListener(this, &HubMainMenuButton::OnHubMainButtonClicked);
}

void HubMainMenuButton::FinishTweens() {
    if (engine::Image* glow = _choosenGlow.TryGet()) engine::Tweens::CompleteTarget(glow);
    engine::Tweens::CompleteTarget(transform());
}

void HubMainMenuButton::ChangeChooseStatus(bool status) {
    // The old tweens are ended first, so that two do not drive the same scale or glow when tabs
    // change again within _changeDuration.
    FinishTweens();
    if (engine::Image* glow = _choosenGlow.TryGet()) engine::DOFade(static_cast<engine::Graphic*>(glow), status ? 1.0f : 0.0f, _changeDuration);
    engine::DOScale(transform(), status ? _activeScale : _inactiveScale, _changeDuration);
}

void HubMainMenuButton::OnHubMainButtonClicked() {
    OnHubMainButtonClick.Invoke(_category);
    TutorialEvents::RaiseHubCategoryClicked(_category);
    // Also for the current tab: the ads policy decides.
    IInterstitialAdsSeam::Request(InterstitialPlacementTypes::OnSwitchHubCategory, 0.0f);
}

void HubMainMenuButton::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // Worked out anew for each launched stage, so a later stage can lift the lock.
    _isLocked = stage.IsHubCategoryLocked(_category);
    if (engine::Button* b = _button.TryGet()) b->SetInteractable(!_isLocked);
    if (engine::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->SetAlpha(_isLocked ? _inactiveAlpha : _activeAlpha);
        group->SetBlocksRaycasts(!_isLocked);
        group->SetInteractable(!_isLocked);
    }
}

}  // namespace game
