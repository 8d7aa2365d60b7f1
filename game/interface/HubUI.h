#pragma once
// The hub's menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class HubUI : public engine::Behaviour {
public:
    // The hub scene is up.
    static inline engine::Event<> OnLoadHub;
};

}  // namespace game
