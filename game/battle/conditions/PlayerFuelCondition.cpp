/*
 * Routes the empty-fuel event to Fail, but only while this component is enabled in the scene.
 */
#include "game/battle/conditions/PlayerFuelCondition.h"

#include "engine/core/Registry.h"
#include "game/combat/fuel/HelicopterFuel.h"

namespace game {

ENGINE_COMPONENT(PlayerFuelCondition);

void PlayerFuelCondition::Awake() { ListenWhileEnabled(HelicopterFuel::OnEmptyFuel, &PlayerFuelCondition::OnEmptyFuel); }

}  // namespace game
