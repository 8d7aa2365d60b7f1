/*
 * Hands the requested type to the weapon holder and then announces the model; a setting of another
 * type or a missing holder is only logged, and OnLoadHelicopter is still raised.
 */
#include "game/interface/hub/HubHelicopter.h"

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(HubHelicopter);

void HubHelicopter::Load(HelicopterTypes type) {
    if (_setting && _setting->Type != type)
        engine::Log::Warningf("HubHelicopter '{}': a model of {} shows the {}", name(), engine::EnumName(_setting->Type),
                              engine::EnumName(type));
    if (HubHelicopterWeaponHolder* weapons = _weapons.TryGet()) weapons->Load(type);
    else engine::Log::Warningf("HubHelicopter '{}': no weapon holder, the model shows no weapons", name());
    OnLoadHelicopter.Invoke(*this);
}

}  // namespace game
