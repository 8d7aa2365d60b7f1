/*
 * Implements the behaviour shared by HUD bars. Enabling hides the bar and subscribes to the death,
 * mission and stage events; a derived panel then calls Show and SetValue as readings arrive.
 * Visibility is the group's alpha alone, so values are still applied while the bar is hidden.
 */
#include "game/interface/hud/UIFiller.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/MissionController.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/foundation/GlobalConstants.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(UIFiller);

// Splits the range into equal bands, full first. With four colours, 0.6 gives floor(0.4 * 4) = 1,
// the second colour; 0 gives 4, which the clamp brings back to the last index, 3.
engine::Color UIFiller::ColorFor(const std::vector<engine::Color>& colors, float f) {
    if (colors.empty()) return engine::Color::white();
    if (!std::isfinite(f)) f = 0.0f;
    const int n = static_cast<int>(colors.size());
    const int index = std::clamp(static_cast<int>(std::floor((1.0f - engine::Mathf::Clamp01(f)) * static_cast<float>(n))), 0, n - 1);
    return colors[static_cast<size_t>(index)];
}

float UIFiller::Fraction(float current, float total) {
    // Written as a negated test so that a NaN total is caught along with zero and negative ones.
    if (!(total > 0.0f)) return 0.0f;
    const float f = current / total;
    return std::isfinite(f) ? f : 0.0f;
}

void UIFiller::OnEnable() {
    Hide();
    HelicopterHealth::OnPlayerDied.Add(this, &UIFiller::OnPlayerDied);
    MissionController::OnMissionCompleted.Add(this, &UIFiller::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &UIFiller::OnMissionFailed);
    // OnStage forwards to the virtual OnLaunchTutorialStage, so a derived panel's override runs
    // without a subscription of its own.
    TutorialStage::OnLaunchTutorialStage.Add(this, &UIFiller::OnStage);
}

void UIFiller::OnDisable() {
    HelicopterHealth::OnPlayerDied.Remove(this, &UIFiller::OnPlayerDied);
    MissionController::OnMissionCompleted.Remove(this, &UIFiller::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &UIFiller::OnMissionFailed);
    TutorialStage::OnLaunchTutorialStage.Remove(this, &UIFiller::OnStage);
}

void UIFiller::Show() {
    if (_isTutorialRestriction) return;
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) g->SetAlpha(1.0f);
}

void UIFiller::Hide() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) g->SetAlpha(0.0f);
}

bool UIFiller::IsShown() const {
    const engine::CanvasGroup* g = _canvasGroup.TryGet();
    return g && g->alpha() > 0.0f;
}

void UIFiller::SetValue(float current, float total) {
    const float f = Fraction(current, total);
    if (engine::Image* filler = _filler.TryGet()) {
        // Finishing the previous tween first makes the new one start from the last target value,
        // and two tweens do not compete for the fill.
        engine::Tweens::CompleteTarget(static_cast<const engine::Object*>(filler));
        engine::DOFillAmount(filler, engine::Mathf::Clamp01(f), GlobalConstants::AnimationDuration02);
    }
    if (engine::Image* paint = _fillerToPaint.TryGet()) paint->SetColor(ColorFor(_colors, f));
    // Uses the unclamped fraction. At the default limit of 0.2, 20 of 100 already glows, and so
    // does an invalid total, which Fraction turns into 0.
    if (engine::GameObject* glow = _lowGlow.TryGet()) glow->SetActive(f <= _lowGlowValue);
}

void UIFiller::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // Restriction is virtual, so the same code checks the entry that belongs to the concrete bar.
    // The flag must be set before Show, which reads it.
    _isTutorialRestriction = stage.IsRestricted(Restriction());
    if (_isTutorialRestriction)
        Hide();
    else
        Show();
}

}  // namespace game
