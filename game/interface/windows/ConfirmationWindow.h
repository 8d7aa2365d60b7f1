/*
 * Declares the dialog's entry points and its answers. Init is the normal way in, as it sets the
 * type and texts and then calls ShowWindow itself. The answers are events of the instance, so a
 * caller subscribes to the dialog it opened, while the announcement that a dialog appeared is
 * static and reaches listeners that hold no reference to it.
 */
#pragma once
// The yes/no dialog (the pause window's exit question). Each answer hides the dialog before
// it raises its event.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/windows/ConfirmationTypes.h"

namespace game {

class ConfirmationWindow final : public engine::Behaviour {
public:
    static inline engine::Event<ConfirmationTypes> OnShowConfirmationWindow;
    engine::Event<> OnApprove;
    // Raised on yes only if _isShowTutorialButton is set, and carries the value of
    // _isTutorialMarkActive.
    engine::Event<bool> OnApproveTutorial;
    engine::Event<> OnCancel;

    void Init(ConfirmationTypes type);
    // Shows whatever texts are already in place; calling it without Init repeats the previous
    // question.
    void ShowWindow();
    void HideWindow();
    // Both click methods are registered by name in the .cpp, and this class adds no listener to
    // the buttons itself.
    void YesButtonClick() { OnYes(); }
    void NoButtonClick();

    ConfirmationTypes type() const { return _type; }

    void Fields(engine::FieldVisitor& v) override {
        v("_blackBackground", _blackBackground);
        v("_panel", _panel);
        v("_actionText", _actionText);
        v("_questionText", _questionText);
        v("_yesButton", _yesButton);
        v("_yesButtonText", _yesButtonText);
        v("_yesRVImage", _yesRVImage);
        v("_noButton", _noButton);
        v("_noButtonText", _noButtonText);
        v("_isShowTutorialButton", _isShowTutorialButton);
        v("_isTutorialMarkActive", _isTutorialMarkActive);
    }

private:
    void OnYes();
    void Pop(const engine::Ref<engine::Button>& button);
    // The entry of `list` at the type's value; a missing entry is logged and reads empty.
    std::string Entry(const std::vector<std::string>& list, const char* name) const;

    engine::Ref<engine::Image> _blackBackground;
    engine::Ref<engine::Transform> _panel;
    engine::Ref<engine::Text> _actionText;
    engine::Ref<engine::Text> _questionText;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Text> _yesButtonText;
    engine::Ref<engine::Image> _yesRVImage;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Text> _noButtonText;

    ConfirmationTypes _type = ConfirmationTypes::Exit;
    // Both tutorial flags are exposed through Fields, and the dialog's own methods only read them.
    bool _isShowTutorialButton = false;
    bool _isTutorialMarkActive = false;
    // Empty until the first Init, so looking up a text before that would log an error.
    std::vector<std::string> _actions;
    std::vector<std::string> _questions;
};

}  // namespace game
