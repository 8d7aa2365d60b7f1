#include "game/combat/targeting/TargetingController.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(TargetingController);

}  // namespace game
