/*
 * Shows a stage's text in a popup beside a bound interface object and reports presses of its
 * button. A launch event either hides the popup or places it, fills its texts, sets up the button
 * and fades it in. A press is only passed on as OnTutorialPopupClick; TutorialStage listens to
 * that and completes a stage that expects PressButton.
 */
#include "game/interface/tutorial/TutorialPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(TutorialPopup);

void TutorialPopup::Awake() {
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &TutorialPopup::OnLaunchTutorialStage);
}

void TutorialPopup::OnEnable() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) {
        // Starts unseen and lets clicks through until a stage asks for the popup.
        g->SetAlpha(0.0f);
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
    if (engine::Button* b = _okButton.TryGet()) b->onClick().AddListener(this, &TutorialPopup::OnOkButtonClick);
}

void TutorialPopup::OnDisable() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    // Pairs with the listener added in OnEnable; otherwise each new enable could add another, and
    // one press would be reported several times.
    if (engine::Button* b = _okButton.TryGet()) b->onClick().RemoveListener(this, &TutorialPopup::OnOkButtonClick);
}

void TutorialPopup::OnOkButtonClick() { OnTutorialPopupClick.Invoke(); }

void TutorialPopup::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    if (!stage.UsePopupUI) {
        Hide();
        return;
    }
    // An unbound anchor leaves the popup where it is (the stage reported the id).
    if (const engine::Transform* anchor = SceneTutorialBindings::Get(stage.PopupUIId))
        transform()->SetPosition(anchor->position() + stage.PopupOffset);
    if (engine::Text* info = _info.TryGet()) info->SetText(engine::Localization::Get(stage.TutorialStageCode));
    if (engine::Text* ok = _okButtonText.TryGet()) ok->SetText(engine::Localization::Get(GotItKey));
    // Without the button, the stage has to be completed by some other action.
    if (engine::Button* b = _okButton.TryGet()) b->gameObject()->SetActive(stage.ShowPopupButton);
    Show();
}

void TutorialPopup::Show() { Fade(1.0f, true); }
void TutorialPopup::Hide() { Fade(0.0f, false); }

void TutorialPopup::Fade(float alpha, bool takesInput) {
    engine::CanvasGroup* g = _canvasGroup.TryGet();
    if (!g) return;
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    // Input switches at once, not at the end of the fade, so a popup that is fading out no longer
    // takes presses.
    g->SetInteractable(takesInput);
    g->SetBlocksRaycasts(takesInput);
    engine::DOFade(g, alpha, GlobalConstants::AnimationDuration02);
}

}  // namespace game
