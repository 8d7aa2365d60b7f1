#pragma once
// A HUD bar: a fill that shows a value, tinted from its first colour (full) to its last
// (empty), glowing while low, hidden after death or the mission's end.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class UIFiller : public engine::Behaviour {
public:
    // The colour of fraction `f` among `colors`: white without colours; a non-finite f reads 0.
    static engine::Color ColorFor(const std::vector<engine::Color>& colors, float f);
    // current ÷ total, or 0 when total is not above zero or the quotient is not finite.
    static float Fraction(float current, float total);

    virtual void Show();
    virtual void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void Hide();
    void SetValue(float current, float total);

    bool IsShown() const;
    bool IsTutorialRestriction() const { return _isTutorialRestriction; }

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_filler", _filler);
        v("_fillerToPaint", _fillerToPaint);
        v("_colors", _colors);
        v("_lowGlow", _lowGlow);
        v("_lowGlowValue", _lowGlowValue);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The restriction that hides this bar.
    virtual TutorialRestrictionTypes Restriction() const { return TutorialRestrictionTypes::FuelUI; }

    bool _isTutorialRestriction = false;

private:
    void OnPlayerDied() { Hide(); }
    void OnMissionCompleted() { Hide(); }
    void OnMissionFailed(LoseReasonTypes) { Hide(); }
    void OnStage(const TutorialStageConfig& stage) { OnLaunchTutorialStage(stage); }

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _filler;
    engine::Ref<engine::Image> _fillerToPaint;
    std::vector<engine::Color> _colors;
    engine::Ref<engine::GameObject> _lowGlow;
    float _lowGlowValue = 0.2f;
};

}  // namespace game
