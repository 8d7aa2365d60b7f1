#pragma once
// What the confirmation dialog asks about.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(ConfirmationTypes, int, Exit = 0);

}  // namespace game
