/*
 * Registers the Helicopter behaviour as a component through the engine's registration macro.
 */
#include "game/combat/helicopter/Helicopter.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_COMPONENT(Helicopter);

engine::Transform* Helicopter::EnemyTargetPoint() const { return transform(); }

}  // namespace game
