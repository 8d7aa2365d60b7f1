#include "game/combat/helicopter/Helicopter.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(Helicopter);

}  // namespace game
