#pragma once
// A stick whose base stays where the scene put it.
#include "game/combat/input/Joystick.h"

namespace game {

class FixedJoystick : public Joystick {};

}  // namespace game
