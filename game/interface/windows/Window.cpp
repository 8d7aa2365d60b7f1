/*
 * Fades a window through the canvas group found on its own object in Awake. Show and Hide pair the
 * fade with the cursor calls, while ShowUI and HideUI only fade, and each step is virtual so that
 * a subclass can replace it.
 */
#include "game/interface/windows/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/scenes/GameController.h"

namespace game {

ENGINE_COMPONENT(Window);

void Window::Awake() {
    if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>()) {
        _canvasGroup = engine::Ref<engine::CanvasGroup>(group);
        return;
    }
    engine::Log::Info(gameObject()->name() + " needs a canvas group");
}

void Window::Show() {
    PauseGame();
    ShowUI();
}

void Window::Hide() {
    ResumeGame();
    HideUI();
}

void Window::ShowUI() { Fade(1.0f, true); }

void Window::HideUI() { Fade(0.0f, false); }

void Window::Fade(float alpha, bool visible) {
    engine::CanvasGroup* group = _canvasGroup.TryGet();
    if (!group) return;
    // Input switches at once, not at the end of the fade, so a closing window takes no clicks
    // during its last 0.4 s.
    group->SetBlocksRaycasts(visible);
    group->SetInteractable(visible);
    engine::DOFade(group, alpha, AnimationTime).SetUpdate(true);
}

// Calls the cursor switch and nothing else; a window that needs more overrides it.
void Window::PauseGame() { GameController::EnableCursor(); }

void Window::ResumeGame() { GameController::DisableCursor(); }

}  // namespace game
