#pragma once
// The HUD's fuel bar; never shown in the creative build.
#include "game/interface/hud/UIFiller.h"

namespace game {

class FuelPanel final : public UIFiller {
public:
    void Show() override;
    void OnLaunchTutorialStage(const TutorialStageConfig& stage) override { UIFiller::OnLaunchTutorialStage(stage); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFuelInitialized(float current, float total);
    void OnFuelChanged(float current, float total) { SetValue(current, total); }
};

}  // namespace game
