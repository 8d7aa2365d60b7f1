/*
 * Turns the announced hub tab into a shown or hidden state: OnUpdateHubCategory compares it with
 * the window's own category and calls the virtual ChangeActiveStatus, so a derived window can add
 * its own steps.
 */
#include "game/interface/hub/HubCategoryWindow.h"

#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/interface/hub/HubMainMenuButtons.h"

namespace game {

ENGINE_COMPONENT(HubCategoryWindow);

void HubCategoryWindow::Awake() {
    ListenWhileEnabled(HubMainMenuButtons::OnUpdateHubCategory, &HubCategoryWindow::OnUpdateHubCategory);
}

bool HubCategoryWindow::IsShown() const {
    const engine::CanvasGroup* group = _canvasGroup.TryGet();
    return group && group->interactable() && group->blocksRaycasts();
}

void HubCategoryWindow::OnUpdateHubCategory(HubMenuCategories category) { ChangeActiveStatus(category == _category); }

void HubCategoryWindow::ChangeActiveStatus(bool status) {
    engine::CanvasGroup* group = _canvasGroup.TryGet();
    if (!group) return;
    // A fade still running is finished first, so quick tab switches do not leave two fades pulling
    // the alpha opposite ways.
    engine::Tweens::CompleteTarget(group);
    engine::DOFade(group, status ? 1.0f : 0.0f, GlobalConstants::AnimationDuration02);
    group->SetInteractable(status);
    group->SetBlocksRaycasts(status);
}

}  // namespace game
