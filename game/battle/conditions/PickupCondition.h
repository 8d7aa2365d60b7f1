/*
 * Passes every pickup event on to OnTargetDone, which drops the item from the list or ignores it
 * when it is not listed there.
 */
#pragma once
// Win goal: every listed pickup collected.
#include "game/battle/conditions/TargetListCondition.h"
#include "game/combat/pickups/Pickupable.h"

namespace game {

class PickupCondition : public TargetListCondition<Pickupable> {
protected:
    void Awake() override;
    engine::Transform* ArrowAnchor(Pickupable& target) const override { return target.PickupPoint(); }

private:
    void OnPickup(Pickupable& item) { OnTargetDone(item); }
};

}  // namespace game
