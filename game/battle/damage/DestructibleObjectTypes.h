#pragma once
// Building sizes; the size keys the destruction reward and the destroyed-object counts.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(DestructibleObjectTypes, int, Small = 0, Medium = 1, Big = 2, Large = 3, Extra = 4);

}  // namespace game
