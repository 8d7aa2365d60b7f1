#pragma once
// A winch pickup that refills the tank.
#include "engine/core/Event.h"
#include "game/combat/pickups/ConsumablePickup.h"

namespace game {

class FuelPickup : public ConsumablePickup {
public:
    // The fuel amount, when the canister has been winched up.
    static inline engine::Event<float> OnFuelPickup;

    void Fields(engine::FieldVisitor& v) override {
        ConsumablePickup::Fields(v);
        v("_fuelAmount", _fuelAmount);
    }

protected:
    void RaiseApplied() override { OnFuelPickup.Invoke(_fuelAmount); }

private:
    float _fuelAmount = 0.25f;
};

}  // namespace game
