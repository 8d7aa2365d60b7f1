/*
 * Feeds helicopter fuel readings into the shared bar logic of UIFiller. The first reading reveals
 * the bar and sets it; later ones go straight to SetValue from the header.
 */
#include "game/interface/hud/FuelPanel.h"

#include "engine/core/Registry.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/foundation/Initializer.h"

namespace game {

ENGINE_COMPONENT(FuelPanel);

void FuelPanel::OnEnable() {
    UIFiller::OnEnable();
    HelicopterFuel::OnFuelInitialized.Add(this, &FuelPanel::OnFuelInitialized);
    HelicopterFuel::OnFuelChanged.Add(this, &FuelPanel::OnFuelChanged);
}

void FuelPanel::OnDisable() {
    UIFiller::OnDisable();
    HelicopterFuel::OnFuelInitialized.Remove(this, &FuelPanel::OnFuelInitialized);
    HelicopterFuel::OnFuelChanged.Remove(this, &FuelPanel::OnFuelChanged);
}

// Without an Initializer instance the build counts as non-creative. The base Show still applies
// the tutorial restriction, and stage launches reach this override too because Show is virtual.
void FuelPanel::Show() {
    const Initializer::StartupValues* startup = Initializer::Instance();
    if (startup && startup->BuildType() == BuildTypes::Creative) return;
    UIFiller::Show();
}

void FuelPanel::OnFuelInitialized(float current, float total) {
    Show();
    SetValue(current, total);
}

}  // namespace game
