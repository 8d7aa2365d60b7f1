#pragma once
// A winch pickup that unlocks manual aiming.
#include "engine/core/Event.h"
#include "game/combat/pickups/Pickupable.h"

namespace game {

class ManualAimPickup : public Pickupable {
public:
    static inline engine::Event<> OnManualAimPickup;

protected:
    void OnApply() override {
        Pickupable::OnApply();
        OnManualAimPickup.Invoke();
    }
};

}  // namespace game
