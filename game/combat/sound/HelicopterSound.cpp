#include "game/combat/sound/HelicopterSound.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(HelicopterSound);

}  // namespace game
