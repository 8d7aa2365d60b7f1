/*
 * Declares a window that derived classes can adapt through its virtual methods, while the click
 * handling stays private. Its state is one flag, _isInitialized, which Initialize sets and this
 * class does not reset.
 */
#pragma once
// A one-off explanation window; its confirm button unlocks a second after it opens.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class TutorialWindow : public engine::Behaviour {
public:
    static constexpr float UnlockDelay = 1.0f;

    virtual void Initialize();
    // This is the last step of the click handler, and an override takes over the switching off.
    virtual void DeactivateWindow();
    // Does nothing here; a derived window can override it to record that its tutorial was passed.
    virtual void SetTutorialFlagPasssed() {}

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_gotItButton", _gotItButton);
        v("_gotItButtonText", _gotItButtonText);
        v("_tutorialText", _tutorialText);
        v("_tutorialTextCode", _tutorialTextCode);
        v("_gotItButtonTextCode", _gotItButtonTextCode);
        v("_isInitialized", _isInitialized);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGotItButtonClick();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _gotItButton;
    engine::Ref<engine::Text> _gotItButtonText;
    engine::Ref<engine::Text> _tutorialText;
    std::string _tutorialTextCode;
    std::string _gotItButtonTextCode = "GotIt";
    bool _isInitialized = false;
};

}  // namespace game
