#pragma once
// The mission HUD's root.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class GameUI : public engine::Behaviour {
public:
    // The HUD's pause button was pressed.
    static inline engine::Event<> OnPauseClick;
};

}  // namespace game
