/*
 * Runs a yes/no dialog: Init picks the texts for the requested type, then ShowWindow darkens the
 * background, activates the panel and announces the type. Either answer pops its button, gives the
 * press feedback and hides the panel, and only then raises its event, so a listener may open the
 * dialog again without having it closed behind its back.
 */
#include "game/interface/windows/ConfirmationWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/interface/PressFeedback.h"

namespace game {

ENGINE_COMPONENT(ConfirmationWindow);
ENGINE_METHOD(ConfirmationWindow, NoButtonClick);
ENGINE_METHOD(ConfirmationWindow, YesButtonClick);

namespace {
constexpr float PopTime = 0.3f;
}

void ConfirmationWindow::Init(ConfirmationTypes type) {
    _type = type;
    // Entry i of both lists belongs to the type with value i, so a new type needs an entry in
    // each, in enum order. Rebuilding them on every Init picks up the current language.
    _questions = {engine::Localization::Get("Menu_ExitGame")};
    _actions = {engine::Localization::Get("Menu_ExitGameHeader")};
    _actionText->SetText(Entry(_actions, "_actions"));
    _questionText->SetText(Entry(_questions, "_questions"));
    _yesButtonText->SetText(engine::Localization::Get("Menu_Yes"));
    _noButtonText->SetText(engine::Localization::Get("Menu_No"));
    ShowWindow();
}

std::string ConfirmationWindow::Entry(const std::vector<std::string>& list, const char* name) const {
    const int index = static_cast<int>(_type);
    // With one entry per list, Exit (0) passes and a value of 1 is logged and gives an empty text,
    // while the dialog still opens.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Errorf("ConfirmationWindow: {} has no entry for {}", name, engine::EnumName(_type));
        return {};
    }
    return list[static_cast<size_t>(index)];
}

void ConfirmationWindow::ShowWindow() {
    engine::Image* background = _blackBackground.Get();
    background->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    background->SetEnabled(true);
    _panel->gameObject()->SetActive(true);
    // Raised last, so listeners find the panel already active.
    OnShowConfirmationWindow.Invoke(_type);
}

void ConfirmationWindow::HideWindow() {
    engine::Image* background = _blackBackground.Get();
    background->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    background->SetEnabled(false);
    _panel->gameObject()->SetActive(false);
}

void ConfirmationWindow::Pop(const engine::Ref<engine::Button>& button) {
    // A missing button only costs the animation; the answer still goes through.
    if (engine::Button* b = button.TryGet())
        StartRoutine(ZeltLibrary::PopScale(engine::Ref<engine::Transform>(b->transform()), PopTime, true));
}

void ConfirmationWindow::OnYes() {
    Pop(_yesButton);
    PressFeedback();
    HideWindow();
    // The tutorial event comes first, and OnApprove follows whether or not it was raised.
    if (_isShowTutorialButton) OnApproveTutorial.Invoke(_isTutorialMarkActive);
    OnApprove.Invoke();
}

void ConfirmationWindow::NoButtonClick() {
    Pop(_noButton);
    PressFeedback();
    HideWindow();
    OnCancel.Invoke();
}

}  // namespace game
