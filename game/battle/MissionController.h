#pragma once
// Runs one mission: publishes it, hears its conditions, ends it won or lost exactly once.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/battle/MissionData.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/battle/conditions/MissionCondition.h"

namespace game {

class MissionController : public engine::Behaviour {
public:
    using Conditions = std::vector<engine::Ref<MissionCondition>>;

    // The mission and its win conditions, one frame after the controller starts.
    static inline engine::Event<const MissionData&, const Conditions&> OnInitializeMission;
    static inline engine::Event<const Conditions&> OnUpdateWinConditions;
    static inline engine::Event<> OnMissionCompleted;
    static inline engine::Event<LoseReasonTypes> OnMissionFailed;
};

}  // namespace game
