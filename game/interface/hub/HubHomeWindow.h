#pragma once
// The hub's home tab with the Play button.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class HubHomeWindow : public engine::Behaviour {
public:
    // Play pressed: the next mission.
    static inline engine::Event<> OnPlayButtonClicked;
};

}  // namespace game
