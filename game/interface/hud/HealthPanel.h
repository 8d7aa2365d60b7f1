/*
 * Specialises UIFiller for health readings and a restriction of its own.
 */
#pragma once
// The HUD's health bar.
#include "game/interface/hud/UIFiller.h"

namespace game {

class HealthPanel final : public UIFiller {
public:
    void OnLaunchTutorialStage(const TutorialStageConfig& stage) override { UIFiller::OnLaunchTutorialStage(stage); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The base default is FuelUI; without this override a fuel restriction would hide the health
    // bar.
    TutorialRestrictionTypes Restriction() const override { return TutorialRestrictionTypes::HealthUI; }

private:
    void OnHealthInitialized(float current, float total);
    void OnHealthChanged(float current, float total) { SetValue(current, total); }
};

}  // namespace game
