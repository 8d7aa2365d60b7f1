/*
 * Opens an explanation window once and closes it on the confirm click. Initialize fills in the
 * texts, fades the window in and starts the timer that unlocks the button; the click handler
 * reports the tutorial as passed, hides the window and switches its object off. Unset references
 * are skipped, so a window without a canvas group still runs the other steps.
 */
#include "game/interface/messages/TutorialWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/scenes/GameController.h"
#include "game/interface/PressFeedback.h"

namespace game {

ENGINE_COMPONENT(TutorialWindow);

void TutorialWindow::OnEnable() {
    // Paired with the removal in OnDisable, so switching the window off and on does not register
    // the click twice.
    if (engine::Button* b = _gotItButton.TryGet()) b->onClick().AddListener(this, &TutorialWindow::OnGotItButtonClick);
}

void TutorialWindow::OnDisable() {
    if (engine::Button* b = _gotItButton.TryGet()) b->onClick().RemoveListener(this, &TutorialWindow::OnGotItButtonClick);
}

void TutorialWindow::Initialize() {
    // A second call does nothing, so neither the fade nor the unlock timer is started again.
    if (_isInitialized) return;
    _isInitialized = true;
    GameController::EnableCursor();
    if (engine::Button* b = _gotItButton.TryGet()) b->SetInteractable(false);
    if (engine::Text* t = _gotItButtonText.TryGet()) t->SetText(engine::Localization::Get(_gotItButtonTextCode));
    if (engine::Text* t = _tutorialText.TryGet()) t->SetText(engine::Localization::Get(_tutorialTextCode));
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) {
        g->SetBlocksRaycasts(true);
        g->SetInteractable(true);
        // The fade takes 0.2 s and the unlock 1 s, so the text is fully visible for about 0.8 s
        // before the button answers.
        StartRoutine(ZeltLibrary::DOFadeCanvasGroup(engine::Ref<engine::CanvasGroup>(g), 1.0f, 0.2f));
    }
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action([this] {
                                              if (engine::Button* b = _gotItButton.TryGet()) b->SetInteractable(true);
                                          }),
                                          UnlockDelay));
}

void TutorialWindow::OnGotItButtonClick() {
    // Runs before the window is switched off, so an override still finds it active.
    SetTutorialFlagPasssed();
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) {
        g->SetBlocksRaycasts(false);
        g->SetInteractable(false);
        g->SetAlpha(0.0f);
    }
    if (engine::Button* b = _gotItButton.TryGet()) b->SetInteractable(false);
    PressFeedback();
    DeactivateWindow();
}

void TutorialWindow::DeactivateWindow() { gameObject()->SetActive(false); }

}  // namespace game
