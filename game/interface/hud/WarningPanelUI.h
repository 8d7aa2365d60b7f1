#pragma once
// The low-health / low-fuel banner. One warning shows at a time; one that becomes due while
// the other shows waits for it to end (health first).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/conditions/LoseReasonTypes.h"

namespace game {

class WarningPanelUI final : public engine::Behaviour {
public:
    ENGINE_NESTED_ENUM(WarningType, int, None = 0, LowHealth = 1, LowFuel = 2);

    WarningType CurrentWarning() const { return _currentWarning; }
    // total > 0 and current ÷ total at or below the low value.
    bool IsLow(float current, float total) const;

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_animator", _animator);
        v("_icon", _icon);
        v("_warningText", _warningText);
        v("_lowHealthIcon", _lowHealthIcon);
        v("_lowFuelIcon", _lowFuelIcon);
        v("_lowGlowValue", _lowGlowValue);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHealthChanged(float current, float total);
    void OnFuelChanged(float current, float total);
    void OnWarningBecameInactive(WarningType type);
    void ShowWarning(WarningType type);
    void Show();
    void Hide();
    void ClearAndHide();
    void OnPlayerDied() { ClearAndHide(); }
    void OnMissionCompleted() { ClearAndHide(); }
    void OnMissionFailed(LoseReasonTypes) { ClearAndHide(); }

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _warningText;
    std::string _lowHealthIcon;
    std::string _lowFuelIcon;
    float _lowGlowValue = 0.2f;
    bool _hasLowHealth = false;
    bool _hasLowFuel = false;
    WarningType _currentWarning = WarningType::None;
};

}  // namespace game
