/*
 * Hooks the static pickup event to this goal's own handler while the component is enabled.
 */
#include "game/battle/conditions/PickupCondition.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(PickupCondition);

void PickupCondition::Awake() { ListenWhileEnabled(Pickupable::OnPickup, &PickupCondition::OnPickup); }

}  // namespace game
