#pragma once
// The mission number line of the hub's Home tab and the mission HUD: the wins so far minus the
// three tutorial missions, plus the one on offer ("<prefix> #1" after the tutorials).
#include <string>

#include "engine/data/Localization.h"
#include "game/foundation/Saturating.h"

namespace game {

inline std::string MissionNumberText(int totalMissionsCompleted) {
    return engine::Localization::Get("FinishUI_MissionComplete_Prefix") + " #" +
           std::to_string(SaturatingSub(totalMissionsCompleted, 2));
}

}  // namespace game
