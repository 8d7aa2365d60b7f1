#pragma once
// The helicopter on the hub's stand and its place in the catalogue (the arrows hide at the ends).
#include "engine/core/AssetRef.h"
#include "game/combat/helicopter/HelicopterSetting.h"

namespace game {

struct HubHelicopterShowcaseData {
    engine::AssetRef<HelicopterSetting> Helicopter;
    bool IsFirst = false;
    bool IsLast = false;
};

}  // namespace game
