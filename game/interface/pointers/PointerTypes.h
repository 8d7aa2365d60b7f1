#pragma once
// Kinds of off-screen pointer; the pointer canvas shows at most one of each.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(PointerTypes, int, Default = 0, Enemies = 1, AidKit = 2, FinishBase = 3, Weapon = 4, Fuel = 5);

}  // namespace game
