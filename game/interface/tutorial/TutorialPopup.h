#pragma once
// A popup anchored to an interface object, with the stage's text and an optional OK button.
// The press does not hide it; the next stage's launch does.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class TutorialPopup final : public engine::Behaviour {
public:
    static constexpr const char* GotItKey = "Tutorial_GotIt";
    static inline engine::Event<> OnTutorialPopupClick;

    void Show();
    void Hide();
    engine::Button* OkButton() const { return _okButton.TryGet(); }

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_info", _info);
        v("_okButton", _okButton);
        v("_okButtonText", _okButtonText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnOkButtonClick();
    void Fade(float alpha, bool takesInput);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _info;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Text> _okButtonText;
};

}  // namespace game
