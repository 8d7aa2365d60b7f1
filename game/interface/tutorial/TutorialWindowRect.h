#pragma once
// Darkens the screen except a rectangle around a bound object (the stage's size passes
// through unchanged as the shader's half sizes).
#include "game/interface/tutorial/TutorialWindowOverlay.h"

namespace game {

class TutorialWindowRect final : public TutorialWindowOverlay {
public:
    static constexpr const char* HalfSizeProperty = "_HalfSize";

protected:
    void OnLaunchTutorialStage(const TutorialStageConfig& stage) override;
};

}  // namespace game
