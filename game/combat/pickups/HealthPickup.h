#pragma once
// A winch pickup that heals the helicopter.
#include "engine/core/Event.h"

namespace game {

class HealthPickup {
public:
    // The heal amount, when the medkit has been winched up.
    static inline engine::Event<float> OnHealthPickup;
};

}  // namespace game
