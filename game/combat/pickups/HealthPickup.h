#pragma once
// A winch pickup that heals the helicopter.
#include "engine/core/Event.h"
#include "game/combat/pickups/ConsumablePickup.h"

namespace game {

class HealthPickup : public ConsumablePickup {
public:
    // The heal amount, when the medkit has been winched up.
    static inline engine::Event<float> OnHealthPickup;

    void Fields(engine::FieldVisitor& v) override {
        ConsumablePickup::Fields(v);
        v("_healAmount", _healAmount);
    }

protected:
    void RaiseApplied() override { OnHealthPickup.Invoke(_healAmount); }

private:
    float _healAmount = 25.0f;
};

}  // namespace game
