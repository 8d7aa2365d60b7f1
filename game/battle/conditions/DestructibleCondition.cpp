/*
 * Listens for destroyed objects while enabled and passes each one on to the target list.
 */
#include "game/battle/conditions/DestructibleCondition.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(DestructibleCondition);

void DestructibleCondition::Awake() {
    ListenWhileEnabled(DestructibleObject::OnObjectDestroyed, &DestructibleCondition::OnObjectDestroyed);
}

}  // namespace game
