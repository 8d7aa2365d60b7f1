#pragma once
// Darkens the screen except a circular hole around a bound object.
#include "game/interface/tutorial/TutorialWindowOverlay.h"

namespace game {

class TutorialWindowHole final : public TutorialWindowOverlay {
public:
    static constexpr const char* RadiusProperty = "_Radius";
    static constexpr const char* SoftnessProperty = "_Softness";
    static constexpr float Softness = 20.0f;

protected:
    void OnLaunchTutorialStage(const TutorialStageConfig& stage) override;
};

}  // namespace game
