/*
 * Declares a tab button that reports presses and leaves the choice of the current tab to its
 * owner. OnHubMainButtonClick is shared by all instances, so the category it carries is what tells
 * the presses apart. The owner calls ChangeChooseStatus on each button, while the tutorial lock is
 * kept separately in _isLocked.
 */
#pragma once
// One tab button of the hub: glows and grows while its tab is the current one, and is locked
// (faint, not pressable) while a tutorial stage locks its tab.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/hub/HubMenuCategories.h"

namespace game {

class TutorialStageConfig;

class HubMainMenuButton : public engine::Behaviour {
public:
    static inline engine::Event<HubMenuCategories> OnHubMainButtonClick;

    HubMenuCategories Category() const { return _category; }
    engine::Button* button() const { return _button.TryGet(); }
    bool IsLocked() const { return _isLocked; }

    // Starts the glow and scale change. The chosen state itself is not stored, so the caller
    // passes it each time.
    void ChangeChooseStatus(bool status);

    void Fields(engine::FieldVisitor& v) override {
        v("_category", _category);
        v("_canvasGroup", _canvasGroup);
        v("_button", _button);
        v("_choosenGlow", _choosenGlow);
        v("_name", _name);
        v("_activeScale", _activeScale);
        v("_inactiveScale", _inactiveScale);
        v("_changeDuration", _changeDuration);
        v("_activeAlpha", _activeAlpha);
        v("_inactiveAlpha", _inactiveAlpha);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHubMainButtonClicked();
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void FinishTweens();

    HubMenuCategories _category = HubMenuCategories::Home;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _choosenGlow;
    engine::Ref<engine::Text> _name;
    // By default a chosen button goes from scale 1.0 to 1.1, and its glow fades in over the same
    // _changeDuration.
    float _activeScale = 1.1f;
    float _inactiveScale = 1.0f;
    float _changeDuration = 0.2f;
    // These two follow the tutorial lock, not the chosen state.
    float _activeAlpha = 1.0f;
    float _inactiveAlpha = 0.4f;
    // Stays false until a launched stage locks this category.
    bool _isLocked = false;
};

}  // namespace game
