#pragma once
// The running tutorial stage of a scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class TutorialStage : public engine::Behaviour {
public:
    static inline engine::Event<const TutorialStageConfig&> OnLaunchTutorialStage;
    static inline engine::Event<const TutorialStageConfig&> OnStageCompleted;
};

}  // namespace game
