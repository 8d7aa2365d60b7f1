#pragma once
// The play-test harness: restarts the mission after every end and collects battle statistics.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

struct BattleStats;

class BotTestController : public engine::Behaviour {
public:
    // Heard by the scene flow, which reloads the current scene.
    static inline engine::Event<> OnRestartLevel;
};

}  // namespace game
