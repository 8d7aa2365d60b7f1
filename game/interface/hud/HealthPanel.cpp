/*
 * Connects helicopter health events to the UIFiller bar: the initial reading shows the bar and
 * sets its value, and later readings update it.
 */
#include "game/interface/hud/HealthPanel.h"

#include "engine/core/Registry.h"
#include "game/combat/health/HelicopterHealth.h"

namespace game {

ENGINE_COMPONENT(HealthPanel);

void HealthPanel::OnEnable() {
    // The base call hides the bar and attaches the shared death, mission and stage handlers.
    UIFiller::OnEnable();
    HelicopterHealth::OnHealthInitialized.Add(this, &HealthPanel::OnHealthInitialized);
    HelicopterHealth::OnHealthChanged.Add(this, &HealthPanel::OnHealthChanged);
}

void HealthPanel::OnDisable() {
    UIFiller::OnDisable();
    HelicopterHealth::OnHealthInitialized.Remove(this, &HealthPanel::OnHealthInitialized);
    HelicopterHealth::OnHealthChanged.Remove(this, &HealthPanel::OnHealthChanged);
}

void HealthPanel::OnHealthInitialized(float current, float total) {
    Show();
    SetValue(current, total);
}

}  // namespace game
