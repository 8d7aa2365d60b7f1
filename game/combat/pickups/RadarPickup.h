#pragma once
// A winch pickup that switches the radar on.
#include "engine/core/Event.h"
#include "game/combat/pickups/Pickupable.h"

namespace game {

class RadarPickup : public Pickupable {
public:
    static inline engine::Event<> OnRadarPickup;

protected:
    void OnApply() override {
        Pickupable::OnApply();
        OnRadarPickup.Invoke();
    }
};

}  // namespace game
