#include "game/combat/weapons/WeaponsHolder.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(WeaponsHolder);

void WeaponsHolder::Load(HelicopterSaveData& /*record*/) {}

void WeaponsHolder::StartLanding() { _isLanding = true; }

}  // namespace game
