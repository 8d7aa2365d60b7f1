/*
 * Loads the model's weapons first and announces the model after that; without a weapon holder it
 * is still announced.
 */
#include "game/interface/hub/HubHelicopter.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(HubHelicopter);

void HubHelicopter::Load() {
    if (HubHelicopterWeaponHolder* weapons = _weapons.TryGet()) weapons->Load(Type());
    else engine::Log::Warningf("HubHelicopter '{}': no weapon holder, the model shows no weapons", name());
    OnLoadHelicopter.Invoke(*this);
}

}  // namespace game
