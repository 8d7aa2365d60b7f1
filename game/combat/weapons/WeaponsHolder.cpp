#include "game/combat/weapons/WeaponsHolder.h"

#include "engine/core/Registry.h"
#include "game/foundation/save/HelicopterSaveData.h"

namespace game {

ENGINE_COMPONENT(WeaponsHolder);

void WeaponsHolder::Load(HelicopterSaveData& /*record*/) { _isLanding = false; }

}  // namespace game
