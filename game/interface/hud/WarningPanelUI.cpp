/*
 * Turns health and fuel readings into a single banner. Each reading updates its own low flag, and
 * only a change of that flag can start or end a warning, so repeated low readings do not restart
 * the animation. The flags remember what is low even while the other warning is on screen, and
 * _currentWarning tells which one is. Death and the mission's end reset all three.
 */
#include "game/interface/hud/WarningPanelUI.h"

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/battle/MissionController.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"

namespace game {

ENGINE_COMPONENT(WarningPanelUI);

// Resets before subscribing, so flags left from an earlier enabled period cannot make the first
// low reading look like a repeat.
void WarningPanelUI::OnEnable() {
    ClearAndHide();
    HelicopterHealth::OnPlayerDied.Add(this, &WarningPanelUI::OnPlayerDied);
    MissionController::OnMissionCompleted.Add(this, &WarningPanelUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &WarningPanelUI::OnMissionFailed);
    HelicopterHealth::OnHealthChanged.Add(this, &WarningPanelUI::OnHealthChanged);
    HelicopterFuel::OnFuelChanged.Add(this, &WarningPanelUI::OnFuelChanged);
}

void WarningPanelUI::OnDisable() {
    HelicopterHealth::OnPlayerDied.Remove(this, &WarningPanelUI::OnPlayerDied);
    MissionController::OnMissionCompleted.Remove(this, &WarningPanelUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &WarningPanelUI::OnMissionFailed);
    HelicopterHealth::OnHealthChanged.Remove(this, &WarningPanelUI::OnHealthChanged);
    HelicopterFuel::OnFuelChanged.Remove(this, &WarningPanelUI::OnFuelChanged);
}

// The total is tested first, so a zero total is never divided by and counts as not low. With the
// default 0.2, 15 of 100 is low and 30 of 100 is not.
bool WarningPanelUI::IsLow(float current, float total) const { return total > 0.0f && current / total <= _lowGlowValue; }

void WarningPanelUI::OnHealthChanged(float current, float total) {
    const bool low = IsLow(current, total);
    const bool was = _hasLowHealth;
    // Stored before the calls below, since OnWarningBecameInactive reads the flags to pick what
    // comes next. If health turns low while fuel shows, only this flag changes; the health banner
    // appears once fuel recovers.
    _hasLowHealth = low;
    if (low && !was && _currentWarning == WarningType::None) ShowWarning(WarningType::LowHealth);
    if (!low && was) OnWarningBecameInactive(WarningType::LowHealth);
}

void WarningPanelUI::OnFuelChanged(float current, float total) {
    const bool low = IsLow(current, total);
    const bool was = _hasLowFuel;
    _hasLowFuel = low;
    if (low && !was && _currentWarning == WarningType::None) ShowWarning(WarningType::LowFuel);
    if (!low && was) OnWarningBecameInactive(WarningType::LowFuel);
}

void WarningPanelUI::OnWarningBecameInactive(WarningType type) {
    // A warning that ends while waiting behind the other one leaves the banner untouched.
    if (_currentWarning != type) return;
    if (_hasLowHealth)
        ShowWarning(WarningType::LowHealth);
    else if (_hasLowFuel)
        ShowWarning(WarningType::LowFuel);
    else
        Hide();
}

void WarningPanelUI::ShowWarning(WarningType type) {
    _currentWarning = type;
    // Whatever is not LowFuel is drawn as health, so None must not be passed; Hide handles that
    // state.
    const bool fuel = type == WarningType::LowFuel;
    if (engine::Image* icon = _icon.TryGet()) icon->SetSprite(fuel ? _lowFuelIcon : _lowHealthIcon);
    if (engine::Text* text = _warningText.TryGet())
        text->SetText(engine::Localization::Get(fuel ? "WarningPanel_Fuel" : "WarningPanel_Health"));
    Show();
}

// The banner's animation drives its visibility from alpha 0: rebound, it starts again from its
// first frame.
void WarningPanelUI::Show() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) g->SetAlpha(0.0f);
    if (engine::Animator* a = _animator.TryGet()) {
        // Hide switched the animator off, so it is enabled again before the rebind. The
        // zero-length update applies the first frame without advancing time.
        a->SetEnabled(true);
        a->Rebind();
        a->Update(0.0f);
    }
}

void WarningPanelUI::Hide() {
    _currentWarning = WarningType::None;
    // The animator is stopped before the alpha is cleared, because while running it could write
    // the alpha again.
    if (engine::Animator* a = _animator.TryGet()) a->SetEnabled(false);
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) g->SetAlpha(0.0f);
}

// With both flags down, the next low reading counts as a new warning.
void WarningPanelUI::ClearAndHide() {
    _hasLowHealth = false;
    _hasLowFuel = false;
    Hide();
}

}  // namespace game
