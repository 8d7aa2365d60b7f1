/*
 * Routes the player's death event to Fail, but only while this component is enabled in the scene.
 */
#include "game/battle/conditions/PlayerDeathCondition.h"

#include "engine/core/Registry.h"
#include "game/combat/health/HelicopterHealth.h"

namespace game {

ENGINE_COMPONENT(PlayerDeathCondition);

void PlayerDeathCondition::Awake() { ListenWhileEnabled(HelicopterHealth::OnPlayerDied, &PlayerDeathCondition::OnPlayerDied); }

}  // namespace game
