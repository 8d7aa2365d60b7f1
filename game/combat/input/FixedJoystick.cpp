/*
 * Registers the stick component, whose behaviour all comes from Joystick.
 */
#include "game/combat/input/FixedJoystick.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(FixedJoystick);

}  // namespace game
