#pragma once
// Where an interstitial is asked for; the value's name is sent to the ad kit as the placement.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(InterstitialPlacementTypes, int, OnExitPause = 0, OnGoToHub = 1, OnSwitchHubCategory = 2, OnPressPlayButton = 3, AFK = 4,
                OnRestart = 5);

}  // namespace game
