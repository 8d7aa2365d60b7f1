#include "game/combat/fuel/HelicopterFuel.h"

#include "engine/core/Registry.h"
#include "game/battle/MissionData.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/foundation/save/HelicopterSaveData.h"

namespace game {

ENGINE_COMPONENT(HelicopterFuel);

void HelicopterFuel::Load(const MissionData& /*mission*/, const HelicopterSetting& /*setting*/,
                          HelicopterSaveData& /*record*/) {
    _isActive = true;
}

}  // namespace game
