#pragma once
// A winch pickup that refills the tank.
#include "engine/core/Event.h"

namespace game {

class FuelPickup {
public:
    // The fuel amount, when the canister has been winched up.
    static inline engine::Event<float> OnFuelPickup;
};

}  // namespace game
