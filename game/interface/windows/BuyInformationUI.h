#pragma once
// The purchase-done window: a congratulation and one button that closes it.
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/windows/Window.h"

namespace game {

class BuyInformationUI final : public Window {
public:
    // The window was closed after a purchase (after OnCloseUI).
    static inline engine::Event<> OnCloseBuyWindow;
    // The offer that led here hides itself.
    engine::Event<> OnCloseUI;

    void Show() override;
    // Closes the window without resuming anything.
    void OnGotItClick();

    void Fields(engine::FieldVisitor& v) override {
        v("_openButton", _openButton);
        v("_headerText", _headerText);
        v("_descriptionText", _descriptionText);
        v("_openButtonText", _openButtonText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Text> _openButtonText;
};

}  // namespace game
